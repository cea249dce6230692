#include "metafile/metafile_render.h"

#include "metafile/metafile_texts.h"
#include "metafile/scan_fill_device.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace brv {

namespace {

const QString SvgNs = QStringLiteral("http://www.w3.org/2000/svg");
const QString XlinkNs = QStringLiteral("http://www.w3.org/1999/xlink");

// Elements a converter writes for a drawing (and QtSvg draws), and the
// attributes that only say how it looks.
const QSet<QString> &drawingElements()
{
    static const QSet<QString> s{
        QStringLiteral("g"),        QStringLiteral("path"),           QStringLiteral("polygon"),
        QStringLiteral("polyline"), QStringLiteral("line"),           QStringLiteral("rect"),
        QStringLiteral("circle"),   QStringLiteral("ellipse"),        QStringLiteral("text"),
        QStringLiteral("tspan"),    QStringLiteral("defs"),           QStringLiteral("linearGradient"),
        QStringLiteral("stop"),     QStringLiteral("radialGradient"), QStringLiteral("image"),
        QStringLiteral("use"),
    };
    return s;
}

const QSet<QString> &drawingAttributes()
{
    static const QSet<QString> s{
        QStringLiteral("id"),
        QStringLiteral("x"),
        QStringLiteral("y"),
        QStringLiteral("x1"),
        QStringLiteral("y1"),
        QStringLiteral("x2"),
        QStringLiteral("y2"),
        QStringLiteral("cx"),
        QStringLiteral("cy"),
        QStringLiteral("r"),
        QStringLiteral("rx"),
        QStringLiteral("ry"),
        QStringLiteral("fx"),
        QStringLiteral("fy"),
        QStringLiteral("width"),
        QStringLiteral("height"),
        QStringLiteral("d"),
        QStringLiteral("points"),
        QStringLiteral("transform"),
        QStringLiteral("viewBox"),
        QStringLiteral("preserveAspectRatio"),
        QStringLiteral("style"),
        QStringLiteral("fill"),
        QStringLiteral("fill-opacity"),
        QStringLiteral("fill-rule"),
        QStringLiteral("stroke"),
        QStringLiteral("stroke-width"),
        QStringLiteral("stroke-opacity"),
        QStringLiteral("stroke-linecap"),
        QStringLiteral("stroke-linejoin"),
        QStringLiteral("stroke-miterlimit"),
        QStringLiteral("stroke-dasharray"),
        QStringLiteral("stroke-dashoffset"),
        QStringLiteral("opacity"),
        QStringLiteral("visibility"),
        QStringLiteral("display"),
        QStringLiteral("color"),
        QStringLiteral("font-family"),
        QStringLiteral("font-size"),
        QStringLiteral("font-style"),
        QStringLiteral("font-weight"),
        QStringLiteral("text-anchor"),
        QStringLiteral("text-decoration"),
        QStringLiteral("offset"),
        QStringLiteral("stop-color"),
        QStringLiteral("stop-opacity"),
        QStringLiteral("gradientUnits"),
        QStringLiteral("gradientTransform"),
        QStringLiteral("spreadMethod"),
        QStringLiteral("vector-effect"),
    };
    return s;
}

// A value may point at paint servers of this document (url(#id)) and at
// nothing else.
bool onlyLocalReferences(QStringView value)
{
    for (qsizetype at = value.indexOf(u"url(", 0, Qt::CaseInsensitive); at >= 0;
         at = value.indexOf(u"url(", at + 4, Qt::CaseInsensitive)) {
        qsizetype k = at + 4;
        while (k < value.size() && (value[k] == u' ' || value[k] == u'\'' || value[k] == u'"'))
            ++k;
        if (k >= value.size() || value[k] != u'#')
            return false;
    }
    return !value.contains(u'\\') && !value.contains(u"@import", Qt::CaseInsensitive);
}

// The link of an image embedded in the file as PNG, JPEG or BMP data, when
// the data is base64 throughout and decodes as the type it declares; empty
// otherwise. QtSvg decodes what follows the last "base64," by its content,
// whatever the declared type says (an embedded SVG could link to files in
// its turn), and an image it cannot decode leaves its id to the next
// element that has it. So the data is decoded here as QtSvg will, and the
// link that stays is written anew from the decoded bytes.
QString embeddedRasterImage(QStringView href)
{
    static const struct {
        QLatin1StringView prefix;
        QByteArrayView format; // as QImageReader names it
    } types[] = {{QLatin1StringView("data:image/png;base64,"), "png"},
                 {QLatin1StringView("data:image/jpeg;base64,"), "jpeg"},
                 {QLatin1StringView("data:image/jpg;base64,"), "jpeg"},
                 {QLatin1StringView("data:image/bmp;base64,"), "bmp"}};
    for (const auto &t : types) {
        if (!href.startsWith(t.prefix, Qt::CaseInsensitive))
            continue;
        QByteArray text = href.mid(t.prefix.size()).toLatin1();
        text.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return {};
        QByteArray data = *std::move(decoded);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (reader.format() != t.format || reader.read().isNull())
            return {};
        return t.prefix + QString::fromLatin1(data.toBase64());
    }
    return {};
}

class Sanitizer {
public:
    explicit Sanitizer(const QByteArray &svg) : m_in(svg), m_out(&m_clean) {}

