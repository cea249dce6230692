#pragma once
// The helper programs (brivanto-xlsreader, brivanto-metafile), which run
// outside data through old C libraries in processes of their own: where
// they are found, and the numbers of their replies.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QElapsedTimer;
class QProcess;

#include <optional>

namespace brv {

/// The helper program `name` beside the running program (a build) or in
/// the prefix's lib/brivanto (an installed program), never from the search
/// path. The path beside it when neither exists.
QString HelperProgram(const QString &name);

/// How collecting a helper's standard output ended.
enum class HelperOutput { Ended, TooLong, TimedOut };

/// Collects the standard output of the started helper into out until it
/// ends. A helper whose output grows beyond cap bytes, or that still runs
/// timeoutMs after clock started, is killed (and waited for up to killWaitMs)
/// and said so. After Ended, out holds everything the helper wrote; the
/// caller checks its size again, since the last read may have come after
/// the helper ended.
HelperOutput CollectHelperOutput(QProcess &proc, const QElapsedTimer &clock, qint64 cap, qint64 timeoutMs, int pollMs,
                                 int killWaitMs, QByteArray &out);

/// A decimal number of at most ten digits that fits 32 bits; nothing for
/// anything else (signs, spaces, an empty text).
inline std::optional<quint32> ReplyDecimal(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    quint64 v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        v = v * 10 + static_cast<quint64>(ch - '0');
    }
    if (v > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<quint32>(v);
}

} // namespace brv
