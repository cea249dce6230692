#include "platform/helper_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace brv {

QString HelperProgram(const QString &name)
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString beside = QDir(dir).filePath(name);
    const QString installed = QDir::cleanPath(QDir(dir).filePath(QStringLiteral("../lib/brivanto/") + name));
    return !QFileInfo(beside).isExecutable() && QFileInfo(installed).isExecutable() ? installed : beside;
}

} // namespace brv
