// The main window's project commands: new, open, save, save as, close, the
// question before unsaved changes are lost, backups, the notice before an
// older file is overwritten, a second copy of the program for a second
// project, and automatic saving.
#include "ui/main_window/main_window.h"

#include "model/project.h"
#include "foundation/settings/settings.h"
#include "platform/gui/ui_service_qt.h"
#include "platform/ui_service.h"
#include "ui/dialogs/file_convert_dlg.h"
#include "ui/services/history_list.h"
#include "ui/services/instance_bus.h"
#include "ui/pages/report_page.h"
#include "ui/pages/welcome_page.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>

namespace brv {

namespace {

FileDialogOptions projectFileDialog(const QString &fileName)
{
    FileDialogOptions options;
    options.filter = QCoreApplication::translate("TFormMain", "Brivanto File|*.BRV");
    options.defaultExt = QStringLiteral("BRV");
    options.fileName = fileName;
    options.initialDir = fileName.isEmpty() ? Preferences().WorkDir : QFileInfo(fileName).absolutePath();
    return options;
}

QString errorText(const std::exception &e) { return QString::fromUtf8(e.what()); }

} // namespace

void TFormMain::installDefaultHooks()
{
    // A second project opens in a second copy of this program, started
    // directly (no shell) and not waited for.
    StartNewInstance = [](const QString &argument) {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {argument});
    };
    RunFileConvertDlg = [this](bool &dontShowAgain) {
        TFileConvertDlg dialog(this);
        const bool ok = dialog.exec() == QDialog::Accepted;
        dontShowAgain = dialog.DontShowAgain();
        return ok;
    };
}

void TFormMain::freeProject()
{
    // The report's tree and the page it shows point into the project.
    if (ReportPage)
        ReportPage->SetProject(nullptr);
    DetachSiteMap();
    Project.reset();
}

TTest *TFormMain::ActiveTest() const { return Project ? Project->ActiveTest() : nullptr; }

double TFormMain::FitZoomRatio(const QSizeF &client, const QSizeF &map, double current)
{
    // A plan without extent (a width or height of 0 from the file) keeps
    // the zoom it had.
    if (!(map.width() > 0) || !(map.height() > 0) || client.isEmpty())
        return current;
    return std::min(client.width() / map.width(), client.height() / map.height());
}

void TFormMain::ResetToNewProject()
{
    freeProject();
    ListViewTests->clear();
    Project = std::make_unique<TProject>();
    {
        // Switched by the program: no page-leave checks, no page refresh.
        const QSignalBlocker blocker(PageControlMain);
        PageControlMain->setCurrentWidget(TabSheetPT);
    }
    ShowOpenedProject();
    IsChanged = false;
    Filename.clear();
    setProjectCaption(QString());
    CentralStack->setCurrentWidget(PageControlMain);
    PanelNav->show();
    UpdateCommandStates();
    // The menu and tool bar come once the window has settled in its new state.
    QMetaObject::invokeMethod(this, &TFormMain::WMLeaveWelcomePage, Qt::QueuedConnection);
}

void TFormMain::Open(const QString &fileName)
{
    ResetToNewProject();
    // The file is read into a project of its own, emptied first, whose
    // first test (if any) becomes the active one.
    QString error;
    std::unique_ptr<TProject> opened = TProject::OpenFile(fileName, error);
    if (!opened) {
        if (error.isEmpty()) {
            // Refused header: the reader has said why; a new project stays.
            ResetToNewProject();
            return;
        }
        ui().ShowMessage(error, mtError);
        freeProject();
        IsChanged = false;
        FileCloseExecute();
        return;
    }
    Project = std::move(opened);
    ShowOpenedProject();
    Filename = QFileInfo(fileName).absoluteFilePath();
    setProjectCaption(Filename);
    fZoomRatio = FitZoomRatio(TabSheetSiteplan->size(), QSizeF(Project->MapWidth(), Project->MapHeight()), fZoomRatio);
    AddRecentFile(Filename);
    UpdateCommandStates();
    IsChanged = false;
    // Said over the project it concerns, not over the empty window that
    // stood while the file was read.
    if (!Project->MapImageProblem().isEmpty())
        ui().ShowMessage(Project->MapImageProblem(), mtWarning);
}

void TFormMain::openInNewInstance(const QString &argument)
{
    if (StartNewInstance)
        StartNewInstance(argument);
}

void TFormMain::FileNewExecute()
{
    if (Project)
        openInNewInstance(QStringLiteral("-New"));
    else
        ResetToNewProject();
}

void TFormMain::FileOpenExecute()
{
    if (const auto choice = ui().OpenFileName(projectFileDialog(QString())))
        FileOpenAccept(choice->path);
}

void TFormMain::FileOpenAccept(const QString &fileName)
{
    HistoryList1->addFilename(fileName, QString());
    HistoryList1->saveToRegistry();
    if (Project)
        openInNewInstance(fileName);
    else
        Open(fileName);
}

void TFormMain::HistoryList1Click(const QString &fileName)
{
    if (Project)
        openInNewInstance(fileName);
    else
        Open(fileName);
}

void TFormMain::FileSaveExecute()
{
    if (!Project)
        return;
    CommitCellEditors();
    if (Filename.isEmpty() || !confirmOldFormatSave()) {
        FileSaveAsExecute();
        return;
    }
    saveSteps();
}

