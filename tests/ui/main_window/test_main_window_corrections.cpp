// The correction and filter commands of the main window, with the model's
// dialogs scripted.
#include "ui/main_window/main_window_fixture.h"

#include "model/data_correction.h"
#include "model/model_dialogs.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/temp_settings_fixture.h"
#include "support/scripted_ui_service.h"
#include "ui/services/instance_bus.h"
#include "ui/app/startup.h"
#include "ui/pages/data_grid.h"
#include "ui/pages/test_page.h"
#include "ui/pages/waterlevel_page.h"
#include "ui/pages/wells_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <cmath>
#include <QDir>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace brv {
namespace {

// Runs the main window's correction and filter commands and checks what they leave in the model,
// the grid and the change flag. The fixture opens on a new project, and the tests set handlers on
// dialogs that fill in a dialog's state and return true for OK or false for Cancel. Answers to
// message boxes are queued in script before the command that asks. IsChanged is put back to false
// before a step whose effect on it is measured, so a true afterwards comes from that step.
class CorrectionCommands : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the lines after it use window. The flag is cleared
        // last, after the reset, so that a test starts from an unchanged project.
        MainWindowFixture::SetUp();
        window->ResetToNewProject();
        window->IsChanged = false;
    }
    // The formula dialog answers a constant 0.5 "drift" for every well.
    void scriptDriftCorrection()
    {
        // Returning true stands for OK. AllWells is what makes the result global: the correction
        // then turns up in the project test's GlobalCorrections and not in the list of one well.
        dialogs->correctionDialog = [](TCorrectionDialogState &s) {
            s.Name = QStringLiteral("drift");
            s.AText = QStringLiteral("0.5");
            s.AllWells = true;
            return true;
        };
    }
    ScopedModelDialogs dialogs;
    ScriptedUiService script;
    // Declared after script, so it is destroyed before the service it was given.
    ScopedUiService scope{script};
};

TEST_F(CorrectionCommands, TrendAndBarometricCorrectionsOfTheActiveTest)
{
    TFormMain &w = *window;
    TTest *test = w.ActiveTest();
    ASSERT_NE(test, nullptr);
    // EXPECT is used so that one missing action does not hide the others; the object name in the
    // message tells which one it was.
    for (QAction *a : {w.AddDataCorrection, w.AddTrendCorrection, w.AddBarometricCorrection, w.DataWLFilter,
                       w.DataWLEditfilter})
        EXPECT_TRUE(w.Test1->actions().contains(a)) << a->objectName().toStdString();

    // Cancel changes nothing.
    w.AddTrendCorrectionExecute();
    // No trend handler has been set yet at this point, which counts as Cancel.
    EXPECT_FALSE(w.IsChanged);
    dialogs->trendDialog = [](TTrendDialogState &s) {
        // Three pairs of text go in and three entries are expected in TrendData, so no row may be
        // dropped or merged.
        s.Rows = {{"0", "1"}, {"1", "1.1"}, {"2", "1.2"}};
        return true;
    };
    w.AddTrendCorrectionExecute();
    EXPECT_TRUE(w.IsChanged);
    ASSERT_NE(test->TrendCorrection(), nullptr);
    EXPECT_EQ(test->TrendCorrection()->TrendData().Count(), 3);

    // The trend command left the flag true; without this reset the barometric check below would
    // pass whatever the command did.
    w.IsChanged = false;
    // BE is set on the model alone and read from the page's field after the command. The field
    // shows two decimals, so 0.4 is expected as "0.40".
    test->SetBE(0.4);
    dialogs->atmDialog = [](TAtmDialogState &s) {
        s.Rows = {{"0", "1000"}, {"60", "1004"}};
        return true;
    };
    w.AddBarometricCorrectionExecute();
    EXPECT_TRUE(w.IsChanged);
    ASSERT_NE(test->BarometricCorrection(), nullptr);
    EXPECT_EQ(w.TestPage->EditBtnBE->text(), QStringLiteral("0.40"));

    // Without a shown water-level list the filter commands do nothing.
    w.IsChanged = false;
    w.DataWLFilterExecute();
    w.DataWLEditfilterExecute();
    EXPECT_FALSE(w.IsChanged);
}