    bool run(QByteArray &clean)
    {
        while (!m_in.atEnd() && !m_in.isStartElement())
            m_in.readNext();
        if (!m_in.isStartElement() || m_in.name() != u"svg" || !svgNamespace())
            return false;
        m_out.writeStartDocument();
        m_out.writeStartElement(QStringLiteral("svg"));
        m_out.writeDefaultNamespace(SvgNs);
        m_out.writeNamespace(XlinkNs, QStringLiteral("xlink"));
        reserveId(idOf());
        copyAttributes(false);
        copyChildren();
        if (m_in.hasError())
            return false;
        m_out.writeEndDocument();
        clean = m_clean;
        return true;
    }

private:
    bool svgNamespace() const
    {
        // libwmf declares no namespace, libemf2svg the SVG one.
        const QStringView ns = m_in.namespaceUri();
        return ns.isEmpty() || ns == SvgNs;
    }

    void copyAttributes(bool linkAllowed)
    {
        for (const QXmlStreamAttribute &a : m_in.attributes()) {
            if (a.namespaceUri().isEmpty() && drawingAttributes().contains(a.name().toString()) &&
                onlyLocalReferences(a.value()))
                m_out.writeAttribute(a.name().toString(), a.value().toString());
        }
        if (linkAllowed)
            m_out.writeAttribute(XlinkNs, QStringLiteral("href"), m_link);
    }

    // The id that the copy of the current element carries, without the
    // spaces around it (which a renderer might drop); empty for none.
    QString idOf() const
    {
        const QStringView id = m_in.attributes().value(QStringLiteral("id"));
        return onlyLocalReferences(id) ? id.trimmed().toString() : QString();
    }

    void reserveId(const QString &id)
    {
        if (!id.isEmpty())
            m_ids.insert(id);
    }

    // The link of an <image> or <use> when it may stay; empty otherwise.
    QString allowedLink(QStringView element) const
    {
        QStringView href = m_in.attributes().value(XlinkNs, QStringLiteral("href"));
        if (href.isEmpty())
            href = m_in.attributes().value(QStringLiteral("href"));
        if (element == u"image")
            return embeddedRasterImage(href);
        // <use> of an image draws it once more, no fan-out possible.
        if (href.startsWith(u'#') && m_imageIds.contains(href.mid(1).trimmed().toString()))
            return href.toString();
        return {};
    }

    void copyChildren()
    {
        while (!m_in.atEnd()) {
            switch (m_in.readNext()) {
            case QXmlStreamReader::StartElement: copyElement(); break;
            case QXmlStreamReader::EndElement: return;
            case QXmlStreamReader::Characters: m_out.writeCharacters(m_in.text().toString()); break;
            default: break; // comments, instructions, DTD, entity declarations
            }
        }
    }

