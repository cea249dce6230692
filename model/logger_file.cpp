/*
 * Cuts a file into lines and builds the decoded excerpt that the wizard shows. ForEachLoggerLine
 * reads block after block, converts to UTF-8 when a byte-order mark names another encoding, and
 * lets a LineCutter pass the finished lines to the callback while the unfinished tail stays in the
 * buffer. The views passed on point into that buffer, so a callback must copy what it wants to
 * keep. ReadLoggerPreview is one such callback: it decodes lines until a limit is met and from
 * then on only counts.
 */
#include "model/logger_file.h"

#include "platform/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>
#include <optional>

namespace brv {

bool IsAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    qsizetype n = bytes.size();
    // The mask picks the top bit of each of eight bytes, so one test covers them all. memcpy is
    // used because the data need not be aligned for a 64-bit read.
    while (n >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull)
            return false;
        p += 8;
        n -= 8;
    }
    while (n-- > 0)
        if (static_cast<unsigned char>(*p++) & 0x80)
            return false;
    return true;
}

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        // The lead byte tells how many bytes follow and holds the highest bits. C3 A9, for
        // instance, gives more = 1 and cp = 3, then (3 << 6) | 0x29 = 0xE9.
        int more = 0;
        std::uint32_t cp = 0;
        if ((*p & 0xE0) == 0xC0) {
            more = 1;
            cp = *p & 0x1F;
        } else if ((*p & 0xF0) == 0xE0) {
            more = 2;
            cp = *p & 0x0F;
        } else if ((*p & 0xF8) == 0xF0) {
            more = 3;
            cp = *p & 0x07;
        } else {
            return false;
        }
        // end - p includes the lead byte, so a sequence cut off by the end is refused here, before
        // the loop below could read past it.
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // The smallest code point that needs this many following bytes. C0 80 decodes to 0, which
        // is below 0x80, and is refused as overlong.
        static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

