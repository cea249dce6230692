#include "metafile/metafile_texts.h"

#include "platform/codepage.h"

#include <QString>
#include <QtEndian>

#include <algorithm>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/ipa.h>
}

namespace brv {

namespace {

// Noncharacters, which no text means: the stand-in of a ">" behind "]]"
// in a text of an EMF, and the ends of the token of a font name.
constexpr char16_t StandIn = 0xFDD0;
constexpr char16_t FontTokenStart = 0xFDD1;
constexpr char16_t FontTokenEnd = 0xFDD2;

// A character of a text or font name as the SVG holds it: what XML cannot
// hold (control characters, U+FFFE, U+FFFF) becomes a space, and the
// noncharacters that stand in for markup here the replacement character.
QChar xmlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0xFFFE || u == 0xFFFF)
        return u' ';
    if (u >= StandIn && u <= FontTokenEnd)
        return QChar::ReplacementCharacter;
    return c;
}

// A text or font name as character data or an attribute value (in double
// quotes), escaped.
QByteArray characterData(QString text)
{
    for (QChar &c : text)
        c = xmlCharacter(c);
    return text.toHtmlEscaped().toUtf8();
}

// The SVG with each token (start, a number, end) replaced by the value of
// that number. A token that is not one of ours ends the replacement; what
// the converter wrote stays as it was.
QByteArray withTokensReplaced(const QByteArray &svg, QByteArrayView start, QByteArrayView end,
                              const QList<QByteArray> &values)
{
    QByteArray out;
    out.reserve(svg.size());
    qsizetype at = 0;
    for (qsizetype from = svg.indexOf(start); from >= 0; from = svg.indexOf(start, at)) {
        const qsizetype to = svg.indexOf(end, from + start.size());
        bool ok = false;
        const qsizetype n = to < 0 ? -1 : svg.mid(from + start.size(), to - from - start.size()).toLongLong(&ok);
        if (!ok || n < 0 || n >= values.size())
            break;
        out += QByteArrayView(svg).sliced(at, from - at);
        out += values[n];
        at = to + end.size();
    }
    out += QByteArrayView(svg).sliced(at);
    return out;
}

// The token of text number n, framed by control characters, which the
// device's own markup never holds.
QByteArray token(qsizetype n) { return '\x01' + QByteArray::number(n) + '\x02'; }

thread_local WmfSvgTexts *current = nullptr;

} // namespace

WmfSvgTexts::WmfSvgTexts(wmfAPI *api) : m_api(api)
{
    Q_ASSERT(!current);
    auto *functions = static_cast<wmfFunctionReference *>(api->function_reference);
    m_deviceDrawText = functions->draw_text;
    functions->draw_text = &WmfSvgTexts::drawText;
    current = this;
}

WmfSvgTexts::~WmfSvgTexts()
{
    static_cast<wmfFunctionReference *>(m_api->function_reference)->draw_text = m_deviceDrawText;
    current = nullptr;
}

void WmfSvgTexts::drawText(wmfAPI *api, wmfDrawText_t *text)
{
    WmfSvgTexts *self = current;
    if (!self || self->m_api != api || !text->str)
        return;
    // libwmf hands over the bytes of the text records, read here in the
    // Western Windows code page whatever the font's character set says.
    QByteArray t = token(self->m_texts.size());
    self->m_texts.append(characterData(fromCp1252(QByteArray(text->str))));
    char *own = text->str;
    text->str = t.data();
    self->m_deviceDrawText(api, text);
    text->str = own;
}

QByteArray WmfSvgTexts::restore(const QByteArray &svg) const
{
    return withTokensReplaced(svg, "\x01", "\x02", m_texts);
}

