#pragma once
// The helper programs (brivanto-xlsreader, brivanto-metafile), which run
// outside data through old C libraries in processes of their own: where
// they are found, how they are started, and the numbers of their replies.
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

class QElapsedTimer;
class QProcess;

#include <functional>
#include <optional>

namespace brv {

/// The helper program `name` beside the running program (a build) or in
/// the prefix's lib/brivanto (an installed program), never from the search
/// path. The path beside it when neither exists.
QString HelperProgram(const QString &name);

/// The places HelperProgram looks for `name`, in its order: beside the
/// running program (or a program in programFolder, when one is given) and
/// in lib/brivanto of the prefix above it.
QStringList HelperProgramPlaces(const QString &name, const QString &programFolder = QString());

/// The first of the places that holds a program that may be run; the first
/// place when none does.
QString FirstHelperProgram(const QStringList &places);

/// Starts proc, whose program, arguments and channels the caller has set,
/// so that the helper holds no descriptor of ours but its standard input,
/// output and error. Qt hands every descriptor that is not close-on-exec
/// down to the child, and libraries open files without the flag: a helper
/// that a damaged file takes over must not reach the project or a socket.
/// The caller then waits for the start (waitForStarted) as with start().
void StartHelperProcess(QProcess &proc, QIODevice::OpenMode mode = QIODevice::ReadWrite);

/// The ways StartHelperProcess marks the child's descriptors above standard
/// error close-on-exec, in the order it tries them: one system call (Linux
/// 5.11 and later), the listing of /proc/self/fd, every number up to the
/// descriptor limit.
enum class DescriptorSweep { CloseRange, Listing, UpToLimit };

/// Marks every descriptor above standard error of the calling process
/// close-on-exec the given way; false when that way is not available here.
/// Only system calls that are safe between fork and exec. Declared for the
/// tests, which check each way in their own process.
bool MarkDescriptorsCloseOnExec(DescriptorSweep way);

/// How collecting a helper's standard output ended.
enum class HelperOutput { Ended, TooLong, TimedOut, Stopped };

/// Collects the standard output of the started helper into out until it
/// ends. A helper whose output grows beyond cap bytes, or that still runs
/// timeoutMs after clock started, is killed (and waited for up to killWaitMs)
/// and said so; so is one for which stillWanted, asked after every poll of
/// pollMs at most, answers false. After Ended, out holds everything the
/// helper wrote; the caller checks its size again, since the last read may
/// have come after the helper ended.
HelperOutput CollectHelperOutput(QProcess &proc, const QElapsedTimer &clock, qint64 cap, qint64 timeoutMs, int pollMs,
                                 int killWaitMs, QByteArray &out, const std::function<bool()> &stillWanted = {});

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