TEST_F(CorrectionCommands, FormulaCorrectionAddedForTheShownListAndDeletedFromItsColumn)
{
    TFormMain &w = *window;
    w.TestPage->GridWells->CreateWell();
    TPumptest *pt = w.Project->ActivePT();
    ASSERT_NE(pt, nullptr);
    // The last list is taken by Count() - 1, which would be -1 for an empty list, hence the
    // assertion first.
    ASSERT_GT(pt->WaterlevelList->Count(), 0);
    TTimeWaterlevel *list = pt->WaterlevelList->Items(pt->WaterlevelList->Count() - 1);
    w.ShowPage(w.TabSheetWL);
    w.WaterlevelPage->SelectList(list);
    ASSERT_EQ(w.WaterlevelPage->ActiveWaterlevelList(), list);
    scriptDriftCorrection();
    w.AddDataCorrectionExecute();
    EXPECT_TRUE(w.IsChanged);
    ASSERT_EQ(pt->GlobalCorrections->Count(), 1);
    TDataGrid *g = w.WaterlevelPage->GridWaterlevels;
    // The grid keeps the correction's address in the header row, row 0, so the column is found by
    // comparing pointers. If no column holds it, col stays -1 and the assertion below stops the
    // test.
    int col = -1;
    for (int c = 0; c < g->columnCount(); ++c)
        if (g->Objects(c, 0) == static_cast<void *>(pt->GlobalCorrections->Items(0)))
            col = c;
    ASSERT_GE(col, 0);
    // The delete command takes its correction from the current column, so the cell is set before
    // each call.
    g->setCurrentCell(1, col);
    // The answer must be queued before the command runs, because the question is asked and
    // answered inside the call.
    script.answerMessage(mrNo);
    w.DeleteCorrectionExecute();
    EXPECT_EQ(pt->GlobalCorrections->Count(), 1);
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, QStringLiteral("Delete the Data Correction drift?"));
    w.IsChanged = false;
    script.answerMessage(mrYes);
    w.DeleteCorrectionExecute();
    EXPECT_EQ(pt->GlobalCorrections->Count(), 0);
    EXPECT_TRUE(w.IsChanged);
    // A column without a correction asks nothing.
    g->setCurrentCell(1, 1);
    // No answer is queued for this call. The request count stays at 2, one for the No and one for
    // the Yes above.
    w.DeleteCorrectionExecute();
    EXPECT_EQ(script.requests().size(), 2u);
}

