#pragma once
// The desktop-sharing launcher: a short instruction with the support
// telephone number and a link that starts the outside remote-support
// client. The program only starts the client (directly, never through a
// shell) and does not talk to it. Its texts are fixed German texts.
#include <QDialog>
#include <QObject>

#include <functional>

class QLabel;

namespace brv {

class TFormInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormInfo(QWidget *parent = nullptr);

    QLabel *AdvPanel = nullptr;
    /// The client the "StartApp" link starts.
    QString LauncherFileName;
    /// Starts the program; false when it could not be started. Tests
    /// replace it.
    std::function<bool(const QString &program)> Launch;
    void AdvPanelAnchorClick(const QString &anchor);
};

class TDesktopSharingSession : public QObject {
    Q_OBJECT
public:
    explicit TDesktopSharingSession(QObject *parent = nullptr) : QObject(parent) {}

    QString PhoneNumber;
    QString AppPath;

    /// The instruction window's text for the telephone number.
    static QString InstructionText(const QString &phone);
    /// Shows the instruction window modally, owned by Owner.
    virtual void Execute(QWidget *Owner);
    /// Runs the filled window; tests replace it. By default exec().
    std::function<void(TFormInfo &window)> RunWindow;
};

} // namespace brv
