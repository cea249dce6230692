// The interface languages: the German translation is complete for the texts
// of the main window, and switching the language while the program runs
// changes the open windows, with and without a project.
#include "ui/services/translation.h"

#include "ui/main_window/main_window_fixture.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "model/well.h"
#include "platform/settings_store.h"
#include "charts/cm_chart.h"
#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/field_test.h"
#include "solutions/method_catalogues.h"
#include "solutions/pumptest_methods.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/lugeon_page.h"
#include "ui/pages/test_page.h"
#include "ui/pages/welcome_page.h"
#include "ui/pages/wells_grid.h"

#include <QAction>
#include <QApplication>
#include <QCommandLinkButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// The string literals of every tr("...") call in a C++ source, adjacent
// literals joined, escapes resolved.
QStringList trLiterals(const QString &code)
{
    // A plain text scan, not a C++ parser: it looks for "tr(", collects the literals behind it and
    // keeps the result only if the argument ends there. Texts come back in source order, repeats
    // included.
    QStringList found;
    qsizetype at = 0;
    while ((at = code.indexOf(QLatin1String("tr("), at)) >= 0) {
        // A letter, digit or underscore before "tr(" means the end of a longer name: "attr(" is
        // skipped, while "QObject::tr(" and " tr(" count.
        const bool word = at > 0 && (code[at - 1].isLetterOrNumber() || code[at - 1] == QLatin1Char('_'));
        // Moves past the match before the continue below; otherwise the search would find the same
        // place forever.
        at += 3;
        if (word)
            continue;
        QString text;
        // Tells tr("") from a call without a literal, since the text is empty in both cases.
        bool any = false;
        qsizetype i = at;
        // Each turn reads one literal, so "Browse " "file" on two source lines becomes one text,
        // as the C++ compiler joins them.
        for (;;) {
            while (i < code.size() && code[i].isSpace())
                ++i;
            if (i >= code.size() || code[i] != QLatin1Char('"'))
                break;
            any = true;
            for (++i; i < code.size() && code[i] != QLatin1Char('"'); ++i) {
                // The character after a backslash is consumed here, so an escaped quote does not
                // end the literal.
                if (code[i] == QLatin1Char('\\') && i + 1 < code.size()) {
                    const QChar e = code[++i];
                    text += e == QLatin1Char('n') ? QChar('\n') : e == QLatin1Char('t') ? QChar('\t') : e;
                } else {
                    text += code[i];
                }
            }
            // Steps over the closing quote, so that the next turn can find a further literal.
            ++i;
        }
        while (i < code.size() && code[i].isSpace())
            ++i;
        // A bracket or comma must follow: tr("Open") and tr("%n wells", nullptr, 3) count, while a
        // call such as tr(name), or a literal followed by some other token, is left out.
        if (any && i < code.size() && (code[i] == QLatin1Char(')') || code[i] == QLatin1Char(',')))
            found << text;
    }
    return found;
}

// One entry of a Qt translation source file. The flag is separate from the text because an entry
// can hold a translation and still be marked as not finished.
struct TsMessage {
    QString context, source, translation;
    bool finished = false;
};

QList<TsMessage> readTs(const QString &path)
{
    QList<TsMessage> messages;
    QFile f(path);
    // An unreadable file gives an empty list, which the caller's check on the number of messages
    // turns into a failure.
    if (!f.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&f);
    // The name element comes before the messages of its context, so the last one read applies to
    // the messages that follow.
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            messages.append({context, {}, {}, false});
        else if (xml.name() == QLatin1String("source") && !messages.isEmpty())
            messages.last().source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && !messages.isEmpty()) {
            // Qt marks entries that are unfinished or no longer used with a type attribute; a
            // finished one has none. The attribute must be read before readElementText, which
            // moves the reader on to the end tag.
            messages.last().finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            messages.last().translation = xml.readElementText();
        }
    }
    return messages;
}