    void copyElement()
    {
        const QString name = m_in.name().toString();
        if (!svgNamespace() || !drawingElements().contains(name)) {
            m_in.skipCurrentElement();
            return;
        }
        // Each level costs a level of recursion here and in the renderer.
        if (m_depth >= MaxMetafileSvgDepth) {
            m_in.raiseError(QStringLiteral("elements nested too deeply"));
            return;
        }
        // An id names one element. Of two, a renderer may take either, and a
        // <use> checked against the first would draw the second: the later
        // one goes.
        const QString id = idOf();
        if (m_ids.contains(id)) {
            m_in.skipCurrentElement();
            return;
        }
        const bool linked = name == u"image" || name == u"use";
        if (linked) {
            m_link = allowedLink(name);
            if (m_link.isEmpty()) {
                m_in.skipCurrentElement();
                return;
            }
            if (name == u"image" && !id.isEmpty())
                m_imageIds.insert(id);
        }
        reserveId(id);
        m_out.writeStartElement(name);
        copyAttributes(linked);
        ++m_depth;
        copyChildren();
        --m_depth;
        m_out.writeEndElement();
    }

    QXmlStreamReader m_in;
    QByteArray m_clean;
    QXmlStreamWriter m_out;
    QString m_link;
    QSet<QString> m_ids;      // of the elements copied
    QSet<QString> m_imageIds; // of the images among them
    int m_depth = 0; // elements open below <svg>
};

// How much a transform attribute enlarges areas: the product of the
// absolute determinants of its functions (translations, rotations and
// skews keep areas). Infinite for numbers that are no numbers.
double areaScaleOf(QStringView transform)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    double area = 1;
    qsizetype at = 0;
    while (at < transform.size()) {
        const qsizetype open = transform.indexOf(u'(', at);
        const qsizetype close = open < 0 ? -1 : transform.indexOf(u')', open);
        if (close < 0)
            break;
        const QString name = transform.mid(at, open - at).trimmed().toString().remove(u',').trimmed();
        QList<double> args;
        for (const QString &a : transform.mid(open + 1, close - open - 1)
                                    .toString()
                                    .split(separators, Qt::SkipEmptyParts)) {
            bool ok = false;
            const double v = a.toDouble(&ok);
            args.append(ok ? v : std::nan(""));
        }
        if (name == u"matrix" && args.size() == 6)
            area *= std::abs(args[0] * args[3] - args[1] * args[2]);
        else if (name == u"scale" && !args.isEmpty())
            area *= std::abs(args[0] * (args.size() > 1 ? args[1] : args[0]));
        at = close + 1;
    }
    return std::isfinite(area) ? area : std::numeric_limits<double>::infinity();
}

