// The desktop-sharing launcher: its instruction text, the missing client,
// and the client started directly from the link.
#include "ui/services/desktop_sharing.h"

#include "ui/main_window/main_window_fixture.h"
#include "foundation/settings/settings.h"
#include "support/scripted_ui_service.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

using namespace brv;

namespace {

class DesktopSharingTest : public MainWindowFixture {
protected:
    // Declared before the guard, which takes a reference to it. Members are destroyed in reverse
    // order, so the guard ends while the service still exists.
    ScriptedUiService ui;
    ScopedUiService guard{ui};
};

TEST_F(DesktopSharingTest, AMissingClientIsReportedAndNothingOpens)
{
    Preferences().AppName = dir.filePath(QStringLiteral("no-such-client"));
    bool shown = false;
    // Replaces the showing of the window, so the test neither blocks nor needs a user; the flag
    // would turn true if the launcher got past the missing client.
    window->DesktopSharingSession1->RunWindow = [&](TFormInfo &) { shown = true; };
    window->DesktopSharing->trigger();
    EXPECT_FALSE(shown);
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_EQ(ui.requests()[0].text, QStringLiteral("Desktop Sharing application not found!"));
    EXPECT_EQ(ui.requests()[0].type, mtError);
    // The default names no product and is no file here.
    EXPECT_EQ(TPreferences{}.AppName, QStringLiteral("remote_support_client"));
}

TEST_F(DesktopSharingTest, TheWindowShowsThePhoneNumberAndStartsTheClientWithoutAShell)
{
    // A bare name is the file in the current folder.
    const QString client = dir.filePath(QStringLiteral("client; rm -rf x"));
    // An empty file is enough: the client only has to exist, as Launch is replaced below and
    // nothing is run.
    QFile f(client);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The current folder belongs to the whole process, so it is remembered here and put back after
    // the trigger, before the checks.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Preferences().AppName = QStringLiteral("client; rm -rf x");
    Preferences().Phone = QStringLiteral("+49 30 1234<5>");
    QStringList launched;
    QString text, title;
    window->DesktopSharingSession1->RunWindow = [&](TFormInfo &w) {
        text = w.AdvPanel->text();
        title = w.windowTitle();
        // Records the program instead of starting it; returning true reports a successful start,
        // so no error message is due.
        w.Launch = [&](const QString &program) {
            launched << program;
            return true;
        };
        // Three anchors are clicked but one launch is expected: an unknown anchor starts nothing,
        // StartApp starts the client and leaves the window unaccepted, and Close accepts it.
        w.AdvPanelAnchorClick(QStringLiteral("other"));
        w.AdvPanelAnchorClick(QStringLiteral("StartApp"));
        EXPECT_FALSE(w.result() == QDialog::Accepted);
        w.AdvPanelAnchorClick(QStringLiteral("Close"));
        EXPECT_EQ(w.result(), QDialog::Accepted);
    };
    window->DesktopSharing->trigger();
    QDir::setCurrent(cwd);
    EXPECT_TRUE(ui.requests().empty());
    EXPECT_EQ(title, QStringLiteral("Desktop-Sharing starten"));
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Online Desktop Sharing</b><br><br>Mit dieser Funktion")));
    EXPECT_TRUE(text.contains(QStringLiteral("Wählen Sie die folgende Telefonnummer:<br><b>+49 30 1234&lt;5&gt;</b>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"Close\">Fenster schließen</a>")));
    ASSERT_EQ(launched.size(), 1);
    // The bare name has become the absolute path, with its semicolon and spaces intact as part of
    // one program name.
    EXPECT_EQ(launched[0], QFileInfo(client).absoluteFilePath());
}

TEST(DesktopSharingText, AnEmptyPhoneGivesAnEmptyBoldLine)
{
    EXPECT_TRUE(TDesktopSharingSession::InstructionText(QString()).contains(
        QStringLiteral("Telefonnummer:<br><b></b><br>um den technischen Support")));
}

TEST(DesktopSharingLaunch, AClientThatCannotStartIsReported)
{
    ScriptedUiService ui;
    ScopedUiService guard{ui};
    TFormInfo w;
    // Launch keeps the form's own behaviour here, so a real start is tried and fails; the one
    // message must name the path.
    w.LauncherFileName = QStringLiteral("/no/such/program");
    w.AdvPanelAnchorClick(QStringLiteral("StartApp"));
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_TRUE(ui.requests()[0].text.contains(QStringLiteral("/no/such/program")));
}

} // namespace
