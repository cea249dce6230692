/*
 * Routes questions for the user through one process-wide pointer: ui() returns the service that
 * InstallUiService put there, or a static fallback while the pointer is null. The fallback takes
 * its message box answers from CancelResult and returns no value for text and file names.
 * Separately, a counter that follows the lifetimes of WaitProgress objects tells WaitRunning
 * whether a wait is on.
 */
#include "platform/ui_service.h"

#include <QCoreApplication>

namespace brv {

namespace {

// What a user who cancels everything would answer.
class CancellingUiService : public UiService {
public:
    TModalResult MessageBox(const QString &, const QString &, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        return CancelResult(buttons);
    }
    std::optional<QString> InputBox(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<FileChoice> OpenFileName(const FileDialogOptions &) override { return std::nullopt; }
    std::optional<FileChoice> SaveFileName(const FileDialogOptions &) override { return std::nullopt; }
};

CancellingUiService g_default;
UiService *g_installed = nullptr;
// A count instead of a flag lets waits overlap: with two alive, ending one leaves 1 and
// WaitRunning stays true.
int g_waits = 0; // user-interface thread only, like the waits

} // namespace

WaitProgress::WaitProgress() { ++g_waits; }

WaitProgress::~WaitProgress() { --g_waits; }

bool WaitRunning() { return g_waits > 0; }

std::unique_ptr<WaitProgress> UiService::StartWait(const QString &)
{
    // The base constructor counts this object as well, so WaitRunning is true until the caller
    // drops it.
    class Unattended : public WaitProgress {
    public:
        bool StillWanted() override { return true; }
    };
    return std::make_unique<Unattended>();
}

UiService &ui() { return g_installed ? *g_installed : g_default; }

UiService *InstallUiService(UiService *service)
{
    // Null when the fallback was in use; installing that null again restores the fallback.
    UiService *previous = g_installed;
    g_installed = service;
    return previous;
}

QString DefaultMessageCaption(TMsgDlgType type)
{
    // Looked up when the box opens, so that a box follows a language
    // switched since the start.
    switch (type) {
    case mtWarning: return QCoreApplication::translate("UiService", "Warning");
    case mtError: return QCoreApplication::translate("UiService", "Error");
    case mtInformation: return QCoreApplication::translate("UiService", "Information");
    case mtConfirmation: return QCoreApplication::translate("UiService", "Confirm");
    default: return QString();
    }
}

TModalResult CancelResult(TMsgDlgButtons buttons)
{
    switch (buttons) {
    case mbOK: return mrOk;
    case mbYesNo: return mrNo;
    default: return mrCancel;
    }
}

} // namespace brv