// A font size in user units; inherited (parent) where it says nothing
// that can be read.
double fontSizeOf(QStringView value, double parent)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*([-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*([a-z%]*)"));
    const QRegularExpressionMatch m = number.match(value.toString());
    if (!m.hasMatch())
        return parent;
    const double v = m.captured(1).toDouble();
    const QStringView unit = m.capturedView(2);
    const double size = unit == u"pt"   ? v * 4 / 3
                        : unit == u"pc" ? v * 16
                        : unit == u"mm" ? v * 96 / 25.4
                        : unit == u"cm" ? v * 96 / 2.54
                        : unit == u"in" ? v * 96
                        : unit == u"em" ? v * parent
                        : unit == u"%"  ? v * parent / 100
                                        : v;
    return size >= 0 ? size : parent;
}

// The font size an element sets (its style before its attribute), or its
// parent's.
double elementFontSize(const QXmlStreamAttributes &attributes, double parent)
{
    double size = fontSizeOf(attributes.value(QStringLiteral("font-size")), parent);
    for (const QStringView rule : attributes.value(QStringLiteral("style")).split(u';')) {
        const qsizetype colon = rule.indexOf(u':');
        if (colon > 0 && rule.left(colon).trimmed() == u"font-size")
            size = fontSizeOf(rule.mid(colon + 1), parent);
    }
    return size;
}

// The glyphs of a sanitized SVG's texts, each by its em square in the
// document's own units (its font size squared, times what the transforms
// around it do to areas), wherever it stands: what laying the texts out
// and filling their glyphs costs at most, before a glyph is drawn.
double textWorkOf(const QByteArray &clean)
{
    struct Level {
        double fontSize;
        double area;
        bool text;
    };
    QXmlStreamReader in(clean);
    std::vector<Level> levels{{16, 1, false}}; // the SVG's own default, medium
    double work = 0;
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement: {
            const Level &parent = levels.back();
            const QXmlStreamAttributes a = in.attributes();
            levels.push_back({elementFontSize(a, parent.fontSize),
                              parent.area * areaScaleOf(a.value(QStringLiteral("transform"))),
                              parent.text || in.name() == u"text"});
            break;
        }
        case QXmlStreamReader::EndElement:
            if (levels.size() > 1)
                levels.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (levels.back().text) {
                qsizetype glyphs = 0;
                for (const QChar c : in.text())
                    glyphs += !c.isSpace();
                work += double(glyphs) * levels.back().fontSize * levels.back().fontSize * levels.back().area;
            }
            break;
        default: break;
        }
    }
    return std::isfinite(work) ? work : std::numeric_limits<double>::infinity();
}

// The converter's output, when there is some and it is not too long.
MetafileRefusal takeSvg(const char *out, size_t length, QByteArray &svg)
{
    if (!out || length == 0)
        return MetafileRefusal::Damaged;
    if (qint64(length) > MaxMetafileSvgBytes)
        return MetafileRefusal::TooLarge;
    svg = QByteArray(out, qsizetype(length));
    return MetafileRefusal::None;
}

MetafileRefusal convertWmf(QByteArray &bytes, QByteArray &svg)
{
    // libwmf sets aside a buffer for the largest record that the header
    // declares; no record is longer than the file.
    if (bytes.size() < 40 || quint64(qFromLittleEndian<quint32>(bytes.constData() + 34)) * 2 > quint64(bytes.size()))
        return MetafileRefusal::Damaged;
    wmfAPI *api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None)
        return MetafileRefusal::Damaged;
    MetafileRefusal result = MetafileRefusal::Damaged;
    wmfD_Rect bbox;
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size())) == wmf_E_None &&
        wmf_scan(api, 0, &bbox) == wmf_E_None && wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None &&
        width > 0 && height > 0) {
        wmf_svg_t *device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        device->Description = const_cast<char *>("map image");
        device->bbox = bbox;
        device->width = width;
        device->height = height;
        const WmfSvgTexts texts(api);
        const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
        char *out = nullptr;
        unsigned long outLength = 0;
        wmf_stream_destroy(api, device->out, &out, &outLength);
        if (played)
            result = takeSvg(out, outLength, svg);
        if (result == MetafileRefusal::None)
            svg = texts.restore(svg);
    }
    wmf_api_destroy(api);
    return result;
}

MetafileRefusal convertEmf(QByteArray &bytes, QByteArray &svg)
{
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("svg");
    options.svgDelimiter = true;
    options.emfplus = true;
    char *out = nullptr;
    size_t outLength = 0;
    EmfForSvg prepared = EmfWithSafeTexts(bytes);
    bytes.clear();
    const int ok = emf2svg(prepared.emf.data(), size_t(prepared.emf.size()), &out, &outLength, &options);
    const MetafileRefusal result = ok ? takeSvg(out, outLength, svg) : MetafileRefusal::Damaged;
    std::free(out);
    if (result == MetafileRefusal::None)
        svg = RestoreEmfSvg(svg, prepared.fontNames);
    return result;
}

} // namespace