// The water-level grid reaches the corrections from their columns: the
// header's name link edits (moving a correction that stops being global to
// the list), its cross and the Delete key delete after asking; the page's
// filter switch follows the shown list's filter.
TEST_F(CorrectionCommands, CorrectionColumnsAndFilterSwitchOfTheWaterlevelPage)
{
    TFormMain &w = *window;
    w.TestPage->GridWells->CreateWell();
    TPumptest *pt = w.Project->ActivePT();
    TTimeWaterlevel *list = pt->WaterlevelList->Items(pt->WaterlevelList->Count() - 1);
    w.ShowPage(w.TabSheetWL);
    w.WaterlevelPage->SelectList(list);
    QToolBar *bar = w.WaterlevelPage->RzToolbar1;
    // An assertion, since the button is dereferenced in the lines that follow.
    ASSERT_NE(w.BtnDataCorrection, nullptr);
    EXPECT_EQ(w.BtnDataCorrection->defaultAction(), w.AddDataCorrection);
    // Comparing whole lists fixes both the content and the order of the menu: trend first,
    // barometric second, nothing else.
    EXPECT_EQ(w.BtnDataCorrection->menu()->actions(),
              (QList<QAction *>{w.AddTrendCorrection, w.AddBarometricCorrection}));
    for (QWidget *child : {static_cast<QWidget *>(w.BtnDataCorrection), static_cast<QWidget *>(w.BtnFilterSettings),
                           static_cast<QWidget *>(w.CheckBoxFilter)})
        EXPECT_EQ(child->parentWidget(), bar);
    EXPECT_EQ(w.BtnFilterSettings->defaultAction(), w.DataWLEditfilter);

    // The switch turns the list's filter on and off; its settings come up
    // when a switched-on filter has nothing set yet.
    ASSERT_NE(list->Filter(), nullptr);
    EXPECT_TRUE(w.CheckBoxFilter->isEnabled());
    EXPECT_FALSE(w.CheckBoxFilter->isChecked());
    // click() acts as the user's click does. The model's filter, the check box and the
    // DataWLFilter action hold the same state and are checked together, so that none of them lags
    // behind.
    w.CheckBoxFilter->click();
    EXPECT_TRUE(list->Filter()->Enabled());
    EXPECT_TRUE(w.CheckBoxFilter->isChecked());
    EXPECT_TRUE(w.DataWLFilter->isChecked());
    w.CheckBoxFilter->click();
    EXPECT_FALSE(list->Filter()->Enabled());
    EXPECT_FALSE(w.CheckBoxFilter->isChecked());
    // The filter is changed directly in the model, past the page. The list's click handler then
    // makes the page read the state again, and the check box must follow.
    list->Filter()->SetEnabled(true);
    w.WaterlevelPage->LBWaterlevelsClick();
    EXPECT_TRUE(w.CheckBoxFilter->isChecked());
    list->Filter()->SetEnabled(false);
    w.WaterlevelPage->LBWaterlevelsClick();

    scriptDriftCorrection();
    w.AddDataCorrectionExecute();
    ASSERT_EQ(pt->GlobalCorrections->Count(), 1);
    TDataCorrection *c = pt->GlobalCorrections->Items(0);
    TDataGrid *g = w.WaterlevelPage->GridWaterlevels;
    // Looks the column up afresh at each call, since adding, moving or deleting a correction
    // changes the columns. Gives -1 when the correction has none.
    auto columnOf = [g](TDataCorrection *corr) {
        for (int col = 0; col < g->columnCount(); ++col)
            if (g->Objects(col, 0) == static_cast<void *>(corr))
                return col;
        return -1;
    };
    int col = columnOf(c);
    ASSERT_GE(col, 0);
    auto *header = qobject_cast<QLabel *>(g->cellWidget(0, col));
    ASSERT_NE(header, nullptr);
    // The target of the name link tells where the correction is kept: "global" here, "local" once
    // it has moved into the list.
    EXPECT_TRUE(header->text().contains(QStringLiteral("href=\"global\"")));
    EXPECT_TRUE(header->text().contains(QStringLiteral("href=\"delete\"")));
    EXPECT_TRUE(header->text().contains(QStringLiteral("drift [m]")));

    // Cancel of the dialog changes nothing; OK with one well only moves the
    // correction into the shown list.
    dialogs->correctionDialog = [](TCorrectionDialogState &) { return false; };
    w.IsChanged = false;
    // Emitting the signal stands for a click on the link. Events are processed before the result
    // is read, so that work left for the event loop is done by then.
    emit header->linkActivated(QStringLiteral("global"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.IsChanged);
    dialogs->correctionDialog = [](TCorrectionDialogState &s) {
        // Only AllWells is changed; name and formula stay as the dialog received them.
        s.AllWells = false;
        return true;
    };
    emit header->linkActivated(QStringLiteral("global"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.IsChanged);
    EXPECT_EQ(pt->GlobalCorrections->Count(), 0);
    ASSERT_EQ(list->Corrections().Count(), 1);
    // The pointers are compared because the same object has to move. A copy would have another
    // address, and the column lookup below would miss it.
    EXPECT_EQ(list->Corrections().Items(0), c);
    // Column and header label are fetched again, since the ones from before the move may no longer
    // be the grid's.
    col = columnOf(c);
    ASSERT_GE(col, 0);
    header = qobject_cast<QLabel *>(g->cellWidget(0, col));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->text().contains(QStringLiteral("href=\"local\"")));

    EXPECT_TRUE(g->actions().contains(w.DeleteCorrection));
    // The action's enabled state follows the current column: off in column 1, which has no
    // correction, on in the correction's column.
    g->setCurrentCell(1, 1);
    EXPECT_FALSE(w.DeleteCorrection->isEnabled());
    g->setCurrentCell(1, col);
    EXPECT_TRUE(w.DeleteCorrection->isEnabled());

    // The cross asks; No keeps the correction.
    script.answerMessage(mrNo);
    emit header->linkActivated(QStringLiteral("delete"));
    QCoreApplication::processEvents();
    EXPECT_EQ(list->Corrections().Count(), 1);
    // The column must still be current after the No, because the Delete key below acts on it.
    EXPECT_EQ(g->currentColumn(), col);

    // The Delete key on that column asks too.
    g->setFocus();
    script.answerMessage(mrNo);
    // sendEvent delivers at once and does not take ownership, so one event on the stack can be
    // sent twice.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(g, &del);
    EXPECT_EQ(list->Corrections().Count(), 1);
    // Two questions so far, one from the cross and one from the key, both answered No.
    const size_t asked = script.requests().size();
    EXPECT_EQ(asked, 2u);
    script.answerMessage(mrYes);
    QCoreApplication::sendEvent(g, &del);
    EXPECT_EQ(list->Corrections().Count(), 0);
    // From here c serves only as an address to compare and is not dereferenced.
    EXPECT_EQ(columnOf(c), -1);
    EXPECT_EQ(g->cellWidget(0, col), nullptr);
}

// The test page's BE field: typed text (empty = not entered, other text
// keeps BE) and the dialog behind its button, whose result is kept with the
// two decimals the field shows.
TEST_F(CorrectionCommands, BarometricEfficiencyTypedOrComputedOnTheTestPage)
{
    TFormMain &w = *window;
    TTest *test = w.ActiveTest();
    ASSERT_NE(test, nullptr);
    QLineEdit *field = w.TestPage->EditBtnBE;
    EXPECT_FALSE(field->isReadOnly());
    // The order of the cases matters, as each starts from the BE the one before left: "abc" must
    // keep the 0.35 typed first, and " 0.5 " leaves the 0.5 that the Cancel check below expects.
    const struct {
        const char *typed;
        double be; // NaN: not entered
    } cases[] = {{"0.35", 0.35}, {"abc", 0.35}, {"", std::nan("")}, {" 0.5 ", 0.5}};
    for (const auto &c : cases) {
        w.IsChanged = false;
        // Clearing the field from code must not reach BE, otherwise "abc" would find no 0.35 to
        // keep. Only the typed keys count as input.
        field->setText(QString());
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        // An empty string sends no key, so the change handler is called directly for this case.
        if (!*c.typed)
            w.TestPage->EditBtnBEChange(QString());
        EXPECT_TRUE(w.IsChanged) << c.typed;
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(c.be))
            EXPECT_TRUE(std::isnan(test->BE())) << c.typed;
        else
            EXPECT_DOUBLE_EQ(test->BE(), c.be) << c.typed;
    }

    // Cancel keeps BE and the text.
    bool shown = false;
    dialogs->beDialog = [&shown](TBEDialogState &) {
        shown = true;
        return false;
    };
    w.TestPage->BtnBE->click();
    EXPECT_TRUE(shown);
    EXPECT_DOUBLE_EQ(test->BE(), 0.5);
    dialogs->beDialog = [](TBEDialogState &s) {
        s.Rows = {{"1000", "2.5"}, {"1010", "2.45"}};
        // Four decimals are given on purpose: 0.4871 is shown as "0.49", and BE must then hold
        // 0.49 and not the finer value.
        s.BE = 0.4871;
        return true;
    };
    w.TestPage->BtnBE->click();
    EXPECT_EQ(field->text(), QStringLiteral("0.49"));
    EXPECT_DOUBLE_EQ(test->BE(), 0.49);
}

} // namespace
} // namespace brv
