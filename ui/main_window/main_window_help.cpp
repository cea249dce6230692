// The Help menu: the help pages at their topics, the manual, the About box,
// the update check and the desktop-sharing launcher.
#include "ui/main_window/main_window.h"

#include "foundation/settings/settings.h"
#include "platform/ui_service.h"
#include "ui/services/desktop_sharing.h"
#include "ui/services/open_document.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/update_dlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace brv {

// Builds the Help menu's actions and carries out what they start. createHelpCommands needs Help1
// and ContactTechSupport to exist already, and it creates the sharing session that
// DesktopSharingExecute later fills and runs. FindManual searches the disk and leaves its result
// in ManualPath, which ShowManualExecute opens and which decides whether the manual's entry is
// enabled. The content and tutorial commands share one help window through ShowHelpTopic.
void TFormMain::createHelpCommands()
{
    // The pointer is taken by reference so that the member itself is set. The object name stays
    // untranslated, so a lookup by name works in any language.
    auto action = [this](QAction *&target, const char *name, const QString &text) {
        target = new QAction(text, this);
        target->setObjectName(QString::fromLatin1(name));
    };
    action(Content1, "Content1", tr("Content..."));
    action(Tutorial1, "Tutorial1", tr("Tutorial..."));
    action(ShowManual, "ShowManual", tr("Show Manual (PDF)"));
    action(Webupdate, "Webupdate", tr("Webupdate..."));
    action(DesktopSharing, "DesktopSharing", tr("Desktop-Sharing..."));
    action(About1, "About1", tr("About..."));
    // Taken before anything is inserted: the new entries then land in the order written, ahead of
    // those already in the menu. For an empty menu it is null, and insertAction appends instead.
    QAction *first = Help1->actions().isEmpty() ? nullptr : Help1->actions().first();
    for (QAction *a : {Content1, Tutorial1, ShowManual})
        Help1->insertAction(first, a);
    Help1->insertSeparator(first);
    Help1->insertAction(first, Webupdate);
    Help1->insertAction(first, DesktopSharing);
    Help1->addSeparator();
    Help1->addAction(About1);
    connect(Content1, &QAction::triggered, this, &TFormMain::Content1Click);
    connect(Tutorial1, &QAction::triggered, this, &TFormMain::Tutorial1Click);
    connect(ShowManual, &QAction::triggered, this, &TFormMain::ShowManualExecute);
    connect(Webupdate, &QAction::triggered, this, &TFormMain::WebupdateExecute);
    connect(DesktopSharing, &QAction::triggered, this, &TFormMain::DesktopSharingExecute);
    connect(About1, &QAction::triggered, this, &TFormMain::About1Click);
    connect(ContactTechSupport, &QAction::triggered, this, &TFormMain::ContactTechSupportExecute);
    DesktopSharingSession1 = new TDesktopSharingSession(this);
    // Comes after the actions are made, because it enables or disables ShowManual.
    FindManual();
}

void TFormMain::FindManual()
{
    // Cleared first, so that an early return cannot leave the path of a previous search behind.
    ManualPath.clear();
    const QString name = Preferences().ManualPDF;
    if (name.isEmpty()) {
        ShowManual->setEnabled(false);
        return;
    }
    // The folder is dropped for the other places: "docs/a.pdf" is tried as it stands, then as
    // "a.pdf" beside the program.
    const QString bare = QFileInfo(name).fileName();
    // As named (a bare name in the current folder), then the manual the
    // build puts beside the program, the one an installation puts in the
    // prefix's share/doc/brivanto, then the shared documents folder.
    const QDir program(QCoreApplication::applicationDirPath());
    const QString candidates[] = {
        name,
        program.filePath(bare),
        program.filePath(QStringLiteral("../share/doc/brivanto/") + bare),
        GetShellFolderPath(TShellFolder::CommonDocuments) + QStringLiteral("/Brivanto Pumpversuche/") + bare,
    };
    // The first hit wins, so the order of the candidates is their priority. A folder of the same
    // name does not count.
    for (const QString &c : candidates)
        if (QFileInfo(c).isFile()) {
            // Made absolute so that a later change of the current folder does not matter; cleaning
            // turns "/opt/bin/../share" into "/opt/share".
            ManualPath = QDir::cleanPath(QFileInfo(c).absoluteFilePath());
            break;
        }
    ShowManual->setVisible(true);
    ShowManual->setEnabled(!ManualPath.isEmpty());
}

void TFormMain::ShowManualExecute()
{
    if (ManualPath.isEmpty())
        return;
    if (!OpenDocument(ManualPath, QStringLiteral("application/pdf")))
        ui().ShowMessage(tr("No program to show PDF files was found. The manual is the file\n%1")
                             .arg(QDir::toNativeSeparators(ManualPath)),
                         mtError);
}

void TFormMain::ShowHelpTopic(int context)
{
    // Only direct children are searched, and a help window found there is used again for the new
    // topic.
    auto *help = findChild<THelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) {
        help = new THelpWindow(this);
        help->setWindowFlag(Qt::Window);
    }
    // The topic is loaded before the window is shown, so an unknown one brings up the message
    // without opening an empty window.
    if (!help->ShowTopic(context)) {
        ui().ShowMessage(tr("The help has no topic %1.").arg(context), mtError);
        return;
    }
    help->show();
    help->raise();
}

void TFormMain::Content1Click() { ShowHelpTopic(1020); }

void TFormMain::Tutorial1Click() { ShowHelpTopic(1520); }

void TFormMain::About1Click()
{
    TFormAbout about(this);
    about.exec();
}

void TFormMain::ContactTechSupportExecute() { About1Click(); }

void TFormMain::WebupdateExecute()
{
    TUpdateDialog dialog(this);
    dialog.exec();
}

void TFormMain::DesktopSharingExecute()
{
    // Copied from the preferences at each start, so changed settings apply without a new session.
    DesktopSharingSession1->PhoneNumber = Preferences().Phone;
    DesktopSharingSession1->AppPath = Preferences().AppName;
    // An empty path is no file either, so an unset program also ends in the message.
    if (QFileInfo(DesktopSharingSession1->AppPath).isFile())
        DesktopSharingSession1->Execute(this);
    else
        ui().ShowMessage(tr("Desktop Sharing application not found!"), mtError);
}

} // namespace brv
