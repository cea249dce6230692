// The analysis page around its charts: the properties strip, the chart's
// context menu, the analysis panel's dock, and the editors that redraw the
// page through its refresh handlers. Fetter example, dialogs scripted.
#include "ui/pages/analysis_page_fixture.h"

#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/exclude_rule.h"
#include "model/model_dialogs.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/user_field.h"
#include "platform/dates.h"
#include "solutions/fit_settings_runner.h"
#include "solutions/method_catalogues.h"
#include "solutions/solution_dialogs.h"
#include "support/scripted_ui_service.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/analysis_page.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Adds to the page fixture what these tests need to run unattended: commands that would open a
// dialog reach a function the test has set, and the UI service is a scripted one. Both are in
// place before a test body starts and go away with the fixture object.
class AnalysisPageStrip : public AnalysisPageTest {
protected:
    TAnalysisPage *page() const { return window->AnalysisPage; }
    // Tests assign their own handler, for example dialogs->timeRangeDialog, before they trigger
    // the command that asks for it.
    ScopedModelDialogs dialogs;
    ScriptedUiService script;
    // Must stay below script: members are built in order of declaration and destroyed in reverse,
    // so script exists for as long as scope does.
    ScopedUiService scope{script};
};

// Pairs each line edit with the getter of the text it should write. The text is checked right
// after the key strokes, with no Enter and no change of focus, so the fields have to pass it on
// while it is typed.
TEST_F(AnalysisPageStrip, TypedPropertiesGoIntoTheAnalysisAndFollowTheShownOne)
{
    TAnalysis *A = analysis();
    struct Case {
        QLineEdit *edit;
        const QString &(TAnalysis::*get)() const;
    };
    for (const Case &c : {Case{page()->EditAnaEvalBy, &TAnalysis::MadeBy}, Case{page()->EditAnaEnc, &TAnalysis::Enclosure},
                          Case{page()->LabeledEditAnalysisUser, &TAnalysis::StrUser}}) {
        // Cleared for each field, otherwise the change made by the first one would hide a later
        // field that fails to mark the project.
        window->IsChanged = false;
        c.edit->clear();
        QTest::keyClicks(c.edit, QStringLiteral("J. Smith"));
        // Calls the getter through its member pointer; the object name tells in a failure message
        // which of the three fields it was.
        EXPECT_EQ((A->*c.get)(), QStringLiteral("J. Smith")) << c.edit->objectName().toStdString();
        EXPECT_TRUE(window->IsChanged) << c.edit->objectName().toStdString();
    }
    // A new date keeps the time of day.
    A->SetDate(EncodeDate(2024, 3, 1) + 0.25);
    window->IsChanged = false;
    // The analysis starts at 0.25 of a day, 6:00. The editor supplies a day alone, so the result
    // must be the new day plus the same 0.25.
    page()->DTAna->setDate(QDate(2025, 7, 14));
    EXPECT_DOUBLE_EQ(A->Date(), EncodeDate(2025, 7, 14) + 0.25);
    EXPECT_TRUE(window->IsChanged);

    // A new analysis shows its own (empty) texts and leaves A's alone; its
    // name field has the focus.
    window->CreateAnalysis->trigger();
    // Stops here if no new analysis is shown, since the checks below would then compare A with
    // itself.
    ASSERT_NE(analysis(), A);
    EXPECT_TRUE(page()->EditAnaEvalBy->text().isEmpty());
    EXPECT_EQ(A->MadeBy(), QStringLiteral("J. Smith"));
    EXPECT_EQ(window->focusWidget(), page()->EditAnaName);
    // Going back to A must reload the strip: the enclosure text and the date typed earlier come
    // from A, not from what the fields held for the new analysis.
    window->SetGUIAnalysis(A);
    EXPECT_EQ(page()->EditAnaEnc->text(), QStringLiteral("J. Smith"));
    EXPECT_EQ(page()->DTAna->date(), QDate(2025, 7, 14));
}

