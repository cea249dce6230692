// The Analysis menu's commands that create, copy and describe analyses, run
// with the Fetter example and the dialogs scripted.
#include "ui/pages/analysis_page_fixture.h"

#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/exclude_rule.h"
#include "model/model_dialogs.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/well.h"
#include "solutions/method_catalogues.h"
#include "platform/ui_service.h"
#include "support/scripted_ui_service.h"
#include "ui/pages/analysis_page.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QLineEdit>
#include <QTest>
#include <QMenu>
#include <QMimeData>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Adds to the page fixture what these tests share: lookups that go through the active test on each
// call, scripted model dialogs and a scripted message service. Tests assign callbacks to the
// dialogs or to the window before they trigger a command, so no dialog waits for a user.
class AnalysisCommands : public AnalysisPageTest {
protected:
    TTest *test() const { return window->ActiveTest(); }
    int analysisCount() const { return test()->AnalysisList()->Count(); }
    // Captions of the navigator's analysis items (those with an object).
    QStringList navigatorAnalyses() const
    {
        QStringList names;
        // The analysis panel is found by position: top-level item 3 of the tree. Changing the
        // order of the panels breaks this helper and the navigator test below.
        QTreeWidgetItem *panel = window->NavigatorTree->topLevelItem(3);
        for (int i = 0; i < panel->childCount(); ++i)
            if (panel->child(i)->data(0, Qt::UserRole).value<void *>())
                names << panel->child(i)->text(0);
        return names;
    }
    ScopedModelDialogs dialogs;
    // Must stay declared before scope, which is built from it: members are constructed in this
    // order and destroyed in reverse, so the script outlives the scope.
    ScriptedUiService script;
    ScopedUiService scope{script};
};

TEST_F(AnalysisCommands, NewAnalysesAreNumberedByTheirCountAndTakeEveryListWithData)
{
    auto *pt = dynamic_cast<TPumptest *>(test());
    ASSERT_NE(pt, nullptr);
    int withData = 0;
    // Each comparison adds 0 or 1, so this counts the lists with at least one reading, not the
    // readings.
    for (int i = 0; i < pt->WaterlevelList->Count(); ++i)
        withData += pt->WaterlevelList->Items(i)->Count() > 0;
    // The old count is also the index where the appended analysis is expected: with 1 analysis
    // before, the new one is Items(1) and is named "New analysis 2".
    const int before = analysisCount();
    // Cleared first, so that a set flag afterwards can only come from the command.
    window->IsChanged = false;
    window->CreateAnalysis->trigger();
    ASSERT_EQ(analysisCount(), before + 1);
    TAnalysis *A = analysis();
    EXPECT_EQ(A, test()->AnalysisList()->Items(before));
    EXPECT_EQ(A->Name(), QStringLiteral("New analysis %1").arg(before + 1));
    EXPECT_EQ(A->Count(), withData);
    EXPECT_FALSE(A->Dimless());
    EXPECT_TRUE(window->IsChanged);
    EXPECT_TRUE(navigatorAnalyses().contains(A->Name()));
    EXPECT_EQ(window->PageControlMain->currentWidget(), window->TabSheetAna);

    // After a delete the count gives the number again, so two names agree.
    window->CreateAnalysis->trigger();
    // With n analyses at the start, this second new one is number n + 2. Freeing A brings the
    // count from n + 2 to n + 1, so the next creation is again numbered n + 2.
    const QString third = analysis()->Name();
    test()->AnalysisList()->FreeObject(A);
    test()->SetActivAnalysis(test()->AnalysisList()->Items(0));
    window->CreateAnalysis->trigger();
    EXPECT_EQ(analysis()->Name(), third);

    // With the preference on, a pumping test's new analysis starts dimensionless.
    Preferences().CreateDimless = true;
    window->CreateAnalysis->trigger();
    // Reset before the check and with no ASSERT in between, so a failed expectation cannot leave
    // the preference on for later tests.
    Preferences().CreateDimless = false;
    EXPECT_TRUE(analysis()->Dimless());
}

