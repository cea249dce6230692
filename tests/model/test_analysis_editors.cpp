// The editors of an analysis through scripted dialogs: what they fill in,
// what OK, Apply and Cancel change.
#include "model/analysis.h"

#include "model/model_dialogs.h"
#include "platform/ui_service.h"
#include "solutions/solution_dialogs.h"

#include "pumptest_analysis_fixture.h"
#include "support/scripted_ui_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace brv {
namespace {

using test::kPapadopulos;

// Runs the analysis's edit methods with lambdas in place of the real dialogs. An edit method fills
// a state struct and hands it to the lambda, which plays the user: it records what was filled in,
// changes fields, calls handlers such as Apply, and returns the closing result. The tests then
// check the analysis, the redraw count and the messages collected by the scripted UI service. A
// lambda must be installed before the edit method is called, and it stays in place until it is
// replaced.
class Editors : public test::PumptestAnalysisFixture {
protected:
    ScopedModelDialogs dialogs;
    ScopedSolutionDialogs solution;
    ScriptedUiService service;
    // Holds a reference to service, so it must be declared after it: members are built in this
    // order and destroyed in reverse, which keeps service alive as long as the scope.
    ScopedUiService scope{service};
};

TEST_F(Editors, TimeRangeFillsTheDialogAndAppliesOnOk)
{
    analysis->SetTimeRange(trBetween);
    analysis->SetTimeStart(2);
    analysis->SetTimeEnd(10);
    int redraws = 0;
    TTimeRangeDialogState shown;
    dialogs->timeRangeDialog = [&](TTimeRangeDialogState &d, const std::function<void()> &) {
        // Copied before the edits below, so the later expectations see what the analysis filled in
        // and not what the script typed.
        shown = d;
        d.RangeIndex = 2;
        d.Edit2 = QStringLiteral("5");
        return true;
    };
    EXPECT_TRUE(analysis->DlgTimeRangeExecute(QStringLiteral("min"), [&](TObject *) { ++redraws; }));
    EXPECT_EQ(shown.GroupCaption, QStringLiteral("Time Limit - Data to Include [min]"));
    EXPECT_EQ(shown.OkCaption, QStringLiteral("OK"));
    // The range decides which edits are used: trBetween is index 3 and fills Edit3 and Edit4 with
    // 2 and 10, while the edits of the other ranges stay empty. Index 2, chosen by the script,
    // takes its start from Edit2.
    EXPECT_EQ(std::tuple(shown.RangeIndex, shown.Edit1, shown.Edit2, shown.Edit3, shown.Edit4),
              std::tuple(3, QString(), QString(), QStringLiteral("2"), QStringLiteral("10")));
    EXPECT_EQ(analysis->TimeRange(), trAfter);
    EXPECT_EQ(analysis->TimeStart(), 5);
    EXPECT_EQ(analysis->TimeEnd(), 10); // not part of an "after" range
    EXPECT_EQ(redraws, 1);
}

TEST_F(Editors, TimeRangeApplyChangesAllOrNothing)
{
    analysis->SetTimeRange(trBefore);
    analysis->SetTimeStart(10);
    dialogs->timeRangeDialog = [&](TTimeRangeDialogState &d, const std::function<void()> &apply) {
        d.RangeIndex = 3;
        d.Edit3 = QStringLiteral("2");
        d.Edit4 = QStringLiteral("ten");
        // Edit3 holds a valid 2, yet the start stays 10 and the range stays trBefore: one bad edit
        // must keep back the whole set of values.
        apply(); // refused: the end is no number
        EXPECT_EQ(analysis->TimeRange(), trBefore);
        EXPECT_EQ(analysis->TimeStart(), 10);
        d.Edit4 = QStringLiteral("5");
        apply();
        EXPECT_EQ(std::tuple(analysis->TimeRange(), analysis->TimeStart(), analysis->TimeEnd()),
                  std::tuple(trBetween, 2.0, 5.0));
        return false; // Cancel keeps what Apply applied
    };
    // The null redraw callback must be tolerated, because the second apply() succeeds and has
    // nothing to notify.
    EXPECT_FALSE(analysis->DlgTimeRangeExecute(QStringLiteral("s"), nullptr));
    // One message for two Apply calls: the refused one reports its text, the successful one is
    // silent.
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].text, QStringLiteral("'ten' is not a valid floating point value"));
    EXPECT_EQ(analysis->TimeRange(), trBetween);

    // Cancel without Apply changes nothing, and without a dialog nothing runs.
    dialogs->timeRangeDialog = [](TTimeRangeDialogState &d, const std::function<void()> &) {
        d.RangeIndex = 0;
        return false;
    };
    EXPECT_FALSE(analysis->DlgTimeRangeExecute(QStringLiteral("s"), nullptr));
    // An unset dialog has to count as Cancel, so the method returns false and the range survives.
    dialogs->timeRangeDialog = nullptr;
    EXPECT_FALSE(analysis->DlgTimeRangeExecute(QStringLiteral("s"), nullptr));
    EXPECT_EQ(analysis->TimeRange(), trBetween);
}