TEST_F(AnalysisPageStrip, CaptionFoldsTheStripAndUnfoldingSetsUpTheUserField)
{
    QLabel *caption = page()->PanelAnaTopCaption;
    EXPECT_TRUE(caption->text().contains(QStringLiteral("Click here to hide properties view")));
    window->resize(800, 560);
    // Lets the layout settle at the new size before the picture is taken.
    QApplication::processEvents();
    shot("analysis_strip_small.png");
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_TRUE(page()->PropertiesCollapsed());
    EXPECT_FALSE(page()->EditAnaName->isVisible());
    EXPECT_TRUE(caption->text().contains(QStringLiteral("Click here to expand properties view")));
    QApplication::processEvents();
    shot("analysis_strip_folded.png");

    // The user field is changed while the strip is folded. The label is checked after unfolding,
    // which has to read caption and visibility afresh.
    AnalysisField->SetCaption(QStringLiteral("Project no."));
    AnalysisField->SetVisible(true);
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_FALSE(page()->PropertiesCollapsed());
    EXPECT_EQ(page()->LblAnalysisUser->text(), QStringLiteral("Project no."));
    EXPECT_TRUE(page()->LabeledEditAnalysisUser->isVisible());
    EXPECT_TRUE(caption->text().contains(QStringLiteral("Click here to hide properties view")));
    QApplication::processEvents();
    shot("analysis_strip_user_field.png");
    AnalysisField->SetVisible(false);
    // Folding and unfolding from code takes the same path as two clicks on the caption, so the
    // field that has just been switched off must be gone afterwards.
    page()->SetPropertiesCollapsed(true);
    page()->SetPropertiesCollapsed(false);
    EXPECT_FALSE(page()->LabeledEditAnalysisUser->isVisible());
}

TEST_F(AnalysisPageStrip, ChartMenuOffersTheAnalysisCommandsUnlessTheRightButtonTurnsAFitLine)
{
    // Also used after the slug-test project is opened below; the page keeps the same chart window
    // and changes how it treats the right button.
    TCmChartWindow *w = page()->CmChartAnalysis;
    ASSERT_NE(window->PopupMenuChart, nullptr);
    QStringList entries;
    // Separators are left out, so the list compares commands and their order, not the grouping.
    for (QAction *a : window->PopupMenuChart->actions())
        if (!a->isSeparator())
            entries << a->text();
    // Texts read from an action check that the command is present and in its place; the literal
    // ones check the wording too.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Create a New Analysis"), QStringLiteral("Fit"),
                                    QStringLiteral("Exclude..."), QStringLiteral("Comments..."),
                                    QStringLiteral("Define analysis time range..."), window->AnalysisShowStats->text(),
                                    window->AnalysisShowTypecurves->text(), QStringLiteral("Copy analysis"),
                                    window->AnalysisDuplicate->text(), QStringLiteral("Delete")}));
    // A type-curve analysis: the menu, with Fit and Statistics as the rules say.
    EXPECT_EQ(w->PaintBox()->contextMenuPolicy(), Qt::CustomContextMenu);
    // Called directly, so that the enabled states are worked out without a menu on the screen.
    window->PopupMenuChartPopup();
    EXPECT_TRUE(window->AnalysisFitData->isEnabled());
    EXPECT_EQ(window->AnalysisShowStats->isEnabled(), window->CanShowStatistics());
    // The line above would also pass if both sides were false; this one pins the value for a
    // type-curve analysis.
    EXPECT_TRUE(window->AnalysisShowStats->isEnabled());
    {
        // popup() returns at once, unlike exec(), so the test can go on, grab the menu and hide it
        // again.
        window->PopupMenuChart->popup(w->mapToGlobal(QPoint(200, 200)));
        QApplication::processEvents();
        const QByteArray dirName = qgetenv("BRIVANTO_SHOTS");
        if (!dirName.isEmpty())
            window->PopupMenuChart->grab().save(QString::fromLocal8Bit(dirName) + QStringLiteral("/chart_menu.png"));
        window->PopupMenuChart->hide();
    }
    // The time-drawdown view can neither be fitted nor give statistics.
    analysis()->SetTimeDrawdown(true);
    // Switching the view changes the analysis alone; the actions take their new states when the
    // handler runs again.
    window->PopupMenuChartPopup();
    EXPECT_FALSE(window->AnalysisFitData->isEnabled());
    EXPECT_FALSE(window->AnalysisShowStats->isEnabled());
    analysis()->SetTimeDrawdown(false);

    // A slug test with Hvorslev: a fit line, turned with the right button.
    window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/lincoln-county-slug.brv"));
    window->PageControlMain->setCurrentWidget(window->TabSheetAna);
    window->SetGUIAnalysis(window->ActiveTest()->AnalysisList()->Items(0));
    window->ChangeAnalysisMethod(SlugtestMethods->Items(1));
    analysis()->SetTimeDrawdown(false);
    // The right-button checks below suppose a fit line, so there is no point in going on without
    // one.
    ASSERT_TRUE(analysis()->HasFitLine());
    window->ShowAnalysis(analysis(), true);
    // With this policy Qt hands right-button presses to the widget itself instead of making a
    // context menu of them, which is what leaves the button free for turning the line.
    EXPECT_EQ(w->PaintBox()->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(w->Chart().RotateButton(), mbRight);
    EXPECT_EQ(w->Chart().MouseThreshold(), 30);
    // isVisibleTo() tells whether the hint would show if the page did, whatever the state of the
    // windows around it.
    EXPECT_TRUE(page()->PanelUserHint->isVisibleTo(page()));
    QApplication::processEvents();
    shot("analysis_fit_line.png");
}

