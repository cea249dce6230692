#include "metafile/metafile_render.h"
#include "metafile/metafile_texts.h"

#include "platform/codepage.h"

#include "pixel_count.h"
#include "support/map_image_samples.h"

#include <QXmlStreamReader>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>

namespace brv {
namespace {

using test::putU16;
using test::putU32;
using test::putU32s;

enum class Kind { WmfText, WmfTextPerCharacter, EmfUnicode, EmfAnsi };

const char *kindName(Kind k)
{
    switch (k) {
    case Kind::WmfText: return "WMF TEXTOUT";
    case Kind::WmfTextPerCharacter: return "WMF EXTTEXTOUT with distances";
    case Kind::EmfUnicode: return "EMF EXTTEXTOUTW";
    case Kind::EmfAnsi: return "EMF EXTTEXTOUTA";
    }
    return "";
}

// A placeable WMF of 200 x 50 units: a white rectangle without outline over
// all of it (so that the picture keeps its size) and the text in black
// Arial, 30 units high, at (5, 5).
QByteArray wmfWithText(const QByteArray &text, bool perCharacter, const QByteArray &face = "Arial")
{
    QByteArray records;
    std::uint32_t largest = 0;
    const auto record = [&](std::uint16_t function, const QByteArray &params) {
        const auto size = std::uint32_t(3 + params.size() / 2);
        largest = std::max(largest, size);
        putU32(records, size);
        putU16(records, function);
        records += params;
    };
    const auto words = [](std::initializer_list<std::uint16_t> vs) {
        QByteArray b;
        for (std::uint16_t v : vs)
            putU16(b, v);
        return b;
    };
    QByteArray padded = text;
    if (padded.size() % 2)
        padded += '\0';
    QByteArray font = words({std::uint16_t(-30), 0, 0, 0, 400, 0, 0, 0, 0}) + face.left(31);
    font.append(32 - face.left(31).size(), '\0');
    record(0x020B, words({0, 0}));                 // SetWindowOrg
    record(0x020C, words({50, 200}));              // SetWindowExt
    record(0x02FA, words({5, 0, 0, 0, 0}));        // CreatePenIndirect: no outline
    record(0x012D, words({0}));                    // SelectObject
    record(0x02FC, words({0, 0xFFFF, 0x00FF, 0})); // CreateBrushIndirect: solid white
    record(0x012D, words({1}));                    // SelectObject
    record(0x041B, words({50, 200, 0, 0}));        // Rectangle
    record(0x02FB, font);                          // CreateFontIndirect
    record(0x012D, words({2}));                    // SelectObject
    if (perCharacter) {
        QByteArray dx;
        for (qsizetype k = 0; k < text.size(); ++k)
            putU16(dx, 9);
        record(0x0A32, words({5, 5, std::uint16_t(text.size()), 0}) + padded + dx); // ExtTextOut y, x
    } else {
        record(0x0521, words({std::uint16_t(text.size())}) + padded + words({5, 5})); // TextOut
    }
    record(0x0000, {}); // EOF
    QByteArray header = words({1, 9, 0x0300});
    putU32(header, std::uint32_t((18 + records.size()) / 2));
    putU16(header, 3); // objects
    putU32(header, largest);
    putU16(header, 0);
    QByteArray placeable;
    putU32(placeable, 0x9AC6CDD7u);
    placeable += words({0, 0, 0, 200, 50, 96});
    putU32(placeable, 0);
    std::uint16_t sum = 0;
    for (qsizetype i = 0; i < placeable.size(); i += 2)
        sum ^= qFromLittleEndian<std::uint16_t>(placeable.constData() + i);
    putU16(placeable, sum);
    return placeable + header + records;
}

// A Unicode or an ANSI (Windows-1252) text record of the text at (5, 5).
QByteArray emfTextRecord(const QString &text, bool ansi)
{
    QByteArray string = ansi ? toCp1252(text) : QByteArray(text.size() * 2, '\0');
    if (!ansi)
        qToLittleEndian<char16_t>(text.constData(), text.size(), string.data());
    string.append((4 - string.size() % 4) % 4, '\0');
    QByteArray record;
    putU32s(record, {ansi ? 83u : 84u, std::uint32_t(76 + string.size())});
    putU32s(record, {0, 0, std::uint32_t(-1), std::uint32_t(-1), 1}); // bounds, graphics mode
    putU32s(record, {0x3F800000, 0x3F800000});                        // scales 1.0
    putU32s(record, {5, 5, std::uint32_t(text.size()), 76, 0});       // reference, count, string, options
    putU32s(record, {0, 0, std::uint32_t(-1), std::uint32_t(-1), 0}); // rectangle, no distances
    return record + string;
}

// An EMF of 200 x 50 pixels that selects a black font of the face, 30
// pixels high, and then has the records.
QByteArray emfWithFont(const QString &faceName, const QByteArray &records)
{
    QByteArray body;
    QByteArray font;
    putU32s(font, {1, std::uint32_t(-30), 0, 0, 0, 400, 0, 0}); // handle 1, LOGFONTW to the face name
    QByteArray face(64, '\0');
    qToLittleEndian<char16_t>(faceName.constData(), std::min<qsizetype>(faceName.size(), 31), face.data());
    font += face;
    putU32s(body, {82, std::uint32_t(8 + font.size())}); // ExtCreateFontIndirectW
    body += font;
    putU32s(body, {37, 12, 1}); // SelectObject
    body += records;
    return test::EmfOfRecords(body, 199, 5292);
}

// An EMF of 200 x 50 pixels with the text in black Arial, 30 pixels high,
// at (5, 5), from a Unicode or an ANSI (Windows-1252) text record.
QByteArray emfWithText(const QString &text, bool ansi)
{
    return emfWithFont(QStringLiteral("Arial"), emfTextRecord(text, ansi));
}

QByteArray metafile(Kind kind, const QString &text)
{
    switch (kind) {
    case Kind::WmfText: return wmfWithText(toCp1252(text), false);
    case Kind::WmfTextPerCharacter: return wmfWithText(toCp1252(text), true);
    case Kind::EmfUnicode: return emfWithText(text, false);
    case Kind::EmfAnsi: return emfWithText(text, true);
    }
    return {};
}

// What the cleaned SVG draws: its elements in order and the characters of
// its text elements.
struct Drawing {
    QStringList elements;
    QString text;
};

Drawing drawingOf(const QByteArray &clean)
{
    Drawing d;
    QXmlStreamReader r(clean);
    int inText = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            d.elements << r.name().toString();
            inText += r.name() == u"text";
            break;
        case QXmlStreamReader::EndElement: inText -= r.name() == u"text"; break;
        case QXmlStreamReader::Characters:
            if (inText)
                d.text += r.text();
            break;
        default: break;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return d;
}

// The cleaned SVG of a metafile of the kind with the text.
Drawing cleanDrawing(Kind kind, const QString &text)
{
    QByteArray svg;
    QByteArray clean;
    EXPECT_EQ(ConvertMetafileToSvg(metafile(kind, text), kind >= Kind::EmfUnicode, svg), MetafileRefusal::None);
    EXPECT_TRUE(SanitizeMetafileSvg(svg, clean)) << svg.constData();
    return drawingOf(clean);
}

// drawn: the characters the SVG holds, label's own unless given.
void expectDrawnAsText(Kind kind, const QString &label, const QString &drawn = {})
{
    const Drawing drawing = cleanDrawing(kind, label);
    EXPECT_EQ(drawing.text.toStdString(), (drawn.isNull() ? label : drawn).toStdString());
    EXPECT_EQ(drawing.elements, cleanDrawing(kind, QString(label.size(), u'x')).elements);
    QImage pixels;
    ASSERT_EQ(RenderMetafile(metafile(kind, label), kind >= Kind::EmfUnicode, 1 << 20, pixels), MetafileRefusal::None);
    EXPECT_GT(test::CountPixels(pixels, test::IsDark), 40);
    EXPECT_EQ(test::CountPixels(pixels, test::IsRed), 0);
}

// Labels of site plans as the converters once wrote them into their SVG
// unescaped: the picture was refused as damaged, or a label that spelt
// markup became markup. Each is drawn now, as text and nothing else: the
// cleaned SVG has the elements that a label of as many x has, its texts
// read as the label, and its letters are on the picture.
TEST(MetafileTexts, LabelsAreDrawnAsTheyReadAndNothingElse)
{
    const QString labels[] = {
        QStringLiteral("R&D"),
        QStringLiteral("Q < 5 l/s > 2"),
        QStringLiteral("a]]>b"),
        QStringLiteral("M\u00fcller 12 \u00b0C \u20ac"),
        QStringLiteral("<image href=\"file:///etc/passwd\"/>"),
        QStringLiteral("</text><rect width=\"200\" height=\"50\" fill=\"red\"/><text>"),
        QStringLiteral("]]></svg:text><svg:rect width=\"200\" height=\"50\" fill=\"red\"/><svg:text><![CDATA["),
        // libwmf's own SVG garbled a text of 128 characters or more
        QStringLiteral("Brunnen B1 & B2: ").repeated(9),
    };
    for (const Kind kind : {Kind::WmfText, Kind::WmfTextPerCharacter, Kind::EmfUnicode, Kind::EmfAnsi})
        for (const QString &label : labels) {
            SCOPED_TRACE(testing::Message() << kindName(kind) << ": " << label.toStdString());
            expectDrawnAsText(kind, label);
        }
}

// Characters that XML cannot hold, which a label may carry all the same
// (a vertical tab for a line break, a stray control character, U+FFFE of
// a text saved with the wrong byte order): each becomes a space, by either
// converter and from either kind of text record, and the label is drawn.
// Such a character once made the whole picture refused as damaged.
TEST(MetafileTexts, CharactersXmlCannotHoldAreDrawnAsSpaces)
{
    const struct {
        QString label;
        QString drawn;
        bool unicodeOnly; // the character has no Windows-1252 byte
    } cases[] = {
        {QStringLiteral("B1\u000bB2"), QStringLiteral("B1 B2"), false},
        {QStringLiteral("\u0001Q = 5\u001f"), QStringLiteral(" Q = 5 "), false},
        {QStringLiteral("Pegel\u0008\u000c 2"), QStringLiteral("Pegel   2"), false},
        {QStringLiteral("B\ufffe1\uffff"), QStringLiteral("B 1 "), true},
    };
    for (const Kind kind : {Kind::WmfText, Kind::WmfTextPerCharacter, Kind::EmfUnicode, Kind::EmfAnsi})
        for (const auto &c : cases) {
            if (c.unicodeOnly && kind != Kind::EmfUnicode)
                continue;
            SCOPED_TRACE(testing::Message() << kindName(kind) << ": " << c.drawn.toStdString());
            expectDrawnAsText(kind, c.label, c.drawn);
        }
}

// The texts written back make the SVG longer than the converter wrote it
// (an escaped character, a CDATA section closed and opened again for each
// "]]>"): the bound on the SVG's length holds for what comes out, so a
// metafile just within it before is refused as too large.
TEST(MetafileTexts, SvgGrownByItsTextsBeyondTheBoundIsRefused)
{
    // 5 bytes of SVG each as libemf2svg writes them, 15 written back
    const QString text = QStringLiteral("]]>").repeated(MaxMetafileSvgBytes / 12);
    QByteArray svg;
    EXPECT_EQ(ConvertMetafileToSvg(metafile(Kind::EmfUnicode, text), true, svg), MetafileRefusal::TooLarge);
}

// An ANSI text grows as it becomes Unicode, and the header's count of
// bytes with it; a header too short to hold that count leaves the bytes
// where it would lie (another record's) as they were.
TEST(MetafileTexts, AHeaderTooShortForItsCountOfBytesKeepsTheRecordsBehindIt)
{
    QByteArray emf;
    putU32s(emf, {1, 8});      // a header of no more than type and size
    putU32s(emf, {70, 64, 0}); // a comment of zeros over where the count would lie
    emf.append(64 - 12, '\0');
    const qsizetype textAt = emf.size();
    emf += emfTextRecord(QStringLiteral("R&D 12 \u00b0C"), true);
    const QByteArray out = EmfWithSafeTexts(emf).emf;
    ASSERT_GT(out.size(), emf.size());
    EXPECT_EQ(out.left(textAt).toHex().toStdString(), emf.left(textAt).toHex().toStdString());
}

// Text records whose text or distances the record does not hold as it
// declares. The converter drew such a record raw, so a text that spelt
// markup became markup. Now a record whose string lies within it is drawn
// as its text (distances it does not hold are left out); one that does not
// hold its string is left out; and where a record's size no longer tells
// where the next one starts, the metafile ends. Either way the cleaned SVG
// has the elements that a text of as many x has, and nothing red.
TEST(MetafileTexts, TextRecordsNotAsTheyDeclareAreDrawnAsTextOrNotAtAll)
{
    const struct {
        const char *shape;
        void (*craft)(QByteArray &before, QByteArray &record, qsizetype chars);
        bool drawn;
    } cases[] = {
        {"distances beyond the record",
         [](QByteArray &, QByteArray &r, qsizetype) {
             qToLittleEndian<quint32>(quint32(r.size() + 64), r.data() + 72);
         },
         true},
        {"two distances a character, one a character held",
         [](QByteArray &, QByteArray &r, qsizetype chars) {
             qToLittleEndian<quint32>(0x2000, r.data() + 52); // ETO_PDY
             qToLittleEndian<quint32>(quint32(r.size()), r.data() + 72);
             for (qsizetype k = 0; k < chars; ++k)
                 putU32(r, 9);
             qToLittleEndian<quint32>(quint32(r.size()), r.data() + 4);
         },
         true},
        {"string beyond the record",
         [](QByteArray &, QByteArray &r, qsizetype) { qToLittleEndian<quint32>(quint32(r.size()), r.data() + 48); },
         false},
        {"a record of 14 bytes before the text",
         [](QByteArray &before, QByteArray &, qsizetype) {
             putU32s(before, {70, 14, 2}); // a comment of two bytes
             putU16(before, 0);
         },
         false},
    };
    const QString label =
        QStringLiteral("]]></svg:text><svg:rect width=\"200\" height=\"50\" fill=\"red\"/><svg:text><![CDATA[");
    for (const bool ansi : {false, true})
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << (ansi ? "EXTTEXTOUTA, " : "EXTTEXTOUTW, ") << c.shape);
            const auto emf = [&](const QString &text) {
                QByteArray before;
                QByteArray record = emfTextRecord(text, ansi);
                c.craft(before, record, text.size());
                return emfWithFont(QStringLiteral("Arial"), before + record);
            };
            const auto drawing = [](const QByteArray &metafile) {
                QByteArray svg;
                QByteArray clean;
                EXPECT_EQ(ConvertMetafileToSvg(metafile, true, svg), MetafileRefusal::None);
                EXPECT_TRUE(SanitizeMetafileSvg(svg, clean)) << svg.constData();
                return drawingOf(clean);
            };
            const Drawing d = drawing(emf(label));
            EXPECT_EQ(d.elements, drawing(emf(QString(label.size(), u'x'))).elements);
            EXPECT_EQ(d.text.toStdString(), (c.drawn ? label : QString()).toStdString());
            QImage pixels;
            ASSERT_EQ(RenderMetafile(emf(label), true, 1 << 20, pixels), MetafileRefusal::None);
            EXPECT_EQ(test::CountPixels(pixels, test::IsRed), 0);
            EXPECT_EQ(test::CountPixels(pixels, test::IsDark) > 40, c.drawn);
        }
}

