#pragma once
// The machinery behind the per-subsystem registries of dialog runners
// (ModelDialogs, SolutionDialogs, ChartDialogs, ReportDialogs). A registry is
// a plain struct of std::function members, one per dialog that core code
// opens; core calls the member and treats an empty one as "the user
// cancelled". The user interface fills each struct once at start-up; tests
// install their own for the lifetime of a DialogsGuard. User-interface
// thread only.
#include <utility>

namespace brv {

/// The one installed instance of a registry struct (all members empty until
/// something installs them).
template <typename Dialogs> Dialogs &InstalledDialogs()
{
    static Dialogs dialogs;
    return dialogs;
}

/// Replaces the installed registry; returns the one installed before.
template <typename Dialogs> Dialogs InstallDialogs(Dialogs dialogs)
{
    return std::exchange(InstalledDialogs<Dialogs>(), std::move(dialogs));
}

/// Installs a registry (by default an empty one, so that no dialog of the
/// program opens in a test) and restores the previous one on destruction.
/// dialogs() gives the installed set, so a test can set one runner at a time.
template <typename Dialogs> class DialogsGuard {
public:
    explicit DialogsGuard(Dialogs dialogs = {}) : m_previous(InstallDialogs(std::move(dialogs))) {}
    ~DialogsGuard() { InstallDialogs(std::move(m_previous)); }
    DialogsGuard(const DialogsGuard &) = delete;
    DialogsGuard &operator=(const DialogsGuard &) = delete;

    Dialogs &dialogs() { return InstalledDialogs<Dialogs>(); }
    Dialogs *operator->() { return &dialogs(); }

private:
    Dialogs m_previous;
};

} // namespace brv
