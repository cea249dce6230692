/*
 * Drives the report layout dialogs as a user would and checks what reaches the preferences in
 * memory and in the settings store. A test presets some preferences, then calls run, which opens
 * the dialog through its edit function, hands it to a handler and presses OK or Cancel. Afterwards
 * storedPreferences reads the store afresh, so a change that was made only in memory is noticed.
 * Preferences() is shared by the whole program, so presets must be made before the dialog opens.
 * The last test leaves the dialogs aside and checks how a user field controls its edit and label.
 */
#include "views/reports/gui/report_layout_dlg.h"
#include "foundation/settings/gui/user_field_qt.h"
#include "foundation/settings/settings.h"

#include "platform/settings_store.h"
#include "platform/ui_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include "foundation/settings/temp_settings_fixture.h"
#include "support/scripted_ui_service.h"

#include <gtest/gtest.h>

#include <functional>

namespace brv {
namespace {

class LayoutDialogs : public TempSettingsTest {
protected:
    // Runs edit with a handler that gets the modal dialog as soon as it shows,
    // may check and change it, and then confirms (or cancels) it.
    template <typename Dlg>
    bool run(bool (*edit)(QWidget *), const std::function<void(Dlg &)> &handle, bool confirm = true)
    {
        // edit blocks until the dialog closes, so the work is done by a timer callback inside the
        // dialog's own event loop. The callback uses these locals by reference, which holds
        // because run is still waiting in edit while it fires.
        bool handled = false;
        std::function<void()> poll;
        poll = [&] {
            // The cast gives null both when no modal window is up yet and when it is of another
            // type; either way the callback tries again after 10 ms.
            auto *dlg = qobject_cast<Dlg *>(QApplication::activeModalWidget());
            if (!dlg) {
                QTimer::singleShot(10, poll);
                return;
            }
            handle(*dlg);
            handled = true;
            auto *buttons = dlg->template findChild<QDialogButtonBox *>();
            buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        };
        // Has to be queued before edit is called, since nothing after that call runs until the
        // dialog is gone.
        QTimer::singleShot(0, poll);
        const bool result = edit(nullptr);
        // Catches an edit function that returns without having shown its dialog, in which case
        // none of the handler's checks would have run.
        EXPECT_TRUE(handled);
        return result;
    }