// Where the records can no longer be told apart, the metafile that the
// converter gets ends: the records before as they were, an end record, and
// the header counting what is left.
TEST(MetafileTexts, TheConverterGetsNoRecordsBehindOneOfAnUnevenSize)
{
    QByteArray records;
    putU32s(records, {39, 24, 1, 0, 0x000000FF, 0}); // CreateBrushIndirect
    putU32s(records, {70, 14, 2});                   // a comment of 14 bytes
    putU16(records, 0);
    const QByteArray emf = test::EmfOfRecords(records + emfTextRecord(QStringLiteral("R&D"), false), 199, 5292);
    const QByteArray out = EmfWithSafeTexts(emf).emf;
    QByteArray expected = emf.left(88 + 24);
    putU32s(expected, {14, 20, 0, 16, 20});
    qToLittleEndian<quint32>(quint32(expected.size()), expected.data() + 48);
    qToLittleEndian<quint32>(3, expected.data() + 52);
    EXPECT_EQ(out.toHex().toStdString(), expected.toHex().toStdString());
}

// Font names as libemf2svg once wrote them into an attribute unescaped: a
// common name with "&" made the picture refused as damaged, one with a
// quote wrote markup. Each draws now, the SVG names the font as it reads
// (a control character a space) and has the elements that a font of an
// ordinary name gives. libwmf writes the name of a font of its own choice,
// never the metafile's.
TEST(MetafileTexts, FontNamesAreWrittenAsTheyReadAndNothingElse)
{
    const struct {
        QString face;
        QString named;
    } cases[] = {
        {QStringLiteral("A&B Sans"), QStringLiteral("A&B Sans")},
        {QStringLiteral("Say \"Hi\""), QStringLiteral("Say \"Hi\"")},
        {QStringLiteral("x<y> Mono"), QStringLiteral("x<y> Mono")},
        {QStringLiteral("Arial\u0001Bold"), QStringLiteral("Arial Bold")},
        {QStringLiteral("\"/><g/><text a=\""), QStringLiteral("\"/><g/><text a=\"")},
        {QStringLiteral("\"/><svg:g/><svg:text a=\""), QStringLiteral("\"/><svg:g/><svg:text a=\"")},
    };
    const auto fontsOf = [](const QByteArray &clean) {
        QStringList fonts;
        QXmlStreamReader r(clean);
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement &&
                r.attributes().hasAttribute(QStringLiteral("font-family")))
                fonts << r.attributes().value(QStringLiteral("font-family")).toString();
        return fonts;
    };
    for (const bool enhanced : {true, false})
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << (enhanced ? "EMF: " : "WMF: ") << c.face.toStdString());
            const auto metafile = [enhanced](const QString &face) {
                return enhanced ? emfWithFont(face, emfTextRecord(QStringLiteral("R&D"), false))
                                : wmfWithText("R&D", false, toCp1252(face));
            };
            const auto clean = [enhanced](const QByteArray &m) {
                QByteArray svg;
                QByteArray c;
                EXPECT_EQ(ConvertMetafileToSvg(m, enhanced, svg), MetafileRefusal::None);
                EXPECT_TRUE(SanitizeMetafileSvg(svg, c)) << svg.constData();
                return c;
            };
            const QByteArray svg = clean(metafile(c.face));
            EXPECT_EQ(drawingOf(svg).elements, drawingOf(clean(metafile(QStringLiteral("Arial")))).elements);
            if (enhanced)
                EXPECT_EQ(fontsOf(svg), QStringList{c.named});
            QImage pixels;
            ASSERT_EQ(RenderMetafile(metafile(c.face), enhanced, 1 << 20, pixels), MetafileRefusal::None);
            EXPECT_GT(test::CountPixels(pixels, test::IsDark), 40);
        }
}

} // namespace
} // namespace brv
