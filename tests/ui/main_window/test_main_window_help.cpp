// The Help menu: help pages at their topics, the manual, the About box, the
// version on the welcome page and the web site from the settings.
#include "ui/main_window/main_window_fixture.h"

#include "foundation/settings/settings.h"
#include "support/gui/dlg_test_support.h"
#include "support/scripted_ui_service.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/help_window.h"
#include "ui/services/version_info.h"
#include "ui/pages/welcome_page.h"

#include <QAction>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Drives the main window's help commands by triggering its actions and checks what opens: a help
// page, an external URL, a message or the About box. Nothing reaches the real desktop, because
// messages go to a scripted service and URLs to a recorder registered per scheme. Those handlers,
// the PATH variable, the preferences and the version record are shared by the whole process, so
// handlers, PATH and version record are put back at the end of the tests that change them.
class HelpTest : public MainWindowFixture {
protected:
    ScriptedUiService ui;
    // Declared after ui, so it is constructed when ui already exists and destroyed before it.
    ScopedUiService guard{ui};
};

// Stands in for the desktop as URL handler. Qt finds the slot by its name at run time, so the
// class needs Q_OBJECT, and the moc file included at the end of the file.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

TEST_F(HelpTest, TheMenuHasEveryHelpCommand)
{
    QStringList texts;
    // Separators are skipped, but the order still counts, since two string lists are equal only
    // with the same entries in the same order.
    for (QAction *a : window->Help1->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_EQ(texts, QStringList({"Content...", "Tutorial...", "Show Manual (PDF)", "Webupdate...",
                                  "Desktop-Sharing...", "Contact Technical Support...", "About..."}));
    EXPECT_EQ(window->PanelWelcome->LblVersion->text(), QStringLiteral("V. 6.2.0.0"));
}

TEST_F(HelpTest, ContentsAndTutorialOpenTheirPagesWithTheirPictures)
{
    const struct {
        // A pointer to member lets the table name the action without a window; it is bound to the
        // fixture's window when the loop triggers it.
        QAction *TFormMain::*action;
        const char *page;
        const char *title;
    } cases[] = {{&TFormMain::Content1, "qrc:/help/index.html", "Contents"},
                 {&TFormMain::Tutorial1, "qrc:/help/tutorial.html", "Tutorial"}};
    for (const auto &c : cases) {
        (window.get()->*c.action)->trigger();
        // The lookup works through ownership: the help window has to be a child of the main window
        // to be found here.
        auto *help = window->findChild<THelpWindow *>();
        ASSERT_TRUE(help);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->Browser->source(), QUrl(QString::fromLatin1(c.page)));
        EXPECT_EQ(help->Browser->documentTitle(), QString::fromLatin1(c.title));
        EXPECT_GT(help->Browser->toPlainText().size(), 1000);
    }
    // One window serves both topics.
    EXPECT_EQ(window->findChildren<THelpWindow *>().size(), 1);
    // A number that belongs to no topic gives an empty URL.
    EXPECT_TRUE(THelpWindow::TopicUrl(4711).isEmpty());
    // Every picture the tutorial shows is built in.
    QFile tutorial(QStringLiteral(":/help/tutorial.html"));
    ASSERT_TRUE(tutorial.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(tutorial.readAll());
    int pictures = 0;
    // The search text src=" is five characters long, so the path starts at at + 5. With a match at
    // 10 and the closing quote at 20, the path is the 20 - 10 - 5 = 5 characters from 15 on. The
    // next search starts one past the match, or it would find the same picture forever.
    for (qsizetype at = html.indexOf(QLatin1String("src=\"")); at >= 0;
         at = html.indexOf(QLatin1String("src=\""), at + 1)) {
        const qsizetype end = html.indexOf(QLatin1Char('"'), at + 5);
        const QString src = html.mid(at + 5, end - at - 5);
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + src)) << src.toStdString();
        ++pictures;
    }
    // Without a minimum, a page with no picture would pass, because the loop would check nothing.
    EXPECT_GE(pictures, 3);
}

TEST_F(HelpTest, TheManualBesideTheProgramOrNamedInTheSettingsEnablesItsCommand)
{
    // The build puts the manual beside the program.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("handbuch.pdf"));
    ASSERT_TRUE(QFile::exists(beside)) << beside.toStdString();
    EXPECT_TRUE(window->ShowManual->isEnabled());
    EXPECT_EQ(window->ManualPath, beside);

    // A full path in the settings wins.
    const QString own = dir.filePath(QStringLiteral("manual.pdf"));
    // An empty file is enough, as only its existence and path matter here.
    QFile f(own);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Preferences().ManualPDF = own;
    // The path is worked out by FindManual(), so it has to run again after the setting changes.
    window->FindManual();
    EXPECT_EQ(window->ManualPath, own);
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    window->ShowManual->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Stops the test before the index below could reach into an empty list.
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(own));

    // handbuch.pdf still lies beside the program, yet the command goes grey: a setting that names
    // a missing file does not fall back to it. The item stays visible.
    Preferences().ManualPDF = QStringLiteral("no-such-manual.pdf");
    window->FindManual();
    EXPECT_FALSE(window->ShowManual->isEnabled());
    EXPECT_TRUE(window->ShowManual->isVisible());
}

