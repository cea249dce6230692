#pragma once
// The real user-interface service: Qt message boxes, input dialogs and file
// dialogs, modal to the main window.
#include "platform/ui_service.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace brv {

class QtUiService : public UiService {
public:
    // Boxes are modal to parent (nullptr: application-modal).
    explicit QtUiService(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    TModalResult MessageBox(const QString &text, const QString &caption, TMsgDlgType type,
                            TMsgDlgButtons buttons) override;
    std::optional<QString> InputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultText) override;
    std::optional<FileChoice> OpenFileName(const FileDialogOptions &options) override;
    std::optional<FileChoice> SaveFileName(const FileDialogOptions &options) override;
    // Keeps the event loop running while the work goes on; after
    // WaitDialogAfterMs a progress box says what is being waited for and
    // offers to stop it. Until the wait ends the user's input goes to the box
    // alone; a request to close the parent window stops the wait, and the
    // window is closed once it is over.
    std::unique_ptr<WaitProgress> StartWait(const QString &text) override;

    static constexpr int WaitDialogAfterMs = 400;

private:
    std::optional<FileChoice> runFileDialog(const FileDialogOptions &options, bool save);

    QPointer<QWidget> m_parent;
};

// Installs the one process-wide Qt service with the given parent window and
// returns it; calling it again only changes the parent.
QtUiService &InstallQtUiService(QWidget *parent = nullptr);

// Calls hidden through the event loop once watched (a modal box that
// something waits for) hides or goes; the watch is a child of watched.
QObject *WatchUntilHidden(QWidget *watched, std::function<void()> hidden);

// "Text files (*.txt)|*.txt|All|*.*" -> {"Text files (*.txt)", "All (*)"}:
// Qt's name filters, one per pair. The patterns replace any parenthesised
// pattern list at the end of the description, "*.*" becomes "*".
QStringList toQtNameFilters(const QString &filter);
// The extension a save dialog gives a name typed without one under the Qt
// name filter qtFilter: the filter's own when it names exactly one
// ("Shape (*.shp)" -> "shp"), else fallback.
QString suffixForFilter(const QString &qtFilter, const QString &fallback);

} // namespace brv