void TFormMain::FileSaveAsExecute()
{
    if (!Project)
        return;
    CommitCellEditors();
    if (const auto choice = ui().SaveFileName(projectFileDialog(Filename)))
        FileSaveAsAccept(choice->path);
}

void TFormMain::FileSaveAsAccept(const QString &fileName)
{
    if (!Project)
        return;
    Filename = QFileInfo(fileName).absoluteFilePath();
    setProjectCaption(Filename);
    // Saving under a new name keeps the old file: no notice (the save
    // itself clears the older-format flag).
    saveSteps();
}

void TFormMain::saveSteps()
{
    try {
        // With backups on, the previous file is kept as a copy under ".BAK";
        // the project file itself is replaced only by a complete new one.
        Project->SaveToFile(Filename, Preferences().CreateBackup);
    } catch (const std::exception &e) {
        ui().ShowMessage(errorText(e), mtError);
        return;
    }
    // Only a file that exists enters the history, so this follows the write.
    HistoryList1->addFilename(Filename, QString());
    HistoryList1->saveToRegistry();
    AddRecentFile(Filename);
    IsChanged = false;
}

bool TFormMain::confirmOldFormatSave()
{
    if (!Project->WasOldFileFormat() || !Preferences().MsgOnOldFiles)
        return true;
    bool dontShowAgain = false;
    const bool ok = RunFileConvertDlg ? RunFileConvertDlg(dontShowAgain) : true;
    if (dontShowAgain) {
        Preferences().MsgOnOldFiles = false;
        try {
            SaveMsgOnOldFiles();
        } catch (const std::exception &) {
            // The choice lasts for this run.
        }
    }
    return ok;
}

bool TFormMain::QuerySaveChanges()
{
    // A value still in a cell's editor is a change too.
    if (Project)
        CommitCellEditors();
    if (!Project || !IsChanged)
        return true;
    const QString name = Filename.isEmpty() ? NoNameText() : QFileInfo(Filename).completeBaseName();
    TModalResult answer = mrNone;
    do {
        answer = ui().AskYesNoCancel(tr("The file <%1> has been modified. Save changes?").arg(name));
        if (answer == mrYes) {
            if (!Filename.isEmpty())
                FileSaveExecute();
            else
                FileSaveAsExecute();
        }
    } while (answer == mrYes && IsChanged);
    return answer != mrCancel;
}

void TFormMain::FileCloseExecute()
{
    if (QuerySaveChanges()) {
        freeProject();
        ListViewTests->clear();
        CentralStack->setCurrentWidget(PanelWelcome);
        PanelNav->hide();
        IBarAnalysis->hide();
        menuBar()->hide();
        MainToolbar->hide();
        IsChanged = false;
        setWindowTitle(WelcomeCaption());
    }
    UpdateCommandStates();
}

void TFormMain::AddRecentFile(const QString &fileName)
{
    // Another copy may have changed the list since it was shown.
    FFileInfolist.CreateFromRegistry();
    FFileInfolist.AddFile(fileName, Project ? Project->Name() : QString());
    FFileInfolist.WriteToRegistry();
    FillRecentProjectsList();
    m_bus->Broadcast(TInstanceBus::Message::FilesChanged);
}

void TFormMain::AutoSaveTimerTimer()
{
    if (!Preferences().AutoSave || !Project)
        return;
    ++fTimerDelay;
    autoSaveIfDue();
}

void TFormMain::autoSaveIfDue()
{
    if (!Preferences().AutoSave || !Project || fTimerDelay < Preferences().AutoSaveTimer)
        return;
    // While the fit works on the test the project is not written; the count
    // stays, so the first tick after the fit saves. The same while a wait
    // runs (a background being drawn): the tick came through the wait's own
    // loop, while a project is read into the empty one or a background is
    // half loaded.
    if (FitRunning || m_autoSaving || WaitRunning())
        return;
    // Nor while a dialog may be editing the project; but the save comes as
    // soon as the dialog has closed, not a whole interval later.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (!m_autoSaveWatch)
            m_autoSaveWatch = WatchUntilHidden(modal, [window = QPointer<TFormMain>(this)] {
                if (window)
                    window->autoSaveIfDue();
            });
        return;
    }
    fTimerDelay = 0;
    // A named project that nothing has changed is not written again: with
    // backups on, the save would replace the previous version in the .BAK
    // by a copy of the current file. A value still in a cell editor is a
    // change like any other.
    CommitCellEditors();
    if (!Filename.isEmpty() && !IsChanged)
        return;
    m_autoSaving = true;
    if (!Filename.isEmpty()) {
        FileSaveExecute();
    } else if (ui().MessageBox(tr("It is time to save your work to a file. Do you want to do this now?"), QString(),
                               mtInformation, mbYesNo)
               == mrYes) {
        FileSaveAsExecute();
    }
    m_autoSaving = false;
}

void TFormMain::CommitCellEditors()
{
    // The editor of a cell being typed into is the focus child of its view
    // (cell widgets such as link rows never take the focus); committing it
    // is what Enter would do.
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
        const QModelIndex index = view->currentIndex();
        QWidget *editor = index.isValid() ? view->indexWidget(index) : nullptr;
        QWidget *focus = view->focusWidget();
        if (!editor || !focus || (focus != editor && !editor->isAncestorOf(focus)))
            continue;
        QAbstractItemDelegate *delegate = view->itemDelegateForIndex(index);
        if (!delegate)
            continue;
        const QPointer<QWidget> alive(editor);
        emit delegate->commitData(editor);
        if (alive)
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace brv