TEST(GermanTranslation, EveryTextOfTheMainWindowAndItsPagesIsTranslated)
{
    const QList<TsMessage> messages = readTs(QStringLiteral(":/translations/brivanto_de.ts"));
    // Stops here if the resource is missing or nearly empty, as the loop below would otherwise
    // pass without checking anything.
    ASSERT_GT(messages.size(), 400);
    // Holds source texts without their context, so a text translated in one context counts as
    // translated wherever it is used.
    QSet<QString> translated;
    for (const TsMessage &m : messages) {
        EXPECT_TRUE(m.finished && !m.translation.isEmpty())
            << m.context.toStdString() << ": " << m.source.toStdString();
        if (m.finished && !m.translation.isEmpty())
            translated.insert(m.source);
        // Place markers survive the translation.
        for (const char *marker : {"%1", "%2", "%3", "%s", "%d"})
            EXPECT_EQ(m.source.count(QLatin1String(marker)), m.translation.count(QLatin1String(marker)))
                << m.source.toStdString();
    }
    // Every text the main window's sources give tr() is in the file, and
    // every text of the model's dialogs (the logger wizard among them).
    const QDir root(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../.."));
    // Paths relative to the root keep the failure messages short. Subfolders are searched too, but
    // only .cpp files, so a tr() call in a header is not covered.
    QStringList files;
    for (const char *folder : {"ui", "model/gui"})
        for (QDirIterator it(root.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            files << root.relativeFilePath(it.next());
    ASSERT_FALSE(files.isEmpty());
    int literals = 0;
    for (const QString &name : files) {
        QFile f(root.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString &text : trLiterals(QString::fromUtf8(f.readAll()))) {
            ++literals;
            // Compares the unescaped literal with the unescaped XML text, so a difference in a
            // single space or line break is reported as a missing translation.
            EXPECT_TRUE(translated.contains(text)) << name.toStdString() << ": " << text.toStdString();
        }
    }
    // Guards the scan itself: if it stopped recognising tr() calls, the loop above would have
    // nothing to fail on.
    EXPECT_GT(literals, 400);
}

// Runs against a real main window. The language is state shared by the whole process, so these
// tests must put it back.
class LanguageSwitch : public MainWindowFixture {
protected:
    void TearDown() override
    {
        // English is restored while the window still exists and also after a failed assertion;
        // otherwise later tests in the same program would start in German.
        SwitchLanguage(QStringLiteral("en"));
        MainWindowFixture::TearDown();
    }
    QAction *languageAction(const char *code) const
    {
        // Found by the language code kept as the action's data, not by the visible text. An
        // unknown code gives null, so the first test asserts both actions before using them.
        for (QAction *a : window->Language1->actions())
            if (a->data().toString() == QLatin1String(code))
                return a;
        return nullptr;
    }
};

TEST_F(LanguageSwitch, WithoutAProjectTheMenusAndTheWelcomePageChangeAndTheChoiceIsKept)
{
    ASSERT_TRUE(languageAction("en"));
    ASSERT_TRUE(languageAction("de"));
    EXPECT_TRUE(languageAction("en")->isChecked());
    // Triggering the action takes the path of a user's click, including the storing of the choice
    // that is checked further down.
    languageAction("de")->trigger();
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("de"));
    EXPECT_TRUE(languageAction("de")->isChecked());
    EXPECT_EQ(window->File1->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(window->ToolsOptions->text(), QStringLiteral("&Optionen..."));
    EXPECT_EQ(window->PanelWelcome->BtnOpenOtherProject->description(),
              QStringLiteral("Eine Datei auf Ihrem Computer suchen"));
    EXPECT_EQ(window->TestPage->GBoxPumptest->title(), QStringLiteral("Slug-Test"));
    // This list is not held by an open widget, so it shows that texts fetched after the switch are
    // in the new language too.
    EXPECT_EQ(TWellsGrid::WellKindTexts(true).first(), QStringLiteral("Förderbrunnen"));
    // The names of the languages are not translated, so a user can find their own language in
    // whichever one is shown.
    EXPECT_EQ(languageAction("en")->text(), QStringLiteral("English"));
    // Kept in the settings store for the next start.
    EXPECT_EQ(Preferences().Language, QStringLiteral("de"));
    // Clears the value in memory, so that "de" can only come back from the settings store.
    Preferences().Language.clear();
    LoadPreferences();
    EXPECT_EQ(Preferences().Language, QStringLiteral("de"));

    // Switching back must find the English texts again from the German ones on screen.
    languageAction("en")->trigger();
    EXPECT_EQ(window->File1->title(), QStringLiteral("&File"));
    EXPECT_EQ(window->PanelWelcome->BtnOpenOtherProject->description(),
              QStringLiteral("Browse for a file on your computer"));
    EXPECT_EQ(TWellsGrid::WellKindTexts(true).first(), QStringLiteral("Pumping Well"));
}

TEST_F(LanguageSwitch, WithAProjectThePagesAndTasksChangeButNoDataAndNoModifiedFlag)
{
    window->FileNewExecute();
    ASSERT_TRUE(window->Project);
    // A well whose name happens to be a text of the program keeps it.
    window->Project->Wells->Items(0)->SetName(QStringLiteral("Pumping Well"));
    window->ShowActiveTestData();
    // Creating the project and renaming the well may have set the flag; it is cleared so that the
    // next check sees only the effect of the language switch.
    window->IsChanged = false;
    window->SelectLanguage(QStringLiteral("de"));
    EXPECT_FALSE(window->IsChanged);
    // "Pumping Well" has a German translation, Förderbrunnen, so a switch that retranslated data
    // along with captions would change this name.
    EXPECT_EQ(window->Project->Wells->Items(0)->Name(), QStringLiteral("Pumping Well"));
    EXPECT_EQ(window->TestPage->GBoxPumptest->title(), QStringLiteral("Pumpversuch"));
    // Only the end of the tab's text is compared, which leaves room for something in front of the
    // caption.
    EXPECT_TRUE(window->PageControlMain->tabText(0).endsWith(QStringLiteral("Pumpversuch")));
    // All five task items of the navigation panel, and its panel captions.
    QStringList tasks, panels;
    for (int i = 0; i < window->NavigatorTree->topLevelItemCount(); ++i)
        panels << window->NavigatorTree->topLevelItem(i)->text(0);
    // The tasks are the children of the fifth top-level item, "Weitere Aufgaben", and the position
    // is the same in both languages.
    QTreeWidgetItem *taskPanel = window->NavigatorTree->topLevelItem(4);
    for (int i = 0; i < taskPanel->childCount(); ++i)
        tasks << taskPanel->child(i)->text(0);
    EXPECT_EQ(panels,
              QStringList({"Brunnen", "Förderraten", "Wasserstandsmessungen", "Auswertungen", "Weitere Aufgaben"}));
    EXPECT_EQ(tasks, QStringList({"Brunnen aus Datei importieren...", "Pumpversuch anlegen", "Slug-Test anlegen",
                                  "WD-Test anlegen", "Technischen Support kontaktieren"}));
    // The well's item in the navigator keeps the well's name.
    EXPECT_EQ(window->NavigatorTree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Pumping Well"));
    window->SelectLanguage(QStringLiteral("en"));
    EXPECT_EQ(window->NavigatorTree->topLevelItem(4)->child(0)->text(0), QStringLiteral("Import wells..."));
    EXPECT_EQ(window->NavigatorTree->topLevelItem(4)->child(4)->text(0), QStringLiteral("Contact Technical Support"));
    EXPECT_TRUE(window->PageControlMain->tabText(0).endsWith(QStringLiteral("Pumping Test")));
    EXPECT_EQ(window->TestPage->GBoxPumptest->title(), QStringLiteral("Pumping Test"));
    // Covers the way back as well: neither switch may mark the project as modified, or the user
    // would be asked to save without having changed it.
    EXPECT_FALSE(window->IsChanged);
}

// Texts that a window composes or hands on in code, switched to German
// through the language menu: the Lugeon data page's labels, the test list's
// group of Lugeon tests without a test bore, the test page's units link,
// and the dimensionless view's axes of an analysis made in English (tD and
// sD, not the measured quantities' names in English).
TEST_F(LanguageSwitch, ComposedTextsOfTheLugeonPageTheTestListAndTheDimensionlessAxesChange)
{
    window->FileNewExecute();
    ASSERT_TRUE(window->Project);
    window->CreateLugeonTest->trigger();
    ASSERT_TRUE(window->LugeonPage);
    window->PageControlMain->setCurrentWidget(window->TabSheetWDTest);
    // Finds a label through the field it is the buddy of, so the lookup works in either language.
    // Without such a label the empty result fails the comparison.
    auto labelOf = [this](QWidget *field) {
        for (QLabel *l : window->LugeonPage->findChildren<QLabel *>())
            if (l->buddy() == field)
                return l->text();
        return QString();
    };
    // Takes the first group whose caption contains " - ", the separator between the kind of test
    // and the missing bore, which is the same in both languages.
    auto lugeonGroup = [this] {
        for (int i = 0; i < window->ListViewTests->topLevelItemCount(); ++i)
            if (window->ListViewTests->topLevelItem(i)->text(0).contains(QLatin1String(" - ")))
                return window->ListViewTests->topLevelItem(i)->text(0);
        return QString();
    };
    // The English text is checked first, so the German one below proves a change and not just a
    // caption built late.
    EXPECT_EQ(lugeonGroup(), QStringLiteral("Lugeon Test - No Testwell assigned"));

    languageAction("de")->trigger();
    ASSERT_EQ(CurrentLanguage(), QStringLiteral("de"));
    EXPECT_EQ(labelOf(window->LugeonPage->SpinEditNumSteps), QStringLiteral("Anzahl der Druckstufen"));
    EXPECT_EQ(labelOf(window->LugeonPage->SpinEditNumFlow), QStringLiteral("Anzahl der Zählerstände"));
    EXPECT_EQ(labelOf(window->LugeonPage->EdtWDAnaylsisPerf), QStringLiteral("Auswertung durch"));
    EXPECT_EQ(labelOf(window->LugeonPage->WdAnalysisDate), QStringLiteral("Datum der Auswertung"));
    EXPECT_EQ(window->LugeonPage->Geometry->EdtTop->toolTip(),
              QStringLiteral("Oberkante des Prüfabschnitts\n(unter Bezugsniveau)"));
    EXPECT_EQ(lugeonGroup(), QStringLiteral("WD-Test - kein Versuchsbrunnen zugeordnet"));
    // Both axes of the flow-pressure diagram in the language shown.
    QApplication::processEvents();
    // The unit follows in brackets and is not compared; the opening bracket makes sure the whole
    // quantity name was matched.
    EXPECT_TRUE(window->LugeonPage->ChartPQ->Chart().LeftAxis()->Caption().startsWith(QStringLiteral("Durchfluss [")))
        << window->LugeonPage->ChartPQ->Chart().LeftAxis()->Caption().toStdString();
    EXPECT_TRUE(window->LugeonPage->ChartPQ->Chart().BottomAxis()->Caption().startsWith(QStringLiteral("Druck [")));
    // The test page's units link, composed around its text.
    EXPECT_TRUE(window->TestPage->LblSetAsDefaultUnits->text().contains(QStringLiteral(">Als Standard setzen<")));
    languageAction("en")->trigger();
    EXPECT_EQ(labelOf(window->LugeonPage->SpinEditNumSteps), QStringLiteral("# of pressure steps"));
    EXPECT_EQ(lugeonGroup(), QStringLiteral("Lugeon Test - No Testwell assigned"));

    // The Fetter example, written in English, shown in German.
    const QDir examples(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples"));
    // Cleared so that the Lugeon project made above does not count as unsaved when the example is
    // opened.
    window->IsChanged = false;
    // Opens the example the way a file named at program start is opened. The language is still
    // English here, and the switch follows after loading.
    window->HandleCommandLine({examples.filePath(QStringLiteral("fetter-theis.brv"))});
    ASSERT_TRUE(window->Project && window->ActiveTest());
    languageAction("de")->trigger();
    window->PageControlMain->setCurrentWidget(window->TabSheetAna);
    TAnalysis *A = window->ActiveAnalysis();
    ASSERT_NE(A, nullptr);
    TMethod *neuman = nullptr;
    // The method is picked by its class, not its name, so the search does not depend on the
    // language shown.
    for (int i = 0; i < PumptestMethods->Count(); ++i)
        if (dynamic_cast<TNeuman *>(PumptestMethods->Items(i)))
            neuman = PumptestMethods->Items(i);
    ASSERT_NE(neuman, nullptr);
    window->ChangeAnalysisMethod(neuman);
    // click() toggles the box and emits its signals as a user's click does; the assertion below
    // confirms that this reached the analysis.
    window->AnalysisPage->CBoxDimless->click();
    ASSERT_TRUE(A->Dimless());
    TCmChart &chart = window->AnalysisPage->CmChartAnalysis->Chart();
    // The dimensionless symbols are the same in both languages, so a caption with a quantity's
    // name means the axes were not updated for this view.
    EXPECT_EQ(chart.TopAxis()->Caption(), QStringLiteral("tD"));
    EXPECT_EQ(chart.LeftAxis()->Caption(), QStringLiteral("sD"));
}

TEST(LanguageTexts, UnknownTextsComeBackAsTheyAre)
{
    // Both directions are needed, since a switch from German starts from the German text on
    // screen.
    EXPECT_EQ(RetranslatedText(QStringLiteral("Pumping Well"), QStringLiteral("en"), QStringLiteral("de")),
              QStringLiteral("Förderbrunnen"));
    EXPECT_EQ(RetranslatedText(QStringLiteral("Förderbrunnen"), QStringLiteral("de"), QStringLiteral("en")),
              QStringLiteral("Pumping Well"));
    // Project data and numbers can stand in the same widgets as captions; a text without a
    // translation has to come back unchanged.
    EXPECT_EQ(RetranslatedText(QStringLiteral("Gridley, Illinois"), QStringLiteral("en"), QStringLiteral("de")),
              QStringLiteral("Gridley, Illinois"));
    EXPECT_EQ(RetranslatedText(QStringLiteral("1.43E-3"), QStringLiteral("de"), QStringLiteral("en")),
              QStringLiteral("1.43E-3"));
    // An unknown code is refused and leaves the current language alone. The check for "en" relies
    // on earlier tests having restored English, as this test has no fixture to do so.
    EXPECT_FALSE(SwitchLanguage(QStringLiteral("xx")));
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("en"));
}

} // namespace
