#include "metafile/metafile_texts.h"

#include "platform/codepage.h"

#include <QString>
#include <QtEndian>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/ipa.h>
}

namespace brv {

namespace {

// A text as character data: what XML cannot hold (control characters)
// becomes a space, the rest is escaped.
QByteArray characterData(QString text)
{
    for (QChar &c : text)
        if (c.unicode() < 0x20)
            c = u' ';
    return text.toHtmlEscaped().toUtf8();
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
    QByteArray out;
    out.reserve(svg.size());
    qsizetype at = 0;
    for (qsizetype start = svg.indexOf('\x01'); start >= 0; start = svg.indexOf('\x01', at)) {
        const qsizetype end = svg.indexOf('\x02', start);
        bool ok = false;
        const qsizetype n = end < 0 ? -1 : svg.mid(start + 1, end - start - 1).toLongLong(&ok);
        if (!ok || n < 0 || n >= m_texts.size())
            break; // not a token of ours; the SVG stays ill-formed
        out += QByteArrayView(svg).sliced(at, start - at);
        out += m_texts[n];
        at = end + 1;
    }
    out += QByteArrayView(svg).sliced(at);
    return out;
}

namespace {

constexpr quint32 EmrHeader = 1;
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

quint32 u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
void setU32(QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

constexpr char16_t StandIn = 0xFDD0; // a noncharacter: no text means it

// A text's characters with the ">" of each "]]>" replaced by the
// stand-in, any stand-in of its own by the replacement character, and what
// XML cannot hold even in CDATA by a space, as in characterData():
// libemf2svg passes some control characters and U+FFFE on, and the SVG
// would be refused as damaged.
void cdataSafe(QString &text)
{
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (const char16_t c = text[k].unicode(); c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            text[k] = u' ';
        else if (text[k] == QChar(StandIn))
            text[k] = QChar::ReplacementCharacter;
        else if (text[k] == u'>' && k >= 2 && text[k - 1] == u']' && text[k - 2] == u']')
            text[k] = QChar(StandIn);
    }
}

// The record's string and distances, when the record holds them.
struct TextRecord {
    quint32 chars = 0;
    quint32 offString = 0;
    qsizetype offDxAt = 0; // where the offset of the distances lies
    quint32 offDx = 0;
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
    t.offDx = u32(r, t.offDxAt);
    t.dxBytes = t.offDx ? quint64(t.chars) * ((u32(r, OptionsAt) & EtoPdy) ? 8 : 4) : 0;
    return quint64(t.offDx) + t.dxBytes <= quint64(r.size());
}

// A Unicode text record, its string made safe in place.
void safeUnicodeText(QByteArray &r)
{
    TextRecord t;
    if (!textRecord(r, 2, t))
        return;
    QString text(qsizetype(t.chars), Qt::Uninitialized);
    qFromLittleEndian<char16_t>(r.constData() + t.offString, t.chars, text.data());
    cdataSafe(text);
    qToLittleEndian<char16_t>(text.constData(), t.chars, r.data() + t.offString);
}

// An ANSI text record as the Unicode record of the same text: the fixed
// part and the text object as they were, the string and the distances
// behind them.
QByteArray unicodeOfAnsiText(const QByteArray &r)
{
    TextRecord t;
    if (!textRecord(r, 1, t))
        return r;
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
    return out;
}

} // namespace

QByteArray EmfWithCdataSafeTexts(const QByteArray &emf)
{
    QByteArray out;
    out.reserve(emf.size());
    qsizetype at = 0;
    while (at + 8 <= emf.size()) {
        const quint32 type = u32(emf, at);
        const quint32 size = u32(emf, at + 4);
        if (size < 8 || size % 4 || size > quint64(emf.size() - at))
            break;
        // Only text records are copied on their own, to be rewritten.
        if (type == EmrExtTextOutW) {
            QByteArray r = emf.mid(at, size);
            safeUnicodeText(r);
            out += r;
        } else if (type == EmrExtTextOutA) {
            out += unicodeOfAnsiText(emf.mid(at, size));
        } else {
            out += QByteArrayView(emf).sliced(at, size);
        }
        at += size;
    }
    out += QByteArrayView(emf).sliced(at);
    // The header's count of bytes grows with the records, when the header
    // is long enough to hold it (else those bytes are another record's).
    const quint64 grown = quint64(out.size() - emf.size());
    if (grown && out.size() >= 52 && u32(out, 0) == EmrHeader && u32(out, 4) >= 52 &&
        u32(out, 48) + grown <= 0xFFFFFFFFu)
        setU32(out, 48, quint32(u32(out, 48) + grown));
    return out;
}

QByteArray RestoreEmfSvgTexts(const QByteArray &svg)
{
    // The stand-in stands in a CDATA section: close it before the ">" and
    // open the next behind it.
    QByteArray out = svg;
    return out.replace(QString(QChar(StandIn)).toUtf8(), "]]><![CDATA[>");
}

} // namespace brv