    // What the settings store holds now, read fresh.
    static TPreferences storedPreferences()
    {
        // The order matters: keep the values in memory, reset them to the defaults, load, copy the
        // result, then put the old values back. Without the reset, a setting missing from the
        // store could pass for a stored one because memory still holds it. Putting the values back
        // lets a test go on as if nothing had been read.
        const TPreferences inMemory = Preferences();
        Preferences() = TPreferences{};
        LoadPreferences();
        TPreferences stored = Preferences();
        Preferences() = inMemory;
        return stored;
    }
};

TEST_F(LayoutDialogs, WellsReportColumns)
{
    // Bit i stands for item i of the column list, so items 0, 1 and 11 start out checked.
    Preferences().WellColumns = 0b100000000011; // bits 0, 1 and 11
    const bool ok = run<TColumnsReportLayoutDlg>(EditWellReportLayout, [](TColumnsReportLayoutDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Wells report settings"));
        EXPECT_EQ(d.CheckBox->text(), QStringLiteral("Print well image with legend"));
        EXPECT_EQ(d.ColumnsLabel->text(), QStringLiteral("Columns"));
        EXPECT_TRUE(d.CheckBox->isChecked());
        // A failed ASSERT leaves only this handler, before item(11) could be null; run still
        // presses OK, so the test does not hang in the dialog.
        ASSERT_EQ(d.Columns->count(), 12);
        EXPECT_EQ(d.Columns->item(11)->text(), QStringLiteral("bottom of casing - top of aquifer"));
        EXPECT_EQ(d.Columns->item(11)->checkState(), Qt::Checked);
        EXPECT_EQ(d.Columns->item(2)->checkState(), Qt::Unchecked);
        d.CheckBox->setChecked(false);
        d.Columns->item(0)->setCheckState(Qt::Unchecked);
        d.Columns->item(7)->setCheckState(Qt::Checked);
    });
    EXPECT_TRUE(ok);
    // Clearing bit 0 and setting bit 7 turns bits 0, 1 and 11 into 1, 7 and 11. The untouched bits
    // must survive the round trip through the list.
    EXPECT_EQ(Preferences().WellColumns, 0b100010000010);
    EXPECT_FALSE(Preferences().WellImage);
    EXPECT_EQ(storedPreferences().WellColumns, 0b100010000010);
    EXPECT_FALSE(storedPreferences().WellImage);
}

TEST_F(LayoutDialogs, AnalysesReportColumnsAndCancelChangesNothing)
{
    const bool cancelled = run<TColumnsReportLayoutDlg>(
        EditAnalysesReportLayout, [](TColumnsReportLayoutDlg &d) { d.CheckBox->setChecked(true); }, false);
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(Preferences().AnalysesAverage);
    // Looked up before any dialog is confirmed: Cancel must not even create the section in the
    // store.
    EXPECT_FALSE(SettingsIni(SettingsKey).SectionExists(QStringLiteral("Report")));

    const bool ok = run<TColumnsReportLayoutDlg>(EditAnalysesReportLayout, [](TColumnsReportLayoutDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Analyses Results Report"));
        EXPECT_EQ(d.GroupBox->title(), QStringLiteral("Customize the analyses report layout"));
        EXPECT_EQ(d.CheckBox->text(), QStringLiteral("Print average value"));
        ASSERT_EQ(d.Columns->count(), 6);
        EXPECT_EQ(d.Columns->item(5)->text(), QStringLiteral("Well"));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(d.Columns->item(i)->checkState(), Qt::Checked);
        d.CheckBox->setChecked(true);
        d.Columns->item(3)->setCheckState(Qt::Unchecked);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(storedPreferences().AnalysesAverage);
    // Six checked columns make 63, and unchecking item 3 takes away bit 3, which is 8, leaving 55.
    EXPECT_EQ(storedPreferences().AnalysesColumns, 63 - 8);
}

TEST_F(LayoutDialogs, AnalysisReport)
{
    const bool ok = run<TAnalysisReportLayoutDlg>(EditAnalysisReportLayout, [](TAnalysisReportLayoutDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Analysis report settings"));
        EXPECT_EQ(d.CBPWDist->text(), QStringLiteral("Print radius as radial distance for pumping well"));
        EXPECT_EQ(d.CBHideStorativity->text(), QStringLiteral("Hide storativity for pumping well"));
        EXPECT_TRUE(d.CBPWDist->isChecked());
        EXPECT_FALSE(d.CBHideStorativity->isChecked());
        // Both boxes are turned to the opposite of what they showed, so a setting that was not
        // written would come back with its old value.
        d.CBPWDist->setChecked(false);
        d.CBHideStorativity->setChecked(true);
    });
    EXPECT_TRUE(ok);
    const TPreferences stored = storedPreferences();
    EXPECT_FALSE(stored.AnalysisPWDist);
    EXPECT_TRUE(stored.HideStorativity);
}

TEST_F(LayoutDialogs, LugeonSummaryInWholeMillimetres)
{
    // The widths and the row height are kept in tenths of a millimetre but edited in whole ones.
    Preferences().WDCol3 = 305; // shown as 30 mm
    Preferences().WDPressureChart = false;
    const bool ok = run<TLugeonSummaryLayoutDlg>(EditLugeonSummaryLayout, [](TLugeonSummaryLayoutDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lugeon Tests Summary Report"));
        EXPECT_EQ(d.SpinCol1->value(), 20);
        EXPECT_EQ(d.SpinCol3->value(), 30);
        EXPECT_EQ(d.SpinRowHeight->value(), 45);
        EXPECT_EQ(d.SpinCol1->maximum(), 100);
        EXPECT_EQ(d.SpinCol3->maximum(), 200);
        EXPECT_EQ(d.SpinRowHeight->maximum(), 250);
        EXPECT_EQ(d.CBFlowP->text(), QStringLiteral("Flow vs. Pressure"));
        EXPECT_FALSE(d.CBPressure->isChecked());
        EXPECT_TRUE(d.LinkRestore->text().contains(QStringLiteral("Restore factory settings")));
        d.SpinCol3->setValue(99);
        d.CBLugeons->setChecked(false);
        // Emitting the signal stands in for a click on the link. The restored values are the
        // factory ones and not those the dialog opened with: the pressure box gets checked
        // although the preference was set to false above.
        emit d.LinkRestore->linkActivated(QStringLiteral("restore"));
        EXPECT_EQ(d.SpinCol3->value(), 30);
        EXPECT_TRUE(d.CBLugeons->isChecked());
        EXPECT_TRUE(d.CBPressure->isChecked());
        // These changes come after the restore, which would otherwise undo them. They are stored
        // times ten, so 25 becomes 250 and the row height limit of 250 becomes 2500.
        d.SpinCol1->setValue(25);
        d.SpinRowHeight->setValue(250);
        d.CBFlowP->setChecked(false);
    });
    EXPECT_TRUE(ok);
    const TPreferences stored = storedPreferences();
    EXPECT_EQ(stored.WDCol1, 250);
    // The 305 from the start is gone: the field held 30 when OK was pressed, and that is stored as
    // 300.
    EXPECT_EQ(stored.WDCol3, 300);
    EXPECT_EQ(stored.WDRowHeight, 2500);
    EXPECT_TRUE(stored.WDLugeonChart);
    EXPECT_FALSE(stored.WDFlowPChart);
    EXPECT_TRUE(stored.WDPressureChart);
}

TEST_F(LayoutDialogs, TrendReportTakesAnyOtherColumnCountAsTwo)
{
    // Neither button stands for 3, so the dialog selects two columns, and OK then stores 2 even
    // though the user never touched the choice.
    Preferences().TrendDataColumns = 3;
    const bool ok = run<TTrendReportLayoutDlg>(EditTrendReportLayout, [](TTrendReportLayoutDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Trend Analysis Report"));
        EXPECT_EQ(d.CBtTest->text(), QStringLiteral("Print t-Test results"));
        EXPECT_EQ(d.CBGraph->text(), QStringLiteral("Print diagram"));
        EXPECT_EQ(d.RGDataColumns->title(), QStringLiteral("Data columns"));
        EXPECT_TRUE(d.CBtTest->isVisible());
        EXPECT_TRUE(d.RBTwoColumns->isChecked());
        d.CBtTest->setChecked(false);
    });
    EXPECT_TRUE(ok);
    TPreferences stored = storedPreferences();
    EXPECT_EQ(stored.TrendDataColumns, 2);
    EXPECT_FALSE(stored.tTest);
    EXPECT_TRUE(stored.TrendGraph);

    // The second pass covers the other button; its outcome is checked in the store alone.
    run<TTrendReportLayoutDlg>(EditTrendReportLayout,
                               [](TTrendReportLayoutDlg &d) { d.RBOneColumn->setChecked(true); });
    EXPECT_EQ(storedPreferences().TrendDataColumns, 1);
}

TEST_F(LayoutDialogs, BarometricReportHidesTheTTest)
{
    Preferences().AtmDataColumns = 1;
    const bool ok = run<TTrendReportLayoutDlg>(EditBarometricReportLayout, [](TTrendReportLayoutDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Barometric Effects Report"));
        EXPECT_EQ(d.GroupBox->title(), QStringLiteral("Customize the Barometric Effects report layout"));
        // The trend report uses the same dialog class and shows this box. The check works because
        // run calls the handler only once the dialog is the active modal window.
        EXPECT_FALSE(d.CBtTest->isVisible());
        EXPECT_TRUE(d.RBOneColumn->isChecked());
        EXPECT_TRUE(d.CBGraph->isChecked());
        d.CBGraph->setChecked(false);
        d.RBTwoColumns->setChecked(true);
    });
    EXPECT_TRUE(ok);
    const TPreferences stored = storedPreferences();
    EXPECT_EQ(stored.AtmDataColumns, 2);
    EXPECT_FALSE(stored.AtmGraph);
    EXPECT_TRUE(stored.tTest); // the trend report's setting is untouched
}

TEST_F(LayoutDialogs, SettingsThatCannotBeStoredAreReportedAndKeptForTheRun)
{
    // A file where the settings folder should be makes every write fail.
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Comes after the blocking file exists and before the dialog opens, so that saving on OK runs
    // into it.
    SettingsStore::SetRootFolders(dir.filePath("blocked"), dir.filePath("machine"));
    ScriptedUiService service;
    ScopedUiService installed(service);
    // The answer must be waiting before run, because the error message comes up while the edit
    // function is still at work.
    service.answerMessage(mrOk);
    const bool ok = run<TAnalysisReportLayoutDlg>(
        EditAnalysisReportLayout, [](TAnalysisReportLayoutDlg &d) { d.CBHideStorativity->setChecked(true); });
    // A failed write does not count as a cancel: the call still returns true, the new value stays
    // in memory, and the user gets exactly one error message.
    EXPECT_TRUE(ok);
    EXPECT_TRUE(Preferences().HideStorativity);
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].type, mtError);
    EXPECT_FALSE(service.requests()[0].text.isEmpty());
}

TEST(UserFieldGui, EditAndLabelFollowTheField)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *label = new QLabel(&form);
    // A child of a hidden window is never visible, so without this the checks for true below would
    // fail and those for false would prove nothing.
    form.show();
    TUserField field(QStringLiteral("TestField"));
    field.SetCaption(QStringLiteral("Order"));
    SetGUI(field, edit, label);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Order"));
    field.SetVisible(true);
    // Either widget may be null; the other one still takes on the field's visibility.
    SetGUI(field, edit, nullptr);
    SetGUI(field, nullptr, label);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(label->isVisible());
}

} // namespace
} // namespace brv