MetafileRefusal MetafilePixelSize(QSizeF size, qint64 maxPixels, QSize &pixels)
{
    const double w = size.width();
    const double h = size.height();
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h) || maxPixels < 1)
        return MetafileRefusal::NoExtent;
    const double scale =
        std::min({1.0, std::sqrt(double(maxPixels) / w / h), MaxMetafileSide / w, MaxMetafileSide / h});
    const auto fits = [maxPixels](double pw, double ph) {
        return pw >= 1 && ph >= 1 && pw <= MaxMetafileSide && ph <= MaxMetafileSide && pw * ph <= double(maxPixels);
    };
    // Rounding may carry the area or a side over its bound; rounding down
    // never does.
    double pw = std::round(w * scale);
    double ph = std::round(h * scale);
    if (!fits(pw, ph)) {
        pw = std::floor(w * scale);
        ph = std::floor(h * scale);
    }
    if (!fits(pw, ph))
        return w < 1 && h < 1 ? MetafileRefusal::NoExtent : MetafileRefusal::Shape;
    pixels = QSize(int(pw), int(ph));
    return MetafileRefusal::None;
}

bool SanitizeMetafileSvg(const QByteArray &svg, QByteArray &clean) { return Sanitizer(svg).run(clean); }

MetafileRefusal ConvertMetafileToSvg(QByteArray bytes, bool enhanced, QByteArray &svg)
{
    // The libraries may scribble on their input: bytes shared with the
    // caller are copied, bytes handed over are not.
    bytes.detach();
    const MetafileRefusal r = enhanced ? convertEmf(bytes, svg) : convertWmf(bytes, svg);
    // The texts written back into the SVG make it longer than the converter
    // wrote it.
    if (r == MetafileRefusal::None && svg.size() > MaxMetafileSvgBytes)
        return MetafileRefusal::TooLarge;
    return r;
}

double MetafilePaintScale(const PaintWork &work, double budget)
{
    const double q = work.quadratic();
    const double l = work.linear();
    const double f = work.fixed();
    if (!std::isfinite(q) || !std::isfinite(l) || !std::isfinite(f) || std::isnan(budget))
        return 0.0;
    if (q + l + f <= budget)
        return 1.0;
    // What is left once the edges are built.
    const double left = budget - f;
    if (!(left > 0))
        return 0.0;
    // The largest s with q s^2 + l s <= left.
    if (!(q > 0))
        return l > 0 ? std::min(1.0, left / l) : 0.0;
    return std::min(1.0, (std::sqrt(l * l + 4 * q * left) - l) / (2 * q));
}

QRectF EmfPictureFrame(const QByteArray &emf)
{
    // EMR_HEADER: bounds at 8, frame at 24 (left, top, right, bottom),
    // the reference device's size in pixels at 72 and in millimetres at 80.
    if (emf.size() < 88)
        return {};
    const auto i32 = [&emf](int at) { return double(qFromLittleEndian<qint32>(emf.constData() + at)); };
    const double pxPerMmX = i32(72) / i32(80);
    const double pxPerMmY = i32(76) / i32(84);
    if (!(pxPerMmX > 0) || !(pxPerMmY > 0) || !std::isfinite(pxPerMmX) || !std::isfinite(pxPerMmY))
        return {};
    // Its size from its own corners, whatever the bounds add to its place.
    const QRectF frame(QPointF(i32(24) / 100 * pxPerMmX - i32(8), i32(28) / 100 * pxPerMmY - i32(12)),
                       QSizeF((i32(32) - i32(24)) / 100 * pxPerMmX, (i32(36) - i32(28)) / 100 * pxPerMmY));
    return frame.width() > 0 && frame.height() > 0 ? frame : QRectF();
}