TEST_F(AnalysisCommands, NavigatorItemShowsItsAnalysisOnThePage)
{
    TAnalysis *first = analysis();
    window->CreateAnalysis->trigger();
    TAnalysis *second = analysis();
    ASSERT_NE(second, first);
    // Another method, so that method text and chart differ between the two.
    second->ChangeMethod(PumptestMethods->Items(1));
    // The method was changed on the model directly, so the page is told to show the second
    // analysis. The check that follows fixes the starting state: a later match with the first
    // analysis cannot be left over.
    window->SetGUIAnalysis(second);
    ASSERT_EQ(window->AnalysisPage->EditAnaName->text(), second->Name());

    QTreeWidgetItem *panel = window->NavigatorTree->topLevelItem(3);
    QTreeWidgetItem *item = nullptr;
    // Matches on the object pointer stored in the item, not on the caption, because two analyses
    // can carry the same name.
    for (int i = 0; i < panel->childCount(); ++i)
        if (panel->child(i)->data(0, Qt::UserRole).value<void *>() == first)
            item = panel->child(i);
    ASSERT_NE(item, nullptr);
    // Calls the click handler directly with the item, so the selection checked below has to come
    // from the handler and not from a mouse event.
    window->InspectorBarPumptestItemClick(item);
    EXPECT_EQ(analysis(), first);
    EXPECT_EQ(window->AnalysisPage->EditAnaName->text(), first->Name());
    EXPECT_EQ(window->AnalysisPage->LabelMethod->text(), first->MethodDescription());
    EXPECT_TRUE(item->isSelected());
}

TEST_F(AnalysisCommands, DuplicateCopiesTheActiveAnalysisAndShowsTheCopy)
{
    TAnalysis *original = analysis();
    const QString name = original->Name();
    // Read before the command, because duplicating makes the copy the active analysis.
    const double T0 = T();
    window->AnalysisDuplicate->trigger();
    ASSERT_NE(analysis(), original);
    EXPECT_EQ(analysis()->Name(), name + QStringLiteral(" - Copy"));
    EXPECT_EQ(analysis()->ClassName(), original->ClassName());
    EXPECT_DOUBLE_EQ(T(), T0);
    EXPECT_EQ(analysis()->Count(), original->Count());
    EXPECT_TRUE(navigatorAnalyses().contains(name + QStringLiteral(" - Copy")));
    // The copy is independent of the original.
    params()[0]->SetValue(params()[0]->Value() * 2);
    // The original is read through its own pointer, since it is no longer the active analysis.
    // Parameter 0 in m2/s must still equal the value noted before the copy's was doubled.
    EXPECT_DOUBLE_EQ(ParamValueIn(*original->ActiveList()->MethodParams(), 0, units::m2_s), T0);
}