TEST_F(AnalysisPageStrip, AnalysisPanelDocksOnlyItsOwnClientsAtItsStandardWidth)
{
    struct Case {
        const char *name;
        bool accepted;
    };
    // The last name begins with the accepted "IBarAnalysis" and is still refused: the whole name
    // has to match, not its beginning.
    for (const Case &c : {Case{"IBarAnalysis", true}, Case{"ListBoxStatus", true}, Case{"PanelNav", false},
                          Case{"IBarAnalysisInspector", false}}) {
        // A bare widget that carries just the name, so the answer can't depend on the class of the
        // client.
        QWidget client;
        client.setObjectName(QLatin1String(c.name));
        EXPECT_EQ(TFormMain::SizePanelAnalysisDockOver(&client), c.accepted) << c.name;
    }
    // No client at all is a refusal, not a crash.
    EXPECT_FALSE(TFormMain::SizePanelAnalysisDockOver(nullptr));

    QDockWidget *panel = window->IBarAnalysis;
    ASSERT_TRUE(panel->isVisible());
    // Widened first, so that a panel that merely keeps its last width is told apart from one set
    // back to the standard.
    window->resizeDocks({panel}, {300}, Qt::Horizontal);
    QApplication::processEvents();
    // Shown again through the View menu, it has the docked width
    // again.
    window->AnalysisPanel1Click(false);
    EXPECT_FALSE(panel->isVisible());
    window->AnalysisPanel1Click(true);
    QApplication::processEvents();
    ASSERT_TRUE(panel->isVisible());
    // (185 pixels unless the inspector needs more.)
    EXPECT_NEAR(panel->width(), std::max(185, panel->minimumSizeHint().width()), 2);
    // With a small inspector the line above allows 183 to 187 pixels, with a minimum of 240 it
    // allows 238 to 242; in either case the 300 set before must be gone.
    EXPECT_LT(panel->width(), 300);

    // The navigation panel dropped onto it as a tab is put beside it.
    window->tabifyDockWidget(panel, window->PanelNav);
    // Stands in for the drop with the mouse: the handler of this signal has to undo the tabbing
    // done by the call above.
    emit window->PanelNav->dockLocationChanged(window->dockWidgetArea(window->PanelNav));
    EXPECT_TRUE(window->tabifiedDockWidgets(panel).isEmpty());
}