MetafileRefusal RenderMetafileSvg(const QByteArray &clean, qint64 maxPixels, QImage &pixels,
                                  MetafileRendering *rendering, const QRectF &picture)
{
    MetafileRendering found;
    const auto report = [&](MetafileRefusal r) {
        if (rendering)
            *rendering = found;
        return r;
    };
    QSvgRenderer renderer(clean);
    if (!renderer.isValid())
        return report(MetafileRefusal::Damaged);
    QSizeF natural = renderer.defaultSize();
    if (!(natural.width() >= 1) || !(natural.height() >= 1))
        natural = renderer.viewBoxF().size();
    if (picture.isValid()) {
        // In whole pixels, as it is proposed: a frame a fraction of a pixel
        // off its device's pixels would otherwise draw every glyph at a
        // scale of its own.
        const auto whole = [](double v) { return std::round(v) >= 1 && v < 1e15 ? std::round(v) : v; };
        natural = QSizeF(whole(picture.width()), whole(picture.height()));
        renderer.setViewBox(QRectF(picture.topLeft(), natural));
    }
    QSize size;
    if (const MetafileRefusal r = MetafilePixelSize(natural, maxPixels, size); r != MetafileRefusal::None)
        return report(r);
    // Rounded as the pixel size is; no smaller than the pixels, since the
    // scale above is at most 1.
    const auto side = [](double v, int pixels) {
        return std::max(pixels, int(std::min(std::round(v), double(std::numeric_limits<int>::max()))));
    };
    found.frame = QSize(side(natural.width(), size.width()), side(natural.height(), size.height()));
    // Drawn at full size until its work passes the budget, or the work that
    // a smaller picture saves (fills, glyphs, outlines and rows of edges)
    // passes an eighth of it, which no ordinary drawing comes near. One that
    // stops there is counted to its end. When all of it fits the budget at
    // full size after all, it is drawn on from where it stopped; otherwise
    // it is drawn once more, smaller, within the whole budget. So what the
    // first attempt wastes is small, and an ordinary drawing whose work is
    // in its edges (the outlines of its labels, which a smaller picture
    // would have as many of) is drawn once.
    const double budget = MetafileWorkBudget(maxPixels);
    // The texts cost by the squares of their sizes on the device, so by
    // the area of the picture against that of its view box.
    const double textWork = textWorkOf(clean);
    QSizeF view = renderer.viewBoxF().size();
    if (!(view.width() > 0) || !(view.height() > 0))
        view = natural;
    QImage image;
    const auto blank = [&image](QSize pixelSize) {
        image = QImage(pixelSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        return !image.isNull();
    };
    const auto draw = [&](ScanFillDevice &device) {
        device.countGlyphs(textWork * (image.width() / view.width()) * (image.height() / view.height()));
        QPainter painter(&device);
        renderer.render(&painter, QRectF(0, 0, image.width(), image.height()));
        painter.end();
    };
    if (!blank(size))
        return report(MetafileRefusal::Memory);
    ScanFillDevice first(&image, budget);
    first.setScalableBudget(budget / 8);
    draw(first);
    found.drawn = first.drawn();
    found.work = first.work();
    if (first.exceeded()) {
        // The smaller picture's count stays within the budget; should it
        // not, the picture is refused rather than drawn in part.
        const bool fits = first.work().total() <= budget;
        const double scale = fits ? 1.0 : MetafilePaintScale(first.work(), budget);
        if (scale < MinMetafilePaintScale)
            return report(MetafileRefusal::Painting);
        if (!fits) {
            found.scale = scale;
            if (!blank(QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)))))
                return report(MetafileRefusal::Memory);
        }
        ScanFillDevice second(&image, budget);
        if (fits)
            second.resumeAfter(first.drawnOperations());
        draw(second);
        found.drawn += second.drawn();
        if (second.exceeded())
            return report(MetafileRefusal::Painting);
    }
    pixels = image;
    return report(MetafileRefusal::None);
}

MetafileRefusal RenderMetafile(QByteArray bytes, bool enhanced, qint64 maxPixels, QImage &pixels,
                               MetafileRendering *rendering)
{
    const QRectF picture = enhanced ? EmfPictureFrame(bytes) : QRectF();
    QByteArray svg;
    if (const MetafileRefusal r = ConvertMetafileToSvg(std::move(bytes), enhanced, svg); r != MetafileRefusal::None)
        return r;
    QByteArray clean;
    if (!SanitizeMetafileSvg(svg, clean))
        return MetafileRefusal::Damaged;
    svg.clear();
    return RenderMetafileSvg(clean, maxPixels, pixels, rendering, picture);
}

} // namespace brv
