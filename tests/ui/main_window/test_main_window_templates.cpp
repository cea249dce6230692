// Chart templates through the main window's commands: saved under a name
// (asked before replacing, refused without a name), applied from their menu
// with the minor grid lines following the main ones, deleted with the menu
// rebuilt from the store; the standard type curves switched on and off.
#include "ui/main_window/main_window.h"

#include "views/charts/analysis_appearance.h"
#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/field_test.h"
#include "model/gui/save_settings_dlg.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "solutions/method_catalogues.h"
#include "solutions/pumptest_methods.h"
#include "support/scripted_ui_service.h"
#include "ui/main_window/main_window_fixture.h"
#include "ui/pages/analysis_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

using namespace brv;

namespace {

// Drives a main window through its own actions and reads the outcome back from the chart, the
// analysis and the appearance menu. The name dialog is replaced by a callback that records the
// names it was given in offered and answers with nextName, so a test sets nextName before it
// triggers a save. Message boxes reach the scripted service, which takes queued answers and keeps
// the requests. Tests on a chart begin with openFetter, while the name dialog's test builds the
// dialog directly. Saved templates live on disk below dir, so they outlast a window within one
// test.
class MainWindowTemplatesTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The template store lives in the shared data folder: keep it in
        // the test's own folder.
        oldDataHome = qgetenv("XDG_DATA_HOME");
        // Has to come before the base SetUp, which creates the window: the window reads the
        // template store at its start.
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        MainWindowFixture::SetUp();
        // Needs the window, so it follows the base SetUp. An empty nextName acts as a cancelled
        // dialog, since the callback then returns false.
        window->RunSaveSettingsDlg = [this](const QStringList &names, QString &name) {
            offered = names;
            name = nextName;
            return !name.isEmpty();
        };
    }
    void TearDown() override
    {
        // The window goes first, so its whole life runs with the test's data folder. A variable
        // that was unset comes back empty, which the XDG rules treat alike.
        MainWindowFixture::TearDown();
        qputenv("XDG_DATA_HOME", oldDataHome);
    }
    // Leaves the analysis page in front. Returns null when the example gave no project, no active
    // test or no analysis, so callers assert on the result before using it.
    TAnalysis *openFetter()
    {
        const QDir examples(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples"));
        window->HandleCommandLine({examples.filePath(QStringLiteral("fetter-theis.brv"))});
        if (!window->Project || !window->ActiveTest() || window->ActiveTest()->AnalysisList()->Count() == 0)
            return nullptr;
        window->resize(1100, 750);
        window->show();
        window->PageControlMain->setCurrentWidget(window->TabSheetAna);
        return window->ActiveAnalysis();
    }
    QStringList menuNames() const
    {
        QStringList names;
        // Qt reads a single & in an action's text as a shortcut mark, so a literal one is doubled
        // there: "Wide && gridded" is turned back into "Wide & gridded".
        for (QAction *a : window->PopupMenuAppearance->actions())
            names << QString(a->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        return names;
    }
    // Looked up through window on every call, so it also follows a window that was replaced during
    // the test.
    TCmChart &chart() { return window->AnalysisPage->CmChartAnalysis->Chart(); }

    ScriptedUiService ui;
    // Built from ui, so it must be declared after it. Both exist before SetUp runs, hence before
    // the window is created.
    ScopedUiService guard{ui};
    QByteArray oldDataHome;
    QStringList offered;
    QString nextName;
};

TEST_F(MainWindowTemplatesTest, SavedTemplatesAreOfferedAndAppliedFromTheirMenu)
{
    TAnalysis *A = openFetter();
    ASSERT_NE(A, nullptr);
    // An empty menu here also shows that no templates from outside the test's folder are picked
    // up.
    EXPECT_TRUE(menuNames().isEmpty());
    chart().LeftAxis()->SetMainGrid(true);
    chart().TopAxis()->SetMainGrid(false);
    chart().SetMarginLeft(310);
    A->SetMarkerSize(11);
    nextName = QStringLiteral("Wide & gridded");
    window->AnalysisSaveSettings->trigger();
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(menuNames(), QStringList{nextName}); // shown with its & as typed
    // Saving again under the same name offers it and adds no second item.
    window->AnalysisSaveSettings->trigger();
    EXPECT_EQ(offered, QStringList{nextName});
    EXPECT_EQ(menuNames(), QStringList{nextName});

    // Moves everything away from the saved look: margin 310 to 120, marker size 11 to 4, left main
    // grid off. Both minor grids are on, so applying must leave the left one on with its main grid
    // and switch the top one off with its own.
    chart().SetMarginLeft(120);
    chart().LeftAxis()->SetMainGrid(false);
    chart().LeftAxis()->SetMinGrid(true);
    chart().TopAxis()->SetMinGrid(true);
    A->SetMarkerSize(4);
    // Both the changed flag and the stored chart are emptied, so the checks below can only pass if
    // applying the template sets them again.
    window->IsChanged = false;
    A->ChartStream().clear();
    window->PopupMenuAppearance->actions().first()->trigger();
    EXPECT_EQ(chart().MarginLeft(), 310);
    EXPECT_TRUE(chart().LeftAxis()->MainGrid());
    EXPECT_TRUE(chart().LeftAxis()->MinGrid());
    EXPECT_FALSE(chart().TopAxis()->MinGrid());
    EXPECT_EQ(A->MarkerSize(), 11);
    EXPECT_FALSE(A->ChartStream().isEmpty());
    EXPECT_TRUE(window->IsChanged);
    // Stored with the analysis: shown again, the look stays.
    window->SetGUIAnalysis(A);
    EXPECT_EQ(chart().MarginLeft(), 310);
    EXPECT_FALSE(window->ApplyGraphSettings(QStringLiteral("no such template")));

    // A second window reads the same store at its start.
    MainWindowFixture::TearDown();
    MainWindowFixture::SetUp();
    EXPECT_EQ(menuNames(), QStringList{QStringLiteral("Wide & gridded")});
}

TEST_F(MainWindowTemplatesTest, RecoveryViewTakesTheRecoveryTemplateWhenOneOfThatNameExists)
{
    TAnalysis *A = openFetter();
    ASSERT_NE(A, nullptr);
    QCheckBox *box = window->AnalysisPage->CBoxRecoveryOnly;
    // setChecked does not emit clicked, so the click handler is called by hand.
    auto recoveryOnly = [&](bool on) {
        box->setChecked(on);
        window->CBoxRecoveryOnlyClick();
    };
    // No template of the preference's name: the chart keeps its styling.
    Preferences().RecoveryTemplate = QStringLiteral("Recovery");
    chart().SetMarginLeft(260);
    window->AnalysisApplyPanZoomExecute(); // stores the layout
    recoveryOnly(true);
    EXPECT_TRUE(A->RecoveryOnly());
    EXPECT_EQ(chart().MarginLeft(), 260);
    EXPECT_TRUE(A->TopAxisText().startsWith(QStringLiteral("Equivalent Time")));

    chart().SetMarginLeft(330);
    nextName = QStringLiteral("Recovery");
    window->AnalysisSaveSettings->trigger();
    // Differs from the template's 330, which tells the two sources apart: leaving the view must
    // keep 150, entering it again must bring 330.
    chart().SetMarginLeft(150);
    window->AnalysisApplyPanZoomExecute(); // stores the layout
    recoveryOnly(false);
    EXPECT_EQ(chart().MarginLeft(), 150); // leaving the recovery view applies nothing
    recoveryOnly(true);
    EXPECT_EQ(chart().MarginLeft(), 330);
    // The preferences outlive the test. Only non-fatal checks stand between setting the name and
    // this line, so a failed one cannot skip it.
    Preferences().RecoveryTemplate.clear();
}

TEST_F(MainWindowTemplatesTest, DeletingTemplatesRebuildsTheMenuFromTheStore)
{
    ASSERT_NE(openFetter(), nullptr);
    for (const char *name : {"one", "two", "three"}) {
        nextName = QString::fromLatin1(name);
        window->AnalysisSaveSettings->trigger();
    }
    // The menu keeps the order of saving; sorted by name, "three" would come before "two".
    ASSERT_EQ(menuNames(), (QStringList{"one", "two", "three"}));
    // popup() returns at once, where exec() would wait for the menu to close.
    window->PopupMenuAppearance->popup(QPoint(0, 0));
    window->PopupMenuAppearance->grab().save(QStringLiteral("/tmp/template_menu.png"));
    window->PopupMenuAppearance->hide();
    QStringList listed;
    window->RunDeleteTemplateDlg = [&](const QStringList &names) {
        listed = names;
        // Positions in the offered list, chosen with a gap: once "one" is gone, "three" has moved
        // from 2 to 1, so deleting by position in rising order would miss it.
        return QList<int>{0, 2};
    };
    window->Charttemplate1->trigger();
    EXPECT_EQ(listed, (QStringList{"one", "two", "three"}));
    EXPECT_EQ(menuNames(), QStringList{"two"});
    window->RunDeleteTemplateDlg = [](const QStringList &) { return QList<int>(); }; // Cancel
    window->Charttemplate1->trigger();
    EXPECT_EQ(menuNames(), QStringList{"two"});
}

TEST_F(MainWindowTemplatesTest, TheNameDialogRefusesAnEmptyNameAndAsksBeforeReplacing)
{
    TDlgSaveSettings dlg({QStringLiteral("Log-log"), QStringLiteral("Report")});
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Save settings"));
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("Save current graph settings as "));
    EXPECT_EQ(dlg.CmbSettings->count(), 2);
    dlg.show();
    dlg.grab().save(QStringLiteral("/tmp/save_settings_dlg.png"));

    EXPECT_FALSE(dlg.FormCloseQuery()); // empty
    // Requests add up over the whole test, so each later count includes the earlier messages.
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_EQ(ui.requests()[0].text, QStringLiteral("Please enter a name for the graph settings."));

    dlg.CmbSettings->setEditText(QStringLiteral("Report"));
    // The answer is queued before the call that asks the question, because the question is
    // answered within that call.
    ui.answerMessage(mrNo);
    EXPECT_FALSE(dlg.FormCloseQuery());
    ASSERT_EQ(ui.requests().size(), 2u);
    EXPECT_EQ(ui.requests()[1].text, QStringLiteral("<Report> already exists. Replace it?"));
    ui.answerMessage(mrYes);
    EXPECT_TRUE(dlg.FormCloseQuery());

    dlg.CmbSettings->setEditText(QStringLiteral(" New one "));
    EXPECT_TRUE(dlg.FormCloseQuery()); // no question for a new name
    EXPECT_EQ(ui.requests().size(), 3u);
    // The name is returned without its outer blanks.
    EXPECT_EQ(dlg.SettingName(), QStringLiteral("New one"));
}