TEST_F(AnalysisPageStrip, NavigationPanelKeepsItsWidthBesideTheAnalysisPanel)
{
    // At the program's own 1024 pixels the analysis page, its panel and the
    // navigation panel fit side by side: the widest page (discharge) is not
    // the one shown, so it takes no room.
    QDockWidget *nav = window->PanelNav;
    // Starts on the page without the analysis panel to get the navigation panel's undisturbed
    // width, 170, as the reference.
    window->PageControlMain->setCurrentWidget(window->TabSheetPT);
    window->resize(1024, 720);
    QApplication::processEvents();
    ASSERT_EQ(nav->width(), 170);
    window->PageControlMain->setCurrentWidget(window->TabSheetAna);
    QApplication::processEvents();
    ASSERT_TRUE(window->IBarAnalysis->isVisible());
    EXPECT_EQ(nav->width(), 170);
    // A window can't be made smaller than its contents' minimum, so a width above 1024 would mean
    // that the panels didn't fit.
    EXPECT_LE(window->width(), 1024);
    // The description is not cut at this width.
    QLabel *description = page()->LabelMethod;
    // heightForWidth() gives the height the wrapped text needs at the present width; a lower label
    // would lose its last lines.
    EXPECT_GE(description->height(), description->heightForWidth(description->width()));

    // In a window too small for both the navigation panel gives way, and it
    // gets its width back once the analysis panel goes with the page.
    window->resize(880, 700);
    QApplication::processEvents();
    // Must hold before going on: if the panel had not shrunk, finding 170 at the end would say
    // nothing about getting the width back.
    ASSERT_LT(nav->width(), 170);
    window->PageControlMain->setCurrentWidget(window->TabSheetPT);
    window->resize(1200, 800);
    QApplication::processEvents();
    EXPECT_EQ(nav->width(), 170);
}

TEST_F(AnalysisPageStrip, TimeRangeAppliedAndCancelledStillMarksTheProjectChanged)
{
    TAnalysis *A = analysis();
    // Plays a user who fills in the dialog, presses Apply and then Cancel: apply() hands over the
    // state, and returning false is the Cancel.
    dialogs->timeRangeDialog = [](TTimeRangeDialogState &d, const std::function<void()> &apply) {
        d.RangeIndex = 2; // after
        d.Edit2 = QStringLiteral("500");
        apply();
        return false;
    };
    window->IsChanged = false;
    window->AnalysisTimeRange->trigger();
    EXPECT_EQ(A->TimeRange(), trAfter);
    EXPECT_TRUE(window->IsChanged);

    // Exclusion: applied rules stay after Cancel and mark the project changed.
    dialogs->excludeDataDialog = [](TExcludeDataDialogState &d, const std::function<void()> &apply) {
        d.Rules.Add(new TExcludeRule(600, 900));
        apply();
        // The dialog's own list is emptied after apply(), yet one rule is expected in the analysis
        // below, so the applied rules must not depend on this list.
        d.Rules.FreeAll();
        return mrCancel;
    };
    // The time range has left the flag set, so it is cleared again to see the effect of the
    // exclusion by itself.
    window->IsChanged = false;
    window->AnalysisExcludeData->trigger();
    EXPECT_EQ(A->ActiveList()->Rules()->Count(), 1);
    EXPECT_TRUE(window->IsChanged);
}

TEST_F(AnalysisPageStrip, DerivativeSettingsFromTheDiagnosticTabRescaleItsChart)
{
    TAnalysis *A = analysis();
    page()->PageControlAnalysis->setCurrentWidget(page()->TabSheetDiagnostic);
    // The chart has to be drawn and scaled before its maximum is read as the reference.
    QApplication::processEvents();
    TCmChart &diag = page()->CmChartDiagnostic->Chart();
    const double scaledMax = diag.LeftAxis()->Max();
    int shown = 0;
    dialogs->derivativeDialog = [&](TDerivativeDialogState &d, const TDerivativeDialogHandlers &h) {
        ++shown;
        diag.LeftAxis()->SetMax(scaledMax * 1000); // what the refresh must undo
        d.AllSame = true;
        d.MethodIndex = 1; // Bourdet
        d.LSpacingText = QStringLiteral("0.3");
        // The refresh has to come from this call or from the OK that follows; the axis spoilt
        // above is looked at after both.
        h.Apply();
        return true;
    };
    window->IsChanged = false;
    page()->BtnDerivSettings->click();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(window->IsChanged);
    // The handler that redraws the page must still be attached once the dialog is closed.
    EXPECT_TRUE(static_cast<bool>(A->OnRedrawChart()));
    // A loose bound, since new derivative settings may change the scale a little. With a maximum
    // of 10, the spoilt axis ends at 10000 and must come back below 1000.
    EXPECT_LT(diag.LeftAxis()->Max(), scaledMax * 100);
    shot("analysis_page_diagnostic_button.png");

    // Cancelled: nothing marked.
    dialogs->derivativeDialog = [](TDerivativeDialogState &, const TDerivativeDialogHandlers &) { return false; };
    window->IsChanged = false;
    // Uses the command instead of the button, and the dialog is cancelled without Apply.
    window->AnalysisDerivative->trigger();
    EXPECT_FALSE(window->IsChanged);
}

