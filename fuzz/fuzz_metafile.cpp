// Metafile backgrounds: what brivanto-metafile runs (the converters, the
// SVG sanitizer, the renderer with its own scan conversion) in this process,
// and the program's check of the child's reply. The first byte chooses:
// 0 WMF, 1 EMF, 2 SVG as a converter might write it, 3 a reply. Whatever
// the input, nothing may crash or throw; a picture is never larger than
// asked for, nor its frame smaller than it, and an EMF's frame is the one
// its header gives (at the reference device's resolution) wherever that
// header gives one. Drawing a picture costs no more work than its budget,
// each part of it drawn once, when it is drawn at its own size, and than
// the budget and the first attempt's eighth of it and edges when it is
// drawn smaller; the pixels it writes, the glyphs it lays out and the
// edges it builds are counted, however far off the picture a shape runs
// (the work, and so the time, of a drawing is bounded whatever it paints:
// the seeds hold ellipses a million units across). A picture is drawn
// smaller only when its work at its own size is more than the budget, and
// never below the smallest scale; the
// sanitized SVG links to nothing but embedded images, gives each id to one
// element, and reads back as it was written. No element or
// attribute of a converter's SVG comes from a text or a font name: each is
// one that the converter writes itself, and no text holds an element. The
// seeds' texts and font names spell markup of names that neither
// converter writes (make_metafile_seeds.py), so that such markup shows.
#include "fuzz/fuzz_common.h"

#include "maps/mapfiles/metafile_convert.h"
#include "metafile/metafile_render.h"

#include <QSet>
#include <QtEndian>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace brv;

namespace {

constexpr qint64 MaxPixels = qint64(1) << 16;

void checkPicture(MetafileRefusal r, const QImage &pixels, const MetafileRendering &rendering,
                  const QRectF &picture = QRectF())
{
    const double budget = MetafileWorkBudget(MaxPixels);
    const PaintWork &w = rendering.work;
    if (!(rendering.drawn <= budget + std::min(budget, budget / 8 + w.fixed())))
        std::abort();
    if (r != MetafileRefusal::None)
        return;
    if (pixels.isNull() || qint64(pixels.width()) * pixels.height() > MaxPixels || pixels.width() > MaxMetafileSide ||
        pixels.height() > MaxMetafileSide || rendering.frame.width() < pixels.width() ||
        rendering.frame.height() < pixels.height())
        std::abort();
    // Drawn smaller only for its work, and then at a scale within its
    // budget; drawn at its own size, each part once.
    if (rendering.scale < 1 && (rendering.scale < MinMetafilePaintScale || w.total() <= budget))
        std::abort();
    if (rendering.scale == 1 && !(rendering.drawn <= budget * (1 + 1e-9)))
        std::abort();
    // The size proposed is the frame's.
    const auto side = [](double frame, int pixels) {
        return std::max(pixels, int(std::min(std::round(frame), double(std::numeric_limits<int>::max()))));
    };
    if (picture.isValid() && rendering.frame != QSize(side(picture.width(), pixels.width()),
                                                      side(picture.height(), pixels.height())))
        std::abort();
}

// The elements and attributes that libwmf's and libemf2svg's SVG devices
// write.
const QSet<QString> &converterNames(bool enhanced)
{
    const auto set = [](QLatin1StringView names) {
        const QStringList list = QString(names).split(u' ');
        return QSet<QString>(list.begin(), list.end());
    };
    static const QSet<QString> wmf = set(QLatin1StringView(
        "svg desc image text rect ellipse path polygon polyline line "
        "width height x y x1 y1 x2 y2 cx cy rx ry d points style transform sodipodi:absref xlink:href"));
    static const QSet<QString> emf = set(QLatin1StringView(
        "svg g path text defs clipPath ellipse rect image pattern use "
        "version width height x y transform font-family font-style font-weight font-size fill fill-opacity "
        "stroke stroke-width stroke-dasharray stroke-linecap stroke-linejoin writing-mode style "
        "text-decoration text-anchor clip-path d id cx cy rx ry preserveAspectRatio patternUnits xlink:href"));
    return enhanced ? emf : wmf;
}

// The converter's SVG, texts and font names written back, up to where it
// is no longer well-formed (the sanitizer refuses it from there).
void checkConverterSvg(const QByteArray &svg, bool enhanced)
{
    QXmlStreamReader r(svg);
    int inText = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            // libemf2svg's elements are all in the SVG namespace, libwmf's in none.
            if (inText || !converterNames(enhanced).contains(r.name().toString()) ||
                r.namespaceUri() != (enhanced ? QStringView(u"http://www.w3.org/2000/svg") : QStringView()))
                std::abort();
            for (const QXmlStreamAttribute &a : r.attributes())
                if (!converterNames(enhanced).contains(a.qualifiedName().toString()))
                    std::abort();
            inText += r.name() == u"text";
            break;
        case QXmlStreamReader::EndElement: inText -= r.name() == u"text"; break;
        default: break;
        }
    }
}