namespace {

constexpr quint32 EmrHeader = 1;
constexpr quint32 EmrEof = 14;
constexpr quint32 EmrExtCreateFontIndirectW = 82;
constexpr quint32 EmrExtTextOutA = 83;
constexpr quint32 EmrExtTextOutW = 84;
constexpr quint32 EtoNoRect = 0x100; // the text's rectangle is left out
constexpr quint32 EtoPdy = 0x2000;   // two distances a character

// Where the fields of an EMR_EXTTEXTOUTA/W record lie: a fixed part of 36
// bytes, then the text object (reference point, count, offset of the
// string, options, the rectangle unless left out, offset of the
// distances). Offsets count from the start of the record.
constexpr qsizetype CharsAt = 44;
constexpr qsizetype OffStringAt = 48;
constexpr qsizetype OptionsAt = 52;

// The face name of an EMR_EXTCREATEFONTINDIRECTW record: behind the
// handle, the height, width, escapement, orientation and weight and eight
// bytes of flags, 32 characters ended by the first zero.
constexpr qsizetype FaceNameAt = 40;
constexpr qsizetype FaceNameChars = 32;

// The header's count of bytes and of records.
constexpr qsizetype HeaderBytesAt = 48;
constexpr qsizetype HeaderRecordsAt = 52;

quint32 u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
void setU32(QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// A text's characters with the ">" of each "]]>" replaced by the
// stand-in and the rest as in the texts of a WMF (xmlCharacter()).
// libemf2svg passes control characters and U+FFFE on, and the SVG would
// be refused as damaged.
void cdataSafe(QString &text)
{
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == u'>' && k >= 2 && text[k - 1] == u']' && text[k - 2] == u']')
            text[k] = QChar(StandIn);
        else
            text[k] = xmlCharacter(text[k]);
    }
}

// The record's string and distances, when the record holds its string.
struct TextRecord {
    quint32 chars = 0;
    quint32 offString = 0;
    qsizetype offDxAt = 0; // where the offset of the distances lies
    quint32 offDx = 0;     // 0 when there are none, or not all of them in the record
    quint64 dxBytes = 0;
};

bool textRecord(const QByteArray &r, qsizetype charBytes, TextRecord &t)
{
    if (r.size() < OptionsAt + 4)
        return false;
    t.chars = u32(r, CharsAt);
    t.offString = u32(r, OffStringAt);
    t.offDxAt = (u32(r, OptionsAt) & EtoNoRect) ? OptionsAt + 4 : OptionsAt + 20;
    // The string lies behind the text object, within the record.
    if (r.size() < t.offDxAt + 4 || t.offString < quint32(t.offDxAt + 4) ||
        quint64(t.offString) + quint64(t.chars) * quint64(charBytes) > quint64(r.size()))
        return false;
    // Distances that the record does not hold go; the text is laid out
    // without them.
    t.offDx = u32(r, t.offDxAt);
    t.dxBytes = t.offDx ? quint64(t.chars) * ((u32(r, OptionsAt) & EtoPdy) ? 8 : 4) : 0;
    if (quint64(t.offDx) + t.dxBytes > quint64(r.size())) {
        t.offDx = 0;
        t.dxBytes = 0;
    }
    return true;
}

// A Unicode text record with its string made safe; false when the record
// does not hold its string.
bool safeUnicodeText(QByteArray &r)
{
    TextRecord t;
    if (!textRecord(r, 2, t))
        return false;
    QString text(qsizetype(t.chars), Qt::Uninitialized);
    qFromLittleEndian<char16_t>(r.constData() + t.offString, t.chars, text.data());
    cdataSafe(text);
    qToLittleEndian<char16_t>(text.constData(), t.chars, r.data() + t.offString);
    setU32(r, t.offDxAt, t.offDx);
    return true;
}

// An ANSI text record as the Unicode record of the same text: the fixed
// part and the text object as they were, the string and the distances
// behind them. False when the record does not hold its string.
bool unicodeOfAnsiText(QByteArray &r)
{
    TextRecord t;
    if (!textRecord(r, 1, t))
        return false;
    QString text = fromCp1252(r.mid(t.offString, t.chars));
    cdataSafe(text);
    QByteArray out = r.left(t.offDxAt + 4);
    out.resize(out.size() + text.size() * 2);
    qToLittleEndian<char16_t>(text.constData(), text.size(), out.data() + t.offDxAt + 4);
    out.append((4 - out.size() % 4) % 4, '\0');
    setU32(out, OffStringAt, quint32(t.offDxAt + 4));
    setU32(out, t.offDxAt, t.offDx ? quint32(out.size()) : 0);
    out += QByteArrayView(r).sliced(t.offDx, qsizetype(t.dxBytes));
    setU32(out, 0, EmrExtTextOutW);
    setU32(out, 4, quint32(out.size()));
    r = out;
    return true;
}

