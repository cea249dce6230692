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

class QtWaitProgress : public WaitProgress {
public:
    QtWaitProgress(const QString &text, QWidget *parent) : m_text(text), m_parent(parent) { m_clock.start(); }
    ~QtWaitProgress() override { delete m_dialog.data(); }
    QtWaitProgress(const QtWaitProgress &) = delete;
    QtWaitProgress &operator=(const QtWaitProgress &) = delete;

    bool StillWanted() override
    {
        // A short wait shows nothing; until the box is up, the window paints
        // and its timers run, but what the user does waits, so that nothing
        // acts on the half-done work.
        if (m_clock.elapsed() < QtUiService::WaitDialogAfterMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        }
        if (!m_dialog) {
            m_dialog = new QProgressDialog(m_text, QCoreApplication::translate("UiService", "Cancel"), 0, 0, m_parent);
            m_dialog->setWindowTitle(QCoreApplication::translate("UiService", "Please wait"));
            // As modal as a message box: no window of the program acts
            // while the work it waits for is half done.
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->setAutoClose(false);
            m_dialog->setAutoReset(false);
            m_dialog->show();
        }
        // The box is modal: of the user's input, only its own button is
        // taken.
        QCoreApplication::processEvents();
        return m_dialog && !m_dialog->wasCanceled();
    }

private:
    QString m_text;
    QPointer<QWidget> m_parent;
    QElapsedTimer m_clock;
    QPointer<QProgressDialog> m_dialog; // its parent window may go first
};

} // namespace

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