void checkClean(const QByteArray &clean)
{
    QXmlStreamReader r(clean);
    QSet<QString> ids;
    QSet<QString> imageIds;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Every id names one element, and a <use> reaches an image before it.
        const QString id = r.attributes().value(QLatin1StringView("id")).trimmed().toString();
        if (!id.isEmpty()) {
            if (ids.contains(id))
                std::abort();
            ids.insert(id);
            if (r.name() == u"image")
                imageIds.insert(id);
        }
        for (const QXmlStreamAttribute &a : r.attributes()) {
            if (a.name() != u"href")
                continue;
            const bool image = r.name() == u"image" && a.value().startsWith(u"data:image/");
            const bool use = r.name() == u"use" && a.value().startsWith(u'#') &&
                             imageIds.contains(a.value().mid(1).trimmed().toString());
            if (!image && !use)
                std::abort();
        }
    }
    if (r.hasError())
        std::abort(); // what the sanitizer writes is well-formed
    QByteArray again;
    if (!SanitizeMetafileSvg(clean, again) || again != clean)
        std::abort();
}

} // namespace

// What the converters keep for good goes with brivanto-metafile's process
// (metafile_render.h).
extern "C" const char *__lsan_default_suppressions() { return MetafileLeakSuppressions; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzz::scratch(); // the application
    const QByteArray bytes = fuzz::bytes(data + 1, size - 1);
    QImage pixels;
    MetafileRendering rendering;
    switch (data[0] % 4) {
    case 0:
    case 1: {
        // RenderMetafile(), with a look at the converter's SVG on the way.
        const bool enhanced = data[0] % 4 == 1;
        const QRectF picture = enhanced ? EmfPictureFrame(bytes) : QRectF();
        // Where the header gives a frame, the picture is the frame: its
        // size is the header's by hand, hundredths of a millimetre at the
        // reference device's pixels per millimetre.
        if (picture.isValid()) {
            const auto i32 = [&bytes](int at) { return double(qFromLittleEndian<qint32>(bytes.constData() + at)); };
            const double w = (i32(32) - i32(24)) / 100 * i32(72) / i32(80);
            const double h = (i32(36) - i32(28)) / 100 * i32(76) / i32(84);
            if (!(std::abs(picture.width() - w) <= 1e-12 * w) || !(std::abs(picture.height() - h) <= 1e-12 * h))
                std::abort();
        }
        QByteArray svg;
        MetafileRefusal r = ConvertMetafileToSvg(bytes, enhanced, svg);
        if (r == MetafileRefusal::None) {
            checkConverterSvg(svg, enhanced);
            QByteArray clean;
            r = SanitizeMetafileSvg(svg, clean) ? RenderMetafileSvg(clean, MaxPixels, pixels, &rendering, picture)
                                                : MetafileRefusal::Damaged;
        }
        checkPicture(r, pixels, rendering, picture);
        break;
    }
    case 2: {
        QByteArray clean;
        if (SanitizeMetafileSvg(bytes, clean)) {
            checkClean(clean);
            checkPicture(RenderMetafileSvg(clean, MaxPixels, pixels, &rendering), pixels, rendering);
        }
        break;
    }
    default: {
        QByteArray word;
        QSize frame;
        if (ParseMetafileReply(bytes, MaxPixels, pixels, word, &frame) == MetafileReplyKind::Pixels &&
            (pixels.isNull() || qint64(pixels.width()) * pixels.height() > MaxPixels ||
             pixels.format() != QImage::Format_RGB32 || frame.width() < pixels.width() ||
             frame.height() < pixels.height()))
            std::abort();
        break;
    }
    }
    return 0;
}