TEST_F(AnalysisPageStrip, FitSettingsFromTheFitButtonFitOnlyOnOk)
{
    auto *fit = page()->RzToolbar2->findChild<QToolButton *>(QStringLiteral("ToolBtnFit"));
    ASSERT_NE(fit, nullptr);
    ASSERT_NE(fit->menu(), nullptr);
    // Exactly one entry, so first() below is sure to be the settings command.
    ASSERT_EQ(fit->menu()->actions().size(), 1);
    QAction *settings = fit->menu()->actions().first();
    EXPECT_EQ(settings->text(), QStringLiteral("Fit settings..."));
    EXPECT_TRUE(settings->isEnabled());

    auto solutions = std::make_unique<DialogsGuard<SolutionDialogs>>();
    int asked = 0;
    // Captured by reference: the same handler answers Cancel in the first run and OK in the
    // second.
    bool accept = false;
    (*solutions)->fitSettingsDialog = [&](TFitSettingsDialogState &) {
        ++asked;
        return accept;
    };
    moveStartValues();
    const double t0 = T();
    settings->trigger();
    EXPECT_EQ(asked, 1);
    // Compared exactly, because after Cancel no fit may have touched the value.
    EXPECT_EQ(T(), t0);
    accept = true;
    settings->trigger();
    EXPECT_EQ(asked, 2);
    // Within half a percent, that is from about 1.418e-3 to 1.432e-3.
    EXPECT_NEAR(T(), 1.4251e-3, 1.4251e-3 * 0.005);
}

TEST_F(AnalysisPageStrip, HighKValueIsTheCaptionOfTheAquiferItemAfterEachDraw)
{
    window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/lincoln-county-slug.brv"));
    window->PageControlMain->setCurrentWidget(window->TabSheetAna);
    window->SetGUIAnalysis(window->ActiveTest()->AnalysisList()->Items(0));
    TAnalysis *A = analysis();
    ASSERT_NE(A, nullptr);
    window->ChangeAnalysisMethod(SlugtestMethods->Items(3));
    A->SetTimeDrawdown(false);
    window->ShowAnalysis(A, true);
    // An empty caption would make the final comparison meaningless.
    ASSERT_FALSE(A->GetHighK().isEmpty());
    QList<QTreeWidgetItem *> items = window->Inspector->ItemsOf(A, 0);
    // If the inspector lists no item for the analysis, one is added and tied to it, so that the
    // draw has something to rename.
    if (items.isEmpty()) {
        const int tag = window->Inspector->PanelTag(window->Inspector->topLevelItem(0));
        items << window->Inspector->AddText(tag, 99, QStringLiteral("stale"), A);
    }
    items.first()->setText(0, QStringLiteral("stale"));
    // grab() paints the box at once, so the caption is already updated when the next line reads
    // it.
    page()->CmChartAnalysis->PaintBox()->grab();
    EXPECT_EQ(items.first()->text(0), A->GetHighK());
}

} // namespace