TEST_F(Editors, CommentAndSkinSettings)
{
    analysis->SetComment(QStringLiteral("old"));
    dialogs->commentDialog = [](TCommentDialogState &d) {
        EXPECT_EQ(d.Text, QStringLiteral("old"));
        d.Text = QStringLiteral("new comment");
        d.Font.SetBold(true);
        return true;
    };
    EXPECT_TRUE(analysis->EditComment());
    EXPECT_EQ(analysis->Comment(), QStringLiteral("new comment"));
    EXPECT_TRUE(analysis->CommentFont->Bold());

    // Only the Papadopulos-Cooper analysis has skin settings.
    EXPECT_FALSE(analysis->ShowMoreParams());
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].text, QStringLiteral("For this method no advanced settings available"));

    useMethod(kPapadopulos);
    // The skin dialog's values follow from this parameter: the caption shows 1.25E2, and skin 0
    // corresponds to CD 125 in both conversion functions.
    param(0, 1)->SetValue(1e-3); // CD = 125
    analysis->SetPapaCDA(100);
    analysis->SetPapaSF(2);
    TSkinDialogState shown;
    dialogs->skinDialog = [&](TSkinDialogState &d) {
        shown = d;
        d.Choice = 1;
        d.CDText = QStringLiteral("50");
        // Unlike the time range, these fields are taken one by one: the bad SF text keeps the old
        // 2 while CD still changes from 100 to 50.
        d.SFText = QStringLiteral("not a number");
        d.ShowInReport = true;
        return true;
    };
    EXPECT_TRUE(analysis->ShowMoreParams());
    EXPECT_EQ(shown.PapaCDText, QStringLiteral("CD(PC): 1.25E2"));
    EXPECT_EQ(std::tuple(shown.CDText, shown.SFText), std::tuple(QStringLiteral("100"), QStringLiteral("2")));
    // Stops the test if a conversion function is unset, since both are called next. They are
    // called on the copy after ShowMoreParams has returned, so they must not depend on the dialog
    // still being open.
    ASSERT_TRUE(shown.GetSigmaValue && shown.GetCDValue);
    EXPECT_NEAR(shown.GetSigmaValue(125), 0, 1e-15);
    EXPECT_DOUBLE_EQ(shown.GetCDValue(0), 125);
    EXPECT_EQ(analysis->PapaCalculate(), pcCalcSkin);
    EXPECT_EQ(analysis->PapaCDA(), 50);
    EXPECT_EQ(analysis->PapaSF(), 2); // the old value stays for text that is no number
    EXPECT_TRUE(analysis->PapaShowInReport());

    dialogs->skinDialog = [](TSkinDialogState &d) {
        d.Choice = 2;
        return false;
    };
    EXPECT_FALSE(analysis->ShowMoreParams());
    EXPECT_EQ(analysis->PapaCalculate(), pcCalcSkin);
}

