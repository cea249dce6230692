#include "platform/helper_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

namespace brv {

QString HelperProgram(const QString &name)
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString beside = QDir(dir).filePath(name);
    const QString installed = QDir::cleanPath(QDir(dir).filePath(QStringLiteral("../lib/brivanto/") + name));
    return !QFileInfo(beside).isExecutable() && QFileInfo(installed).isExecutable() ? installed : beside;
}

HelperOutput CollectHelperOutput(QProcess &proc, const QElapsedTimer &clock, qint64 cap, qint64 timeoutMs, int pollMs,
                                 int killWaitMs, QByteArray &out)
{
    HelperOutput result = HelperOutput::Ended;
    while (proc.state() != QProcess::NotRunning) {
        proc.waitForReadyRead(pollMs);
        out += proc.readAllStandardOutput();
        if (out.size() > cap) {
            result = HelperOutput::TooLong;
            break;
        }
        if (proc.state() != QProcess::NotRunning && clock.elapsed() > timeoutMs) {
            result = HelperOutput::TimedOut;
            break;
        }
    }
    if (result != HelperOutput::Ended) {
        proc.kill();
        proc.waitForFinished(killWaitMs);
        return result;
    }
    out += proc.readAllStandardOutput();
    return result;
}

} // namespace brv