TEST_F(AnalysisCommands, EditorsRunThroughTheDialogsAndMarkTheProjectChanged)
{
    TAnalysis *A = analysis();
    // Stands in for the user: it fills the dialog state and returns true for OK. Range index 1
    // must arrive as trBefore and the text "100" as the number 100.
    dialogs->timeRangeDialog = [](TTimeRangeDialogState &d, const std::function<void()> &) {
        d.RangeIndex = 1;
        d.Edit1 = QStringLiteral("100");
        return true;
    };
    dialogs->commentDialog = [](TCommentDialogState &d) {
        d.Text = QStringLiteral("Late data affected by rain");
        return true;
    };
    // This callback answers with a modal result, not a bool. The rule is handed over as a raw
    // pointer and the test does not delete it.
    dialogs->excludeDataDialog = [](TExcludeDataDialogState &d, const std::function<void()> &) {
        d.Rules.Add(new TExcludeRule(1, 2));
        return mrOk;
    };
    window->IsChanged = false;
    window->AnalysisTimeRange->trigger();
    EXPECT_EQ(A->TimeRange(), trBefore);
    EXPECT_EQ(A->TimeStart(), 100);
    EXPECT_TRUE(window->IsChanged);

    // The flag is cleared before each command, so that every editor has to set it by itself.
    window->IsChanged = false;
    window->AnalysisEditComment->trigger();
    EXPECT_EQ(A->Comment(), QStringLiteral("Late data affected by rain"));
    EXPECT_TRUE(window->IsChanged);

    window->IsChanged = false;
    window->AnalysisExcludeData->trigger();
    EXPECT_EQ(A->ActiveList()->Rules()->Count(), 1);
    EXPECT_TRUE(window->IsChanged);

    // Cancelled dialogs change nothing.
    dialogs->commentDialog = [](TCommentDialogState &d) {
        // The text is changed although the dialog is cancelled, so the command must look at the
        // return value before it takes anything from the state.
        d.Text = QStringLiteral("discarded");
        return false;
    };
    // A cancelled dialog leaves no trace in the model, so the counter is the only proof that the
    // derivative command opened its dialog.
    int derivativeShown = 0;
    dialogs->derivativeDialog = [&](TDerivativeDialogState &, const TDerivativeDialogHandlers &) {
        ++derivativeShown;
        return false;
    };
    window->IsChanged = false;
    window->AnalysisEditComment->trigger();
    window->AnalysisDerivative->trigger();
    EXPECT_EQ(A->Comment(), QStringLiteral("Late data affected by rain"));
    EXPECT_EQ(derivativeShown, 1);
    EXPECT_FALSE(window->IsChanged);
}

TEST_F(AnalysisCommands, CopyPutsTheChartWithItsDataOntoTheClipboard)
{
    // Without an active analysis nothing is copied.
    QApplication::clipboard()->clear();
    // Kept so that the same analysis can be made active again after the check without one.
    TAnalysis *A = analysis();
    test()->SetActivAnalysis(nullptr);
    window->AnalysisCopy->trigger();
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
    test()->SetActivAnalysis(A);

    window->AnalysisCopy->trigger();
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    // The clipboard must offer the chart in two forms at once: as SVG data and as a raster image.
    EXPECT_FALSE(mime->data(QStringLiteral("image/svg+xml")).isEmpty());
    const QImage image = QApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    // The measured points are drawn: some pixels are neither white nor grey.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Adds 1 when the channel differences sum to more than 60. Grey (200, 200, 200) gives
            // 0 and is not counted; pure red (255, 0, 0) gives 255 and is.
            coloured += std::abs(c.red() - c.green()) + std::abs(c.green() - c.blue()) > 60;
        }
    EXPECT_GT(coloured, 50);
    // The picture is written only when the environment variable names a directory. The result of
    // saving is ignored, so it does not affect the test.
    const QByteArray dirName = qgetenv("BRIVANTO_SHOTS");
    if (!dirName.isEmpty())
        image.save(QString::fromLocal8Bit(dirName) + QStringLiteral("/analysis-copy.png"));
}

} // namespace

