#pragma once
// The questions that code below the user interface asks the user: message
// boxes, text input, file names. Core code calls ui(); the program installs
// the real implementation at start-up (InstallQtUiService, ui_service_qt.h),
// tests install a ScriptedUiService (tests/support/). Without an installed service every
// question is answered as if the user had cancelled it.
//
// File filters are written as pairs separated by "|": description, then the
// patterns separated by ";", e.g.
//   "Text files (*.txt)|*.txt|All files (*.*)|*.*"
// Filter indices count from 1.
#include <QString>

#include <memory>
#include <optional>

namespace brv {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The button sets a message box offers.
enum TMsgDlgButtons { mbOK, mbOKCancel, mbYesNo, mbYesNoCancel };

// Results of message boxes and modal dialogs.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

struct FileDialogOptions {
    QString caption;
    QString filter;       // "description|patterns|description|patterns..."
    int filterIndex = 1;  // the filter selected at first
    QString initialDir;
    QString fileName;     // the name proposed (mostly for saving)
    QString defaultExt;   // without the dot; added when the chosen name has none
};

struct FileChoice {
    QString path;
    int filterIndex = 1; // the filter the user had selected
    bool operator==(const FileChoice &) const = default;
};

/// Work that the user waits for while the user-interface thread waits
/// for it (a helper program converting a background). The waiting code
/// calls StillWanted every few hundredths of a second until the work ends
/// or it answers false, and then lets the object go.
class WaitProgress {
public:
    WaitProgress();
    virtual ~WaitProgress();
    WaitProgress(const WaitProgress &) = delete;
    WaitProgress &operator=(const WaitProgress &) = delete;
    /// Keeps the program responsive while the work goes on; false once the
    /// user has asked to stop it.
    virtual bool StillWanted() = 0;
    /// The wait was given up because the user closed the window that the
    /// work is for: that window closes once the wait is over, and the end of
    /// the work needs no word to the user.
    virtual bool ClosingWindow() const { return false; }
};

/// Whether a wait is going on (a WaitProgress lives). The events that
/// arrive meanwhile come through the wait's own loop, in the middle of the
/// work it waits for: what they start must not act on the half-done state.
bool WaitRunning();

class UiService {
public:
    virtual ~UiService() = default;

    /// The progress of a wait whose work text describes (the program shows
    /// it when the wait lasts). The default neither shows nor stops
    /// anything.
    virtual std::unique_ptr<WaitProgress> StartWait(const QString &text);

    // An empty caption shows the type's own caption ("Warning", "Error",
    // "Information", "Confirm"). Closing the box without a button gives
    // mrCancel, or mrNo for a Yes/No box, or mrOk for an OK box.
    virtual TModalResult MessageBox(const QString &text, const QString &caption, TMsgDlgType type,
                                    TMsgDlgButtons buttons) = 0;
    // The text the user confirmed, or nullopt when cancelled.
    virtual std::optional<QString> InputBox(const QString &caption, const QString &prompt,
                                            const QString &defaultText) = 0;
    // The chosen existing file, or nullopt when cancelled.
    virtual std::optional<FileChoice> OpenFileName(const FileDialogOptions &options) = 0;
    // The chosen target file (it may exist; the dialog asks before the caller
    // overwrites), or nullopt when cancelled.
    virtual std::optional<FileChoice> SaveFileName(const FileDialogOptions &options) = 0;

    // Shorthands.
    void ShowMessage(const QString &text, TMsgDlgType type = mtInformation, const QString &caption = QString())
    {
        MessageBox(text, caption, type, mbOK);
    }
    // mrYes, mrNo or mrCancel.
    TModalResult AskYesNoCancel(const QString &text, const QString &caption = QString())
    {
        return MessageBox(text, caption, mtConfirmation, mbYesNoCancel);
    }
    bool AskYesNo(const QString &text, const QString &caption = QString())
    {
        return MessageBox(text, caption, mtConfirmation, mbYesNo) == mrYes;
    }
};

// The installed service, or the cancelling default.
UiService &ui();
// Installs a service that stays owned by the caller (nullptr: back to the
// default); returns the one installed before. User-interface thread only.
UiService *InstallUiService(UiService *service);

// Installs a service for the lifetime of the guard (tests).
class ScopedUiService {
public:
    explicit ScopedUiService(UiService &service) : m_previous(InstallUiService(&service)) {}
    ~ScopedUiService() { InstallUiService(m_previous); }
    ScopedUiService(const ScopedUiService &) = delete;
    ScopedUiService &operator=(const ScopedUiService &) = delete;

private:
    UiService *m_previous;
};

// The caption a message box of this type shows when the caller gives none.
QString DefaultMessageCaption(TMsgDlgType type);
// The answer of a box closed without pressing a button.
TModalResult CancelResult(TMsgDlgButtons buttons);

} // namespace brv