TEST_F(Editors, DerivativeApplyPerDatasetThenCancel)
{
    analysis->DerivSetting()->SetMethod(dmBourdet);
    analysis->DerivSetting()->SetLSpacing(0.2);
    TDerivativeDialogState opened;
    dialogs->derivativeDialog = [&](TDerivativeDialogState &d, const TDerivativeDialogHandlers &h) {
        opened.AllSame = d.AllSame;
        opened.MethodIndex = d.MethodIndex;
        opened.LSpacingText = d.LSpacingText;
        opened.WellNames = d.WellNames;
        opened.WellsEnabled = d.WellsEnabled;
        d.AllSame = false;
        // The handlers work on the state as it stands, so a field is set first and its handler
        // called afterwards. Leaving the common mode enables the well list and selects dataset 0.
        h.ModeClick();
        EXPECT_TRUE(d.WellsEnabled);
        EXPECT_EQ(d.SelectedWell, 0);
        d.SelectedWell = 1;
        // Moves the edits that follow to the second dataset, OW2; without this click they would
        // not be meant for Items(1).
        h.WellsClick();
        d.MethodIndex = 2;
        h.MethodChange();
        d.LSpacingText = QStringLiteral("0.3");
        h.LSpacingChange();
        d.LSpacingText = QStringLiteral("0.9"); // refused by the setting
        // The refused 0.9 leaves the accepted 0.3 in force, which is what Apply then stores.
        h.LSpacingChange();
        h.Apply();
        return false;
    };
    int redraws = 0;
    analysis->SetOnRedrawChart([&](TObject *) { ++redraws; });
    EXPECT_FALSE(analysis->EditDerivative());
    EXPECT_TRUE(opened.AllSame);
    EXPECT_FALSE(opened.WellsEnabled);
    EXPECT_EQ(opened.MethodIndex, 1);
    EXPECT_EQ(opened.LSpacingText, QStringLiteral("0.2"));
    EXPECT_EQ(opened.WellNames, QStringList({"OW1", "OW2"}));
    EXPECT_FALSE(analysis->SameDeriv());
    EXPECT_EQ(analysis->Items(1)->DerivSetting()->Method(), dmRegressive);
    EXPECT_EQ(analysis->Items(1)->DerivSetting()->LSpacing(), 0.3);
    // Dataset 0 was selected but not edited. It has its own dmStandard, so switching to separate
    // settings does not copy the common dmBourdet into it.
    EXPECT_EQ(analysis->Items(0)->DerivSetting()->Method(), dmStandard);
    // The single redraw belongs to Apply; closing with Cancel adds none and does not undo what was
    // applied.
    EXPECT_EQ(redraws, 1);

    // All the same: the common setting takes the combo box and the edit.
    dialogs->derivativeDialog = [](TDerivativeDialogState &d, const TDerivativeDialogHandlers &h) {
        d.AllSame = true;
        h.ModeClick();
        d.MethodIndex = 0;
        h.MethodChange();
        EXPECT_FALSE(d.LSpacingEnabled);
        // No LSpacingChange follows, so the text itself must be read on accepting. The 0.1 is
        // stored even though the edit is disabled for the standard method.
        d.LSpacingText = QStringLiteral("0.1");
        h.Apply();
        return true;
    };
    EXPECT_TRUE(analysis->EditDerivative());
    EXPECT_TRUE(analysis->SameDeriv());
    EXPECT_EQ(analysis->DerivSetting()->Method(), dmStandard);
    EXPECT_EQ(analysis->DerivSetting()->LSpacing(), 0.1);
}

TEST_F(Editors, ExcludeRulesAndFitSettingsNeedAnActiveList)
{
    int redraws = 0;
    dialogs->excludeDataDialog = ([](TExcludeDataDialogState &d, const std::function<void()> &) {
        EXPECT_EQ(d.TimeString, QStringLiteral("s"));
        d.Rules.Add(new TExcludeRule(1, 2));
        return mrOk;
    });
    // Set before EditRules runs, because the dialog's time caption is expected to show the test's
    // unit.
    test->SetUnit_T(units::s);
    EXPECT_TRUE(analysis->EditRules([&](TObject *) { ++redraws; }));
    EXPECT_EQ(analysis->Items(0)->Rules()->Count(), 1);
    EXPECT_EQ(redraws, 1);

    solution->fitSettingsDialog = ([](TFitSettingsDialogState &d) {
        EXPECT_EQ(d.Rows.size(), 2u); // T and S are the visible Theis parameters
        d.MaxIterations = 77;
        d.FitTolerance = 1e-5;
        return true;
    });
    EXPECT_TRUE(analysis->EditFitSettings());
    // Fit settings land in the shared preferences, not in the analysis, so other code reading
    // Preferences() sees them too.
    EXPECT_EQ(Preferences().MaxIterations, 77);
    EXPECT_EQ(Preferences().FitTolerance, 1e-5);

    // Both scripted dialogs are still installed and would accept, so the two false results come
    // from the missing active list.
    analysis->SetActiveList(nullptr);
    EXPECT_FALSE(analysis->EditRules(nullptr));
    EXPECT_FALSE(analysis->EditFitSettings());
}

} // namespace
} // namespace brv