TEST_F(HelpTest, TheTutorialSaysWhereDraggingWorksAndEndsWithTheExamplesLastReading)
{
    QFile tutorial(QStringLiteral(":/help/tutorial.html"));
    ASSERT_TRUE(tutorial.open(QIODevice::ReadOnly));
    // Collapsing line breaks and runs of blanks lets the phrases below match wherever the HTML
    // source wraps them.
    const QString html = QString::fromUtf8(tutorial.readAll()).simplified();
    // The example project is written from this data set.
    QFile data(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/field/fetter-theis/drawdown.txt"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly | QIODevice::Text));
    QString last;
    while (!data.atEnd()) {
        const QString line = QString::fromUtf8(data.readLine()).trimmed();
        // Each data row overwrites the last one, so the first column of the final row remains.
        // Blank lines and those starting with # are passed over.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            last = line.section(QLatin1Char(' '), 0, 0);
    }
    EXPECT_TRUE(html.contains(QStringLiteral("from 180 s to %1 s").arg(last))) << last.toStdString();
    // Dragging matches only in the dimensionless view, and the paragraph on
    // matching by hand sends the reader there first.
    const qsizetype match = html.indexOf(QLatin1String("To match by hand"));
    ASSERT_GE(match, 0);
    const QString paragraph = html.mid(match, html.indexOf(QLatin1String("</p>"), match) - match);
    // The search runs on raw HTML, so the menu arrow is written as its entity.
    const qsizetype view = paragraph.indexOf(QLatin1String("Analysis &gt; Dimensionless"));
    const qsizetype drag = paragraph.indexOf(QLatin1String("drag with the left mouse button"));
    EXPECT_GE(view, 0);
    // Also fails when the drag phrase is missing, as indexOf then gives -1, which is below any
    // found position.
    EXPECT_GT(drag, view);
}

TEST_F(HelpTest, WithoutAPdfViewerTheManualCommandSaysSoAndNamesTheFile)
{
    ASSERT_TRUE(window->ShowManual->isEnabled());
    // A stand-in for the desktop's MIME database, first on the search path.
    const QByteArray path = qgetenv("PATH");
    const QString fake = dir.filePath(QStringLiteral("xdg-mime"));
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    // Prepended, so the script is found before an installed program of the same name.
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
    // An empty answer means no program is registered for PDF files and must bring the error; a
    // named one must bring no message.
    for (const char *answer : {"", "viewer.desktop"}) {
        QFile script(fake);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QByteArray("#!/bin/sh\necho ") + answer + "\n");
        script.close();
        // A newly written file is not executable, and the script could not be run without this.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ui.clear();
        window->ShowManual->trigger();
        if (*answer) {
            EXPECT_TRUE(ui.messages().isEmpty());
        } else {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_TRUE(ui.messages()[0].contains(QStringLiteral("No program to show PDF files")));
            EXPECT_TRUE(ui.messages()[0].contains(window->ManualPath));
            EXPECT_EQ(ui.requests()[0].type, mtError);
        }
    }
    qputenv("PATH", path);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The recorder is not cleared between the rounds, so this counts both triggers together.
    EXPECT_EQ(recorder.urls.size(), 2);
}

TEST_F(HelpTest, AboutAndContactTechnicalSupportShowTheSameBox)
{
    for (QAction *a : {window->About1, window->ContactTechSupport}) {
        QString product, version;
        QSize size;
        // Set up before the trigger, which shows the box. The values are copied out for the checks
        // after it, and the click comes last, once everything has been read.
        test::WhenModal<TFormAbout>([&](TFormAbout *box) {
            product = box->LblProduct->text();
            version = box->LblVersion->text();
            size = box->size();
            EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
        });
        a->trigger();
        EXPECT_EQ(product, QStringLiteral("Brivanto"));
        EXPECT_EQ(version, QStringLiteral("V. 6.2.0.0"));
        EXPECT_EQ(size, QSize(342, 216));
    }
}

TEST_F(HelpTest, AnUnreadVersionRecordLeavesTheWelcomeLabelEmptyAndTheAboutBoxShowsTheShortVersion)
{
    ReadVersionInfo(QString());
    // A second window is built because it has to be created after the version record was emptied.
    TFormMain other;
    EXPECT_EQ(other.PanelWelcome->LblVersion->text(), QString());
    TFormAbout box;
    EXPECT_EQ(box.LblVersion->text(), QStringLiteral("V. 6.2"));
    // Reads the record again, since other tests expect the full version number.
    ReadVersionInfo();
}

TEST_F(HelpTest, TheWebSiteComesFromTheSettingsAndOnlyWebAddressesOpen)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    // A file address that slipped through would be recorded and counted here instead of being
    // opened.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    Preferences().WebSite = QStringLiteral("https://www.example.org/brivanto");
    window->PanelWelcome->BtnVisitWebsite->click();
    Preferences().WebSite = QStringLiteral("file:///etc/passwd");
    window->PanelWelcome->BtnVisitWebsite->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // value(1) gives an empty URL when there is no second entry, so the failure text can be built
    // for a list of any length.
    ASSERT_EQ(recorder.urls.size(), 1) << recorder.urls.value(1).toString().toStdString();
    EXPECT_EQ(recorder.urls[0], QUrl(QStringLiteral("https://www.example.org/brivanto")));
}

} // namespace

#include "test_main_window_help.moc"