namespace {

TEST_F(AnalysisCommands, WellEffectsAnalysisTakesThePumpingWellsOwnListsWithPapadopulosCooper)
{
    auto *pt = dynamic_cast<TPumptest *>(test());
    // The command needs exactly one pumping well here; the end of the test adds a second one to
    // show the difference.
    ASSERT_EQ(pt->DischargeList->Count(), 1);
    const TWell *W = pt->DischargeList->Items(0)->Well();
    ASSERT_NE(W, nullptr);
    int own = 0;
    TDatalist *ownList = nullptr;
    // Counts every water level list measured in the pumping well itself and keeps the last one
    // found, which gets the readings later.
    for (int i = 0; i < pt->WaterlevelList->Count(); ++i)
        if (pt->WaterlevelList->Items(i)->Well() == W) {
            ++own;
            ownList = pt->WaterlevelList->Items(i);
        }
    ASSERT_NE(ownList, nullptr);
    // A precondition for the refusal below: at most one reading may be present. The two points
    // added later bring the list to at least two.
    ASSERT_LE(ownList->Count(), 1);
    const int before = analysisCount();
    // The example's pumping well has no readings to analyse: a message
    // naming it, and no empty analysis.
    window->AnalysisWellEffects->trigger();
    EXPECT_EQ(analysisCount(), before);
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_TRUE(script.requests()[0].text.contains(W->Name()));

    ownList->AddDatapoint(300, 1.2);
    ownList->AddDatapoint(600, 1.4);
    window->AnalysisWellEffects->trigger();
    ASSERT_EQ(analysisCount(), before + 1);
    // The count is still 1 from the refused attempt, so the successful run showed no further
    // message.
    EXPECT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(analysis()->Name(), W->Name() + QStringLiteral(" - with Well Effects"));
    EXPECT_EQ(analysis()->Count(), own);
    // Relies on the catalogue order: the method is expected at index 4, so inserting one before it
    // breaks this check.
    EXPECT_EQ(analysis()->Method(), PumptestMethods->Items(4));

    // Two pumping wells: nothing is created.
    pt->DischargeList->Add(new TTimeDischarge());
    window->AnalysisWellEffects->trigger();
    EXPECT_EQ(analysisCount(), before + 1);
}

} // namespace

namespace {

TEST_F(AnalysisCommands, TypedNameRenamesTheAnalysisAndItsNavigatorItem)
{
    window->IsChanged = false;
    QLineEdit *edit = window->AnalysisPage->EditAnaName;
    // With the old name selected, the first typed character replaces it; otherwise the new text
    // would be added to the old name.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Late time"));
    EXPECT_EQ(analysis()->Name(), QStringLiteral("Late time"));
    EXPECT_TRUE(navigatorAnalyses().contains(QStringLiteral("Late time")));
    EXPECT_TRUE(window->IsChanged);
    // Showing another analysis puts its name into the field without renaming.
    window->CreateAnalysis->trigger();
    // The new analysis is now active, so the field must show its name while Items(0), renamed
    // above, keeps the typed one.
    EXPECT_EQ(edit->text(), analysis()->Name());
    EXPECT_EQ(test()->AnalysisList()->Items(0)->Name(), QStringLiteral("Late time"));
}

} // namespace

namespace {

TEST_F(AnalysisCommands, MethodLinkChangesTheMethodAndEndsATimeDrawdownView)
{
    QStringList offered;
    window->RunSelectMethodDlg = [&](const QStringList &names) {
        offered = names;
        return 1; // Hantush
    };
    // Switched on first, so that finding it off at the end proves that the method change ended it.
    analysis()->SetTimeDrawdown(true);
    // A link with another name must not open the method choice; the list of offered names staying
    // empty shows that the callback was not called.
    window->AdvPanelMethodAnchorClick(QStringLiteral("other"));
    EXPECT_TRUE(offered.isEmpty());
    window->AdvPanelMethodAnchorClick(QStringLiteral("method"));
    // Stops the test on a wrong size, so that index 1 below is known to exist.
    ASSERT_EQ(offered.size(), PumptestMethods->Count());
    EXPECT_EQ(offered[1], PumptestMethods->Items(1)->Name());
    EXPECT_EQ(analysis()->Method(), PumptestMethods->Items(1));
    EXPECT_FALSE(analysis()->TimeDrawdown());

    // Cancel keeps the method.
    window->RunSelectMethodDlg = [](const QStringList &) { return -1; };
    window->AdvPanelMethodAnchorClick(QStringLiteral("method"));
    EXPECT_EQ(analysis()->Method(), PumptestMethods->Items(1));
}

} // namespace