// The token of font name n, of characters that neither libemf2svg's own
// markup nor a text (cdataSafe()) holds.
QString fontToken(qsizetype n) { return QChar(FontTokenStart) + QString::number(n) + QChar(FontTokenEnd); }

// A font record with the token of its face name in place of the name,
// the name escaped into names; false when the record is too short to hold
// a face name.
bool fontWithToken(QByteArray &r, QList<QByteArray> &names)
{
    if (r.size() < FaceNameAt + FaceNameChars * 2)
        return false;
    QString name(FaceNameChars, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(r.constData() + FaceNameAt, FaceNameChars, name.data());
    name.truncate(name.indexOf(QChar(0)) < 0 ? FaceNameChars : name.indexOf(QChar(0)));
    const QString token = fontToken(names.size());
    names.append(characterData(name));
    std::fill_n(r.data() + FaceNameAt, FaceNameChars * 2, '\0');
    qToLittleEndian<char16_t>(token.constData(), token.size(), r.data() + FaceNameAt);
    return true;
}

} // namespace

EmfForSvg EmfWithSafeTexts(const QByteArray &emf)
{
    EmfForSvg prepared;
    QByteArray &out = prepared.emf;
    out.reserve(emf.size());
    quint32 records = 0;
    bool ended = false;
    qsizetype at = 0;
    while (!ended && at + 8 <= emf.size()) {
        const quint32 type = u32(emf, at);
        const quint32 size = u32(emf, at + 4);
        if (size < 8 || size % 4 || size > quint64(emf.size() - at))
            break;
        // Text and font records are copied on their own, to be rewritten;
        // one that does not hold its text or name is left out (the
        // converter would write what it finds as markup).
        QByteArray r;
        bool kept = true;
        if (type == EmrExtTextOutW || type == EmrExtTextOutA || type == EmrExtCreateFontIndirectW) {
            r = emf.mid(at, size);
            kept = type == EmrExtTextOutW   ? safeUnicodeText(r)
                   : type == EmrExtTextOutA ? unicodeOfAnsiText(r)
                                            : fontWithToken(r, prepared.fontNames);
        } else {
            r = QByteArray::fromRawData(emf.constData() + at, size);
        }
        if (kept) {
            out += r;
            ++records;
        }
        ended = type == EmrEof;
        at += size;
    }
    // Where the records cannot be told apart any more, the converter might
    // find texts in what follows that were never made safe: the metafile
    // ends there.
    if (!ended && at < emf.size()) {
        for (const quint32 v : {EmrEof, 20u, 0u, 16u, 20u}) {
            out.append(4, '\0');
            setU32(out, out.size() - 4, v);
        }
        ++records;
    }
    // The header's counts follow, when the header is long enough to hold
    // them (else those bytes are another record's). A header that was
    // walked lies in out whole.
    if (out.size() >= 8 && u32(out, 0) == EmrHeader) {
        const quint32 headerSize = u32(out, 4);
        if (headerSize >= HeaderBytesAt + 4)
            setU32(out, HeaderBytesAt, quint32(out.size()));
        if (headerSize >= HeaderRecordsAt + 4)
            setU32(out, HeaderRecordsAt, records);
    }
    return prepared;
}

QByteArray RestoreEmfSvg(const QByteArray &svg, const QList<QByteArray> &fontNames)
{
    QByteArray out = withTokensReplaced(svg, QString(QChar(FontTokenStart)).toUtf8(),
                                        QString(QChar(FontTokenEnd)).toUtf8(), fontNames);
    // The stand-in stands in a CDATA section: close it before the ">" and
    // open the next behind it.
    return out.replace(QString(QChar(StandIn)).toUtf8(), "]]><![CDATA[>");
}

} // namespace brv
