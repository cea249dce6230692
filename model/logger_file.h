#pragma once
// Reading a logger export as lines, in one pass and in bounded memory: the
// file is read in blocks, and only the line being looked at is held. A
// byte-order mark selects its Unicode encoding; otherwise each line is UTF-8,
// or Windows-1252 where its bytes are not valid UTF-8. CR, LF and CR LF end a
// line; a final line end does not start another, empty line.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace brv {

/// A line longer than this is no logger record; the file is refused rather
/// than held whole in memory.
constexpr qsizetype kMaxLoggerLineBytes = qsizetype(512) * 1024 * 1024;

/// Whether bytes are valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(QByteArrayView bytes);
/// Whether all bytes are below 128.
bool IsAscii(QByteArrayView bytes);
/// A line's text: UTF-8 when utf8 is set or its bytes are valid UTF-8,
/// else Windows-1252.
QString DecodeLoggerLine(QByteArrayView bytes, bool utf8);

/// Calls onLine for each line of the file, in order, with its bytes and
/// whether they are known to be UTF-8 (a file with a byte-order mark: its
/// lines are handed on converted to UTF-8). onLine returns false to stop.
/// False with a reason when the file cannot be opened or read, is no
/// regular file, or holds a line longer than kMaxLoggerLineBytes.
bool ForEachLoggerLine(const QString &fileName, const std::function<bool(QByteArrayView line, bool utf8)> &onLine,
                       QString &error);

/// The first lines of a file as the wizard shows them.
struct TLoggerPreview {
    QStringList Lines;           // the lines held, each cut to MaxLineLength characters
    std::vector<bool> Cut;       // per held line: it was longer than shown
    std::int64_t TotalLines = 0; // lines of the whole file
    qsizetype MaxLineLength = 0;
    /// Lines of the file that are not held.
    std::int64_t MoreLines() const { return TotalLines - Lines.size(); }
};

/// Bounds of the preview: lines held, characters per line, characters in all.
struct TLoggerPreviewLimits {
    qsizetype MaxLines = 10000;
    qsizetype MaxLineLength = 4096;
    qsizetype MaxChars = 8 * 1024 * 1024;
};

/// Reads the preview of a file (and counts all its lines); false with a
/// reason when it cannot be read.
bool ReadLoggerPreview(const QString &fileName, TLoggerPreview &preview, QString &error,
                       const TLoggerPreviewLimits &limits = {});

} // namespace brv