namespace {

TEST_F(AnalysisCommands, MethodListDialogOffersTheNamesAndReturnsTheChosenRow)
{
    const QStringList names{QStringLiteral("Theis"), QStringLiteral("Hantush")};
    for (const bool accept : {true, false}) {
        // The dialog call below blocks in its own event loop, so the answer is queued beforehand
        // and runs once that loop handles events. The captured locals are still alive then,
        // because the call returns within the same round.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto *list = dlg->findChild<QListWidget *>(QStringLiteral("LBMethod"));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->count(), 2);
            // Row 1 is chosen in both rounds, so a rejected dialog must return -1 even though a
            // row is selected.
            list->setCurrentRow(1);
            const QByteArray dirName = qgetenv("BRIVANTO_SHOTS");
            if (!dirName.isEmpty())
                dlg->grab().save(QString::fromLocal8Bit(dirName) + QStringLiteral("/select-method.png"));
            accept ? dlg->accept() : dlg->reject();
        });
        EXPECT_EQ(window->RunSelectMethodDlg(names), accept ? 1 : -1);
    }
}

} // namespace

namespace {

TEST_F(AnalysisCommands, DeleteDialogFreesTheChosenAnalysesAndNeverLeavesATestWithout)
{
    // One Edit > Delete Object menu holds every kind.
    QStringList kinds;
    // Collects the entries of every submenu with this object name, so a second such menu would
    // lengthen the list and fail the comparison, as would another order.
    for (QAction *a : window->Edit1->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("DeleteObject1"))
            for (QAction *item : a->menu()->actions())
                kinds << item->text();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("Test..."), QStringLiteral("Analysis..."),
                                  window->Charttemplate1->text()}));

    window->CreateAnalysis->trigger();
    window->CreateAnalysis->trigger();
    ASSERT_EQ(analysisCount(), 3);
    // The middle one of three is meant to survive, so its name is noted before its neighbours go.
    const QString kept = test()->AnalysisList()->Items(1)->Name();
    // Points the project at an analysis that is about to be deleted; the reference must then be
    // null and not dangle.
    window->Project->SetContourAnalysis(test()->AnalysisList()->Items(2));
    QStringList listed;
    window->RunDeleteAnalysisDlg = [&](const QStringList &names) {
        listed = names;
        return QList<int>{};
    };
    window->IsChanged = false;
    window->Analysis2->trigger();
    EXPECT_EQ(listed.size(), 3);
    EXPECT_EQ(analysisCount(), 3); // Cancel
    EXPECT_FALSE(window->IsChanged);

    // The rows refer to the list as it was shown. Taking out 2 and then 0 leaves the old row 1; if
    // row 0 went first, the old row 2 would have moved to 1.
    window->RunDeleteAnalysisDlg = [](const QStringList &) { return QList<int>{2, 0}; };
    window->Analysis2->trigger();
    ASSERT_EQ(analysisCount(), 1);
    EXPECT_EQ(test()->AnalysisList()->Items(0)->Name(), kept);
    EXPECT_EQ(navigatorAnalyses(), QStringList{kept});
    EXPECT_EQ(window->Project->ContourAnalysis(), nullptr);
    // The deleted row 2 was the last one created and therefore the active analysis, so the
    // remaining one has to take its place.
    EXPECT_EQ(analysis(), test()->AnalysisList()->Items(0));
    EXPECT_TRUE(window->IsChanged);

    // Deleting the last one leaves a new default analysis.
    window->RunDeleteAnalysisDlg = [](const QStringList &) { return QList<int>{0}; };
    window->Analysis2->trigger();
    ASSERT_EQ(analysisCount(), 1);
    // The number again follows the count: none is left after the delete, so the replacement is
    // number 0 + 1.
    EXPECT_EQ(analysis()->Name(), QStringLiteral("New analysis 1"));
    EXPECT_EQ(navigatorAnalyses(), QStringList{analysis()->Name()});
}

} // namespace