namespace {

TEST_F(AnalysisPageStrip, DimensionlessBoxFollowsItsCommand)
{
    QCheckBox *box = page()->CBoxDimless;
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(analysis()->Dimless());
    EXPECT_TRUE(box->isVisibleTo(page()));
    // From the box to the command: analysis, box and action must agree afterwards. The trigger
    // further down goes the opposite way.
    box->click();
    EXPECT_TRUE(analysis()->Dimless());
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(window->AnalysisDimless->isChecked());
    window->AnalysisDimless->trigger();
    EXPECT_FALSE(analysis()->Dimless());
    EXPECT_FALSE(box->isChecked());
    // The time-drawdown view has no dimensionless form.
    analysis()->SetTimeDrawdown(true);
    // Setting the view on the analysis doesn't refresh the page by itself, so it is shown again
    // before the command and its box are checked.
    window->ShowAnalysis(analysis(), true);
    ASSERT_FALSE(window->AnalysisDimless->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(box->isVisibleTo(page()));
}

TEST_F(AnalysisPageStrip, SpecificCapacityOffersNoTimeRange)
{
    TAnalysis *A = analysis();
    // Looks the entry up by its text in one navigator panel. A missing entry and a hidden one both
    // give false.
    auto timeRangeItemShown = [this] {
        QTreeWidgetItem *panel = window->NavigatorTree->topLevelItem(3);
        for (int i = 0; i < panel->childCount(); ++i)
            if (panel->child(i)->text(0) == QStringLiteral("Define analysis time range..."))
                return !panel->child(i)->isHidden();
        return false;
    };
    EXPECT_TRUE(window->AnalysisTimeRange->isEnabled());
    // True here shows that the lookup finds the entry, so the false further down means hidden and
    // not misspelt.
    EXPECT_TRUE(timeRangeItemShown());
    // Makes and shows another analysis; A stays in the test and is shown again at the end.
    window->AnalysisSpecificCapacity->trigger();
    ASSERT_NE(analysis(), A);
    EXPECT_FALSE(window->AnalysisTimeRange->isEnabled());
    EXPECT_FALSE(timeRangeItemShown());
    EXPECT_FALSE(window->AnalysisShowStats->isEnabled()); // nor statistics
    EXPECT_TRUE(window->AnalysisFitData->isEnabled());
    // Opening the chart menu works out the states again and must not bring the time range back.
    window->PopupMenuChartPopup();
    EXPECT_FALSE(window->AnalysisTimeRange->isEnabled());
    window->SetGUIAnalysis(A);
    EXPECT_TRUE(window->AnalysisTimeRange->isEnabled());
    EXPECT_TRUE(timeRangeItemShown());
}

} // namespace

namespace {

TEST_F(AnalysisPageStrip, ApplyZoomFixesTheRangesAndDropsAnUnfinishedInspectorEdit)
{
    TCmChart &chart = page()->CmChartAnalysis->Chart();
    // As a zoom leaves them.
    chart.TopAxis()->SetMin(200);
    chart.TopAxis()->SetMax(20000);
    chart.LeftAxis()->SetMax(5);
    // The drawdown axis's maximum typed in the inspector but not finished.
    constexpr int drawdownAxisPanel = 3, maximumItem = 4;
    // The inspector keeps its editors as item widgets in column 1; the cast gives null if this
    // item has another kind of editor.
    auto *edit = qobject_cast<QLineEdit *>(
        window->Inspector->itemWidget(window->Inspector->Item(drawdownAxisPanel, maximumItem), 1));
    ASSERT_NE(edit, nullptr);
    // Selected so that the typed 50 replaces the text instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("50"));
    window->IsChanged = false;
    page()->AnalysisApplyPanZoom->trigger();
    // Typing alone doesn't finish the edit. If the command had not dropped the pending 50, this
    // signal would write it over the zoomed maximum of 5.
    emit edit->editingFinished(); // the focus leaves it afterwards
    EXPECT_EQ(chart.LeftAxis()->Max(), 5);
    EXPECT_FALSE(chart.LeftAxis()->MaxAuto());
    EXPECT_TRUE(window->IsChanged);
    // Fixed: the automatic limits leave them.
    window->AutoscaleAnalysisChart(analysis());
    // Autoscaling may move limits that are still automatic; these keep exactly the values set
    // above because the command has fixed them.
    EXPECT_EQ(chart.TopAxis()->Min(), 200);
    EXPECT_EQ(chart.TopAxis()->Max(), 20000);
}

} // namespace