TEST_F(MainWindowTemplatesTest, StandardTypeCurvesAreSwitchedOnTheActiveAnalysis)
{
    TAnalysis *A = openFetter();
    ASSERT_NE(A, nullptr);
    // Switching twice and comparing with the starting state keeps the test independent of what the
    // example file has stored.
    const bool before = A->ShowDefaultTypecurves();
    window->AnalysisShowTypecurvesExecute();
    EXPECT_EQ(A->ShowDefaultTypecurves(), !before);
    EXPECT_EQ(window->AnalysisShowTypecurves->isChecked(), !before);
    window->AnalysisShowTypecurvesExecute();
    EXPECT_EQ(A->ShowDefaultTypecurves(), before);
    window->grab().save(QStringLiteral("/tmp/analysis_page_templates.png"));
}

TEST_F(MainWindowTemplatesTest, TypeCurvesButtonIsNotLeftPressedWhereThereAreNone)
{
    TAnalysis *A = openFetter();
    ASSERT_NE(A, nullptr);
    TMethod *theis = A->Method();
    TMethod *hantush = nullptr;
    // Found by type, so the catalogue's order does not matter; the loop stops at the first match.
    for (int i = 0; i < PumptestMethods->Count() && !hantush; ++i)
        if (dynamic_cast<THantush *>(PumptestMethods->Items(i)))
            hantush = PumptestMethods->Items(i);
    ASSERT_NE(hantush, nullptr);
    A->ChangeMethod(hantush);
    A->SetDimless(true);
    // Starts from off, so that a single command is known to switch the curves on.
    A->SetShowDefaultTypecurves(false);
    // The analysis was changed directly and not through a command, so the button's state is
    // refreshed by hand.
    window->UpdateCommandStates();
    ASSERT_TRUE(window->AnalysisShowTypecurves->isEnabled());
    window->AnalysisShowTypecurvesExecute();
    ASSERT_TRUE(window->AnalysisShowTypecurves->isChecked());
    // Theis has no standard family: the button is disabled and not pressed,
    // while the analysis keeps its choice for a method that has one.
    A->ChangeMethod(theis);
    window->UpdateCommandStates();
    EXPECT_FALSE(window->AnalysisShowTypecurves->isEnabled());
    EXPECT_FALSE(window->AnalysisShowTypecurves->isChecked());
    EXPECT_TRUE(A->ShowDefaultTypecurves());
    // No command is given here: the button is pressed again purely from the choice the analysis
    // kept while Theis was set.
    A->ChangeMethod(hantush);
    window->UpdateCommandStates();
    EXPECT_TRUE(window->AnalysisShowTypecurves->isChecked());
}

} // namespace