QString DecodeLoggerLine(QByteArrayView bytes, bool utf8)
{
    // With utf8 set the bytes are not checked, and fromUtf8 puts a replacement character where a
    // sequence is broken.
    if (utf8 || IsAscii(bytes) || IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromCp1252(bytes.toByteArray());
}

namespace {

constexpr qint64 kBlockSize = 4 * 1024 * 1024;

// Hands the complete lines of buf from start on to onLine; what is left is a
// line still being read. The scan goes on from scanPos so that a very long
// line is looked at once, not at every block.
class LineCutter {
public:
    // False when onLine asked to stop.
    bool cut(QByteArray &buf, bool atEnd, bool utf8, const std::function<bool(QByteArrayView, bool)> &onLine)
    {
        const char *data = buf.constData();
        const qsizetype size = buf.size();
        qsizetype lineStart = 0;
        qsizetype pos = m_scanPos;
        qsizetype scannedTo = size;
        // -2 means not searched yet, -1 none ahead in this buffer. Positions from the last call
        // are void, since the buffer has been shifted and extended since then.
        m_nextLf = m_nextCr = -2;
        while (pos < size) {
            // A search runs only when the known hit lies behind pos, and never again after a miss.
            // A buffer without any CR is thus scanned for it once, not once per line.
            if (m_nextLf != -1 && m_nextLf < pos)
                m_nextLf = find(data, pos, size, '\n');
            if (m_nextCr != -1 && m_nextCr < pos)
                m_nextCr = find(data, pos, size, '\r');
            qsizetype end;
            if (m_nextLf < 0 && m_nextCr < 0)
                break;
            if (m_nextLf < 0)
                end = m_nextCr;
            else if (m_nextCr < 0)
                end = m_nextLf;
            else
                end = std::min(m_nextLf, m_nextCr);
            qsizetype next = end + 1;
            if (data[end] == '\r') {
                // A CR in the last byte is held back and scanned again with the next block. "a\r"
                // followed by "\nb" then gives the line "a" once, without an empty line after it.
                if (end + 1 == size && !atEnd) {
                    scannedTo = end; // an LF may follow in the next block
                    break;
                }
                if (end + 1 < size && data[end + 1] == '\n')
                    next = end + 2;
            }
            if (!onLine(QByteArrayView(data + lineStart, end - lineStart), utf8))
                return false;
            lineStart = pos = next;
        }
        if (atEnd) {
            // A last line without a line end is still handed on. After a final line end lineStart
            // equals size, and nothing is left to report.
            if (lineStart < size && !onLine(QByteArrayView(data + lineStart, size - lineStart), utf8))
                return false;
            buf.clear();
            m_scanPos = 0;
            return true;
        }
        // Keep the unfinished line; scanning resumes where it stopped.
        buf.remove(0, lineStart);
        // The offset is counted from the new start of the buffer: with 100 bytes scanned and the
        // open line starting at 60, 40 bytes stay and the scan resumes at 40, or at 39 when byte
        // 99 is a held CR.
        m_scanPos = std::max(scannedTo, lineStart) - lineStart;
        return true;
    }

private:
    static qsizetype find(const char *data, qsizetype from, qsizetype size, char c)
    {
        const void *hit = std::memchr(data + from, c, std::size_t(size - from));
        return hit ? static_cast<const char *>(hit) - data : -1;
    }

    qsizetype m_scanPos = 0;
    qsizetype m_nextLf = -2;
    qsizetype m_nextCr = -2;
};

std::optional<QStringDecoder::Encoding> bomEncoding(const QByteArray &head, int &bomSize)
{
    auto starts = [&](std::initializer_list<unsigned char> b) {
        if (head.size() < qsizetype(b.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char c : b)
            if (static_cast<unsigned char>(head[i++]) != c)
                return false;
        bomSize = int(b.size());
        return true;
    };
    // The UTF-32 mark must be tried before the UTF-16 one, because FF FE 00 00 also begins with FF
    // FE.
    if (starts({0xFF, 0xFE, 0x00, 0x00}))
        return QStringDecoder::Utf32LE;
    if (starts({0x00, 0x00, 0xFE, 0xFF}))
        return QStringDecoder::Utf32BE;
    if (starts({0xEF, 0xBB, 0xBF}))
        return QStringDecoder::Utf8;
    if (starts({0xFF, 0xFE}))
        return QStringDecoder::Utf16LE;
    if (starts({0xFE, 0xFF}))
        return QStringDecoder::Utf16BE;
    bomSize = 0;
    return std::nullopt;
}

} // namespace

bool ForEachLoggerLine(const QString &fileName, const std::function<bool(QByteArrayView, bool)> &onLine, QString &error)
{
    const QFileInfo info(fileName);
    if (!info.exists()) {
        error = QStringLiteral("the file does not exist");
        return false;
    }
    // A device or pipe can be endless; a logger export is a plain file.
    if (!info.isFile()) {
        error = QStringLiteral("it is not a regular file");
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QByteArray buf;
    QByteArray block;
    std::optional<QStringDecoder> decoder;
    bool utf8 = false;
    bool first = true;
    LineCutter cutter;
    for (;;) {
        // Blocks go straight behind the unfinished line, so plain files are
        // copied once; a file with a byte-order mark is converted block by block.
        QByteArray &target = decoder ? block : buf;
        const qsizetype old = decoder ? 0 : buf.size();
        target.resize(old + kBlockSize);
        const qint64 got = file.read(target.data() + old, kBlockSize);
        if (got < 0) {
            error = file.errorString();
            return false;
        }
        target.resize(old + got);
        // An empty read is the end of the file. cut() still runs once more then, to hand on the
        // last line and a held CR.
        const bool atEnd = got == 0;
        if (first && !atEnd) {
            first = false;
            int bomSize = 0;
            if (const auto enc = bomEncoding(buf, bomSize)) {
                buf.remove(0, bomSize);
                utf8 = true;
                if (*enc != QStringDecoder::Utf8) {
                    decoder.emplace(*enc);
                    // The bytes already read move to the decoder's input and are converted in this
                    // same pass; later passes read straight into block.
                    block = buf;
                    buf.clear();
                }
            }
        }
        // The decoder keeps a character that is split between two blocks and completes it with the
        // next one, so one decoder must serve the whole file.
        if (decoder)
            buf.append(QString(decoder->decode(block)).toUtf8());
        // The buffer holds the open line plus the newest block, hence the allowance of two blocks.
        // UTF-16 text can grow by half when it becomes UTF-8, so 4 MB read may add 6 MB.
        if (buf.size() > kMaxLoggerLineBytes + 2 * kBlockSize) {
            // cut() has kept only the unfinished line, so it is this long.
            error = QStringLiteral("a line is longer than %1 MB").arg(kMaxLoggerLineBytes / (1024 * 1024));
            return false;
        }
        // A stop asked for by onLine counts as success. A caller that must tell it from the end of
        // the file keeps its own flag, as ImportNow does.
        if (!cutter.cut(buf, atEnd, utf8, onLine))
            return true;
        if (atEnd)
            return true;
    }
}

bool ReadLoggerPreview(const QString &fileName, TLoggerPreview &preview, QString &error,
                       const TLoggerPreviewLimits &limits)
{
    // Filled apart from the caller's preview, which stays as it was when the read fails.
    TLoggerPreview p;
    p.MaxLineLength = limits.MaxLineLength;
    qsizetype chars = 0;
    bool holding = true;
    const bool ok = ForEachLoggerLine(
        fileName,
        [&](QByteArrayView line, bool utf8) {
            ++p.TotalLines;
            if (!holding)
                return true;
            // Only the shown part of a long line is decoded: 4 bytes per
            // character at most.
            const bool longLine = line.size() > limits.MaxLineLength;
            // The encoding is decided on the whole line: a cut through a
            // character must not make a UTF-8 line look like Windows-1252.
            const bool utf8Line = utf8 || IsAscii(line) || IsValidUtf8(line);
            QString text = DecodeLoggerLine(longLine ? line.first(limits.MaxLineLength * 4) : line, utf8Line);
            const bool cut = text.size() > limits.MaxLineLength;
            if (cut)
                text.truncate(limits.MaxLineLength);
            chars += text.size();
            p.Lines.append(text);
            p.Cut.push_back(cut || (longLine && line.size() > limits.MaxLineLength * 4));
            // Tested after the line is added, so a file with any line shows at least one, and the
            // character total can pass MaxChars by less than one shown line.
            if (p.Lines.size() >= limits.MaxLines || chars >= limits.MaxChars)
                holding = false;
            return true;
        },
        error);
    if (!ok)
        return false;
    preview = std::move(p);
    return true;
}

} // namespace brv
