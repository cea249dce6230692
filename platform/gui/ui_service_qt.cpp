#include "platform/gui/ui_service_qt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>

#include <functional>
#include <memory>

namespace brv {

namespace {

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons buttonsOf(TMsgDlgButtons buttons)
{
    switch (buttons) {
    case mbOKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case mbYesNo: return QMessageBox::Yes | QMessageBox::No;
    case mbYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

} // namespace

TModalResult QtUiService::MessageBox(const QString &text, const QString &caption, TMsgDlgType type,
                                     TMsgDlgButtons buttons)
{
    QMessageBox box(iconOf(type), caption.isEmpty() ? DefaultMessageCaption(type) : caption, text,
                    buttonsOf(buttons), m_parent);
    if (buttons == mbYesNo)
        box.setEscapeButton(QMessageBox::No);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return CancelResult(buttons);
    }
}

std::optional<QString> QtUiService::InputBox(const QString &caption, const QString &prompt,
                                             const QString &defaultText)
{
    QInputDialog dlg(m_parent);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    dlg.setTextValue(defaultText);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

QStringList toQtNameFilters(const QString &filter)
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        QString description = parts.at(i).trimmed();
        description.remove(trailingPatterns);
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

QString suffixForFilter(const QString &qtFilter, const QString &fallback)
{
    static const QRegularExpression single(QStringLiteral("^[^(]*\\(\\*\\.(\\w+)\\)$"));
    const QRegularExpressionMatch m = single.match(qtFilter.trimmed());
    return m.hasMatch() ? m.captured(1) : fallback;
}

namespace {

// A name typed without extension takes the one of the filter chosen when the
// dialog is accepted (a bitmap filter and a shapefile filter in one dialog);
// the default extension stands only for filters without one of their own.
class SuffixFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    bool followFilterSuffix = false;
    QString fallbackSuffix;

    void accept() override
    {
        if (followFilterSuffix)
            setDefaultSuffix(suffixForFilter(selectedNameFilter(), fallbackSuffix));
        QFileDialog::accept();
    }
};

} // namespace

std::optional<FileChoice> QtUiService::runFileDialog(const FileDialogOptions &options, bool save)
{
    SuffixFileDialog dlg(m_parent, options.caption, options.initialDir);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = toQtNameFilters(options.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        const int index = options.filterIndex >= 1 && options.filterIndex <= filters.size() ? options.filterIndex : 1;
        dlg.selectNameFilter(filters.at(index - 1));
    }
    if (!options.defaultExt.isEmpty())
        dlg.setDefaultSuffix(options.defaultExt);
    dlg.followFilterSuffix = save && !filters.isEmpty() && !options.defaultExt.isEmpty();
    dlg.fallbackSuffix = options.defaultExt;
    if (!options.fileName.isEmpty())
        dlg.selectFile(options.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    FileChoice choice;
    choice.path = dlg.selectedFiles().first();
    const int selected = filters.indexOf(dlg.selectedNameFilter());
    choice.filterIndex = selected >= 0 ? selected + 1 : 1;
    return choice;
}

std::optional<FileChoice> QtUiService::OpenFileName(const FileDialogOptions &options)
{
    return runFileDialog(options, false);
}

std::optional<FileChoice> QtUiService::SaveFileName(const FileDialogOptions &options)
{
    return runFileDialog(options, true);
}

namespace {

// Calls back once the watched widget hides or goes.
class HideWatch : public QObject {
public:
    HideWatch(QWidget *watched, std::function<void()> hidden) : QObject(watched), m_hidden(std::move(hidden))
    {
        watched->installEventFilter(this);
    }
    ~HideWatch() override
    {
        if (m_hidden)
            QMetaObject::invokeMethod(qApp, m_hidden, Qt::QueuedConnection);
    }
    HideWatch(const HideWatch &) = delete;
    HideWatch &operator=(const HideWatch &) = delete;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            deleteLater();
        return false;
    }

private:
    std::function<void()> m_hidden;
};

// Closes the window through the event loop, as a close at any other time
// does, once no modal box (the one telling why the wait stopped) stands
// in front of it.
void closeWhenFree(const QPointer<QWidget> &window)
{
    QMetaObject::invokeMethod(
        window,
        [window] {
            if (!window)
                return;
            if (QWidget *modal = QApplication::activeModalWidget())
                WatchUntilHidden(modal, [window] { closeWhenFree(window); });
            else
                window->close();
        },
        Qt::QueuedConnection);
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
    }
}

// The box of a wait is as modal as a message box, but it keeps the
// modality itself, in a filter of the application's events: a modal box of
// Qt's would make the window system's close request of the window behind it
// vanish, and a user who closes the program while a background is drawn
// means to stop the drawing and leave.
class QtWaitProgress : public QObject, public WaitProgress {
public:
    QtWaitProgress(const QString &text, QWidget *parent)
        : m_text(text), m_parent(parent), m_window(parent ? parent->window() : nullptr)
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }
    ~QtWaitProgress() override
    {
        qApp->removeEventFilter(this);
        delete m_dialog.data();
        if (m_closeWanted && m_window)
            closeWhenFree(m_window);
    }

    bool StillWanted() override
    {
        if (m_closeWanted)
            return false;
        // A short wait shows nothing; until the box is up, the window paints
        // and its timers run, but what the user does waits, so that nothing
        // acts on the half-done work.
        if (m_clock.elapsed() < QtUiService::WaitDialogAfterMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return !m_closeWanted;
        }
        if (!m_dialog) {
            m_dialog = new QProgressDialog(m_text, QCoreApplication::translate("UiService", "Cancel"), 0, 0, m_parent);
            m_dialog->setWindowTitle(QCoreApplication::translate("UiService", "Please wait"));
            m_dialog->setMinimumDuration(0);
            m_dialog->setAutoClose(false);
            m_dialog->setAutoReset(false);
            m_dialog->show();
            m_dialog->activateWindow();
        }
        // Of the user's input, only the box's own is taken (eventFilter).
        QCoreApplication::processEvents();
        return m_dialog && !m_dialog->wasCanceled() && !m_closeWanted;
    }

    bool ClosingWindow() const override { return m_closeWanted; }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            auto *window = qobject_cast<QWidget *>(receiver);
            if (!window || !window->isWindow() || window == m_dialog.data())
                return false;
            // The window waits for the work: it closes once the wait is
            // over, and the wait is over now. Any other window stays, as
            // with a modal box.
            if (window == m_window)
                m_closeWanted = true;
            event->ignore();
            return true;
        }
        return isUserInput(event->type()) && !withinBox(receiver);
    }

private:
    bool withinBox(QObject *receiver) const
    {
        if (!m_dialog)
            return false;
        if (auto *widget = qobject_cast<QWidget *>(receiver))
            return widget->window() == m_dialog;
        return receiver == m_dialog->windowHandle();
    }

    QString m_text;
    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_window; // the window the work is for
    QElapsedTimer m_clock;
    QPointer<QProgressDialog> m_dialog; // its parent window may go first
    bool m_closeWanted = false;
};

} // namespace

QObject *WatchUntilHidden(QWidget *watched, std::function<void()> hidden)
{
    return new HideWatch(watched, std::move(hidden));
}

std::unique_ptr<WaitProgress> QtUiService::StartWait(const QString &text)
{
    return std::make_unique<QtWaitProgress>(text, m_parent ? m_parent.data() : QApplication::activeWindow());
}

QtUiService &InstallQtUiService(QWidget *parent)
{
    static QtUiService service;
    service.setParentWidget(parent);
    InstallUiService(&service);
    return service;
}

} // namespace brv
