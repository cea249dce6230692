#include "ui/services/open_document.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace brv {

bool DesktopHasViewerFor(const QString &mimeType)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop services hand the file to xdg-open, which reports a
    // missing program only on its own error output; xdg-mime says first.
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    QProcess p;
    p.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished();
        return true;
    }
    return p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
           !p.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(mimeType);
    return true;
#endif
}

bool OpenDocument(const QString &path, const QString &mimeType)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) && DesktopHasViewerFor(mimeType);
}

} // namespace brv
