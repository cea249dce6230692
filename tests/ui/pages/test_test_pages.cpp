// The pages on which a pumping test is entered: test page and wells grid,
// test list, discharge and water-level pages, driven through their widgets.
#include "ui/main_window/main_window.h"

#include "charts/gui/cm_chart_window.h"
#include "model/model_dialogs.h"
#include "foundation/persist/status.h"
#include "model/gui/dialog_test_tools.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/slugtest.h"
#include "model/step_extrapolation.h"
#include "foundation/settings/user_field.h"
#include "model/well.h"
#include "platform/format.h"
#include "support/recording_canvas.h"
#include "support/scripted_ui_service.h"
#include "ui/main_window/open_project_fixture.h"
#include "ui/pages/data_grid.h"
#include "ui/pages/discharge_page.h"
#include "ui/pages/test_page.h"
#include "ui/pages/waterlevel_page.h"
#include "ui/pages/wells_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

using namespace brv;

namespace {

class TestPagesTest : public OpenProjectFixture {
protected:
    TWellsGrid &wells() { return *w().GridWells; }
    TDataGrid &dischargeGrid() { return *w().DischargePage->GridDischarge; }
    TDataGrid &levelGrid() { return *w().WaterlevelPage->GridWaterlevels; }
    // A new slug test of the project's well at this static level, its
    // water-level page shown.
    TSlugtest *showNewSlugTest(double staticLevel)
    {
        w().CreateTestExecute(1);
        auto *slug = dynamic_cast<TSlugtest *>(w().Project->ActiveTest());
        if (!slug)
            return nullptr;
        slug->SetWellType(w().Project->Wells->Items(0), wtPumpwell);
        slug->Waterlevel->SetStaticWaterlevel(staticLevel);
        w().ShowPage(w().TabSheetWL);
        return slug;
    }
    // Types a text into a cell as the user does: the editor's commit.
    static void type(TDataGrid &grid, int col, int row, const QString &text)
    {
        if (row >= grid.rowCount())
            grid.SetRowCount(row + 1);
        QTableWidgetItem *item = grid.item(row, col);
        if (!item) {
            grid.setItem(row, col, new QTableWidgetItem);
            item = grid.item(row, col);
        }
        item->setText(text);
    }
    // Types into cell (1, 1) through its editor, key by key, as the user
    // does, and ends with Return.
    static void typeKeys(TDataGrid &grid, const QString &text)
    {
        grid.setCurrentCell(1, 1);
        QTest::keyClick(&grid, text.at(0).toLatin1()); // opens the editor
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static void paste(TDataGrid &grid, int col, int row, const QString &block)
    {
        grid.setFocus();
        grid.setCurrentCell(row, col);
        QApplication::clipboard()->setText(block);
        grid.PasteFromClipboard();
    }
    static void chooseUnit(QComboBox *combo, TConvType unit)
    {
        const int index = combo->findData(QVariant::fromValue(static_cast<int>(unit)));
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static std::vector<std::pair<double, double>> points(const TDatalist &list)
    {
        std::vector<std::pair<double, double>> result;
        for (int i = 0; i < list.Count(); ++i)
            result.emplace_back(list.Items(i)->X(), list.Items(i)->Y());
        return result;
    }
    // The new project's pumping well and a second well as observation well,
    // both typed into the grid.
    void enterTwoWells()
    {
        wells().CreateWell();
        ASSERT_EQ(w().Project->Wells->Count(), 2);
        type(wells(), TWellsGrid::colName, 1, QStringLiteral("PW 1"));
        type(wells(), TWellsGrid::colR, 1, QStringLiteral("0.1"));
        type(wells(), TWellsGrid::colX, 2, QStringLiteral("30"));
        type(wells(), TWellsGrid::colY, 2, QStringLiteral("40"));
        type(wells(), TWellsGrid::colElevation, 2, QStringLiteral("100"));
    }
    // Every row's cell object in column 0 is a point of the list, and every
    // point at most one row's.
    static bool rowsReferToPointsOf(const TDataGrid &grid, const TDatalist &list)
    {
        std::set<const void *> seen;
        for (int r = 1; r < grid.rowCount(); ++r)
            if (const void *p = grid.Objects(0, r)) {
                if (list.IndexOf(static_cast<const TObject *>(p)) < 0 || !seen.insert(p).second)
                    return false;
            }
        return true;
    }
};

TEST_F(TestPagesTest, TwoWellsTypedIntoTheGridReachTheWellsInMetres)
{
    enterTwoWells();
    TWell *pw = w().Project->Wells->Items(0), *ow = w().Project->Wells->Items(1);
    EXPECT_EQ(pw->Name(), "PW 1");
    EXPECT_EQ(pw->ScreenRadius(), 0.1);
    EXPECT_EQ(ow->X(), 30);
    EXPECT_EQ(ow->Y(), 40);
    EXPECT_EQ(ow->Altitude(), 100);
    EXPECT_EQ(pt().GetWellType(pw), wtPumpwell);
    EXPECT_EQ(pt().GetWellType(ow), wtObsWell);
    EXPECT_TRUE(w().IsChanged);
    // Rows: header, two wells, the link row, the (hidden) picture row.
    EXPECT_EQ(wells().rowCount(), 5);
    EXPECT_EQ(wells().Cells(TWellsGrid::colType, 2), "Observation Well");

    // In feet: typing 1 stores 0.3048 m; the direction is normalised.
    chooseUnit(w().TestPage->ComboBoxLength, units::ft);
    type(wells(), TWellsGrid::colR, 2, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(ow->ScreenRadius(), 0.3048);
    for (const auto &[typed, stored] : std::vector<std::pair<const char *, double>>{{"270", 90}, {"-90", 90}, {"180", 0}}) {
        type(wells(), TWellsGrid::colDirection, 2, QString::fromLatin1(typed));
        EXPECT_EQ(ow->Direction(), stored) << typed;
    }
    // A kind chosen from the list changes the well's role.
    type(wells(), TWellsGrid::colType, 2, QStringLiteral("Not Used"));
    EXPECT_EQ(pt().GetWellType(ow), wtNotUsed);
    EXPECT_EQ(pt().WaterlevelList->Count(), 1);
    // The navigator lists both wells.
    EXPECT_EQ(w().NavigatorTree->topLevelItem(0)->childCount(), 2);
}

TEST_F(TestPagesTest, UnitChangesConvertTheValuesEnteredOrKeepTheNumbers)
{
    enterTwoWells();
    TTimeDischarge *q = pt().DischargeList->Items(0);
    q->AddDatapoint(60, 0.01);
    pt().SetThickness(10);
    w().SetProjectControls();
    struct Case {
        QComboBox *combo;
        TConvType unit;
        bool convert;
        std::function<double()> value;
        double expected;
    };
    TWell *pw = w().Project->Wells->Items(0);
    TTestPage &page = *w().TestPage;
    const std::vector<Case> cases = {
        {page.ComboBoxTime, units::min, true, [&] { return q->Items(0)->X(); }, 1},
        {page.ComboBoxDischarge, units::l_s, true, [&] { return q->Items(0)->Y(); }, 10},
        {page.ComboBoxLength, units::cm, true, [&] { return pt().Thickness(); }, 1000},
        // Converted, the wells keep metres and the grid shows the new unit.
        {page.ComboBoxLength, units::ft, true, [&] { return pw->ScreenRadius(); }, 0.1},
        // Not converted, the numbers stay: the well's radius is reinterpreted.
        {page.ComboBoxLength, units::m, false, [&] { return pw->ScreenRadius(); }, 0.1 / 0.3048},
        {page.ComboBoxTime, units::s, false, [&] { return q->Items(0)->X(); }, 1},
    };
    for (const Case &c : cases) {
        page.CBoxConvertUnits->setChecked(c.convert);
        chooseUnit(c.combo, c.unit);
        EXPECT_NEAR(c.value(), c.expected, 1e-12 * std::abs(c.expected)) << c.combo->objectName().toStdString();
    }
    // Site-plan unit unconverted: the grid shows the same numbers.
    page.CBoxConvertUnits->setChecked(false);
    chooseUnit(page.ComboBoxLengthMap, units::ft);
    EXPECT_EQ(wells().Cells(TWellsGrid::colX, 2), "30");
    EXPECT_EQ(wells().Cells(TWellsGrid::colX, 0), "X [ft]");
    page.CBoxConvertUnits->setChecked(true);
    chooseUnit(page.ComboBoxLengthMap, units::m);
    EXPECT_EQ(wells().Cells(TWellsGrid::colX, 2), FloatToStr(30 * 0.3048));
}

TEST_F(TestPagesTest, FieldsShowTheModelsValuesLongTextsFromTheirBeginning)
{
    TTestPage &page = *w().TestPage;
    const QString location = QStringLiteral("Gridley, Illinois (Walton 1962; Fetter 2001, Table 5.1), a long way out");
    w().Project->SetLocation(location);
    pt().SetName(location);
    pt().SetThickness(5.5);
    page.SetProjectControls();
    for (QLineEdit *edit : {page.EditProjectLocation, page.EditPTName}) {
        EXPECT_EQ(edit->text(), location);
        EXPECT_EQ(edit->cursorPosition(), 0) << edit->objectName().toStdString();
    }
    // Letters in the thickness leave it as it was, and once the field is
    // left it shows that thickness again.
    ui.clear();
    page.EditPTThickness->setFocus();
    page.EditPTThickness->selectAll();
    QTest::keyClicks(page.EditPTThickness, QStringLiteral("abc"));
    EXPECT_EQ(pt().Thickness(), 5.5);
    EXPECT_EQ(page.EditPTThickness->text(), "abc");
    QTest::keyClick(page.EditPTThickness, Qt::Key_Return);
    EXPECT_EQ(page.EditPTThickness->text(), "5.5");
    EXPECT_EQ(pt().Thickness(), 5.5);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TestPagesTest, TheReportUserFieldsDecideWhetherAndHowThePagesShowTheirEdits)
{
    struct Case {
        TUserField *field;
        QLabel *label;
        QLineEdit *edit;
        QWidget *page;
        QString caption;
    };
    const Case cases[] = {
        {TestField, w().TestPage->LblTestUser, w().TestPage->EditTestUser, w().TabSheetPT, QStringLiteral("Borehole")},
        {DischargeField, w().DischargePage->LblDischarge, w().DischargePage->EditDischarge, w().TabSheetDischarge,
         QStringLiteral("Pump type")},
        {WaterlevelField, w().WaterlevelPage->LblUserWL, w().WaterlevelPage->LabeledEditWL, w().TabSheetWL,
         QStringLiteral("Logger no.")},
    };
    auto shot = [this](const QString &name) {
        const QByteArray shots = qgetenv("BRIVANTO_SHOTS");
        if (!shots.isEmpty())
            w().grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/user_field_") + name +
                            QStringLiteral(".png"));
    };
    // As the window starts: no field reaches the report, so no page asks for
    // its text.
    for (const Case &c : cases) {
        w().ShowPage(c.page);
        shot(c.edit->objectName() + QStringLiteral("_hidden"));
        EXPECT_FALSE(c.edit->isVisible()) << c.edit->objectName().toStdString();
        EXPECT_FALSE(c.label->isVisible()) << c.edit->objectName().toStdString();
    }
    for (const Case &c : cases) {
        c.field->SetCaption(c.caption);
        c.field->SetVisible(true);
    }
    w().ApplyPreferences();
    for (const Case &c : cases) {
        w().ShowPage(c.page);
        EXPECT_TRUE(c.edit->isVisible()) << c.edit->objectName().toStdString();
        EXPECT_TRUE(c.label->isVisible()) << c.edit->objectName().toStdString();
        EXPECT_EQ(c.label->text(), c.caption);
        shot(c.edit->objectName());
    }
    for (const Case &c : cases) {
        c.field->SetVisible(false);
        c.field->SetCaption(QString());
    }
    w().ApplyPreferences();
    for (const Case &c : cases) {
        w().ShowPage(c.page);
        EXPECT_FALSE(c.edit->isVisible()) << c.edit->objectName().toStdString();
    }
}

TEST_F(TestPagesTest, ThePageLeaveChecksOfTheTestPage)
{
    w().ShowPage(w().TabSheetPT);
    struct Case {
        double thickness, be;
        bool allowed;
    };
    for (const Case &c : std::vector<Case>{{NAN, NAN, true}, {0, NAN, false}, {-1, NAN, false}, {5, NAN, true}}) {
        pt().SetThickness(c.thickness);
        ui.clear();
        EXPECT_EQ(w().PageControlMainChanging(), c.allowed) << c.thickness;
        EXPECT_EQ(messages().size(), c.allowed ? 0 : 1);
    }
    // Without a pumping well the page cannot be left.
    pt().SetWellType(w().Project->Wells->Items(0), wtNotUsed);
    ui.clear();
    EXPECT_FALSE(w().PageControlMainChanging());
    EXPECT_EQ(messages(), QStringList{"Please specify at least one pumping well for the test in the wells grid!"});
}

TEST_F(TestPagesTest, TestsAreCreatedListedInGroupsAndDeleted)
{
    w().CreateTestExecute(0);
    w().CreateTestExecute(1);
    ASSERT_EQ(w().Project->Count(), 3);
    EXPECT_EQ(w().Project->ActiveTest(), w().Project->Items(2));
    EXPECT_EQ(w().TestPage->GBoxPumptest->title(), "Slug Test");
    EXPECT_FALSE(w().PageControlMain->isTabVisible(w().PageControlMain->indexOf(w().TabSheetDischarge)));
    EXPECT_EQ(w().PageControlMain->tabText(w().PageControlMain->indexOf(w().TabSheetWL)), "2 - Water Level");
    // Groups: pumping tests (two), slug tests (one).
    ASSERT_GE(w().ListViewTests->topLevelItemCount(), 2);
    EXPECT_EQ(w().ListViewTests->topLevelItem(0)->text(0), "Pumping Tests");
    EXPECT_EQ(w().ListViewTests->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(w().ListViewTests->topLevelItem(1)->childCount(), 1);

    // The first pumping test deleted, a new one takes number 2 again.
    const QString second = w().Project->Items(1)->Name();
    w().ListViewTests->setCurrentItem(w().FindTestListItem(w().Project->Items(0)));
    w().DeleteSelectedTest();
    w().CreateTestExecute(0);
    EXPECT_EQ(w().Project->ActiveTest()->Name(), second);
    // The dialog deletes all; a new pumping test stays.
    w().RunDeleteTestDlg = [](const QStringList &names) {
        QList<int> all;
        for (int i = 0; i < names.size(); ++i)
            all << i;
        return all;
    };
    w().DeleteTestsExecute();
    ASSERT_EQ(w().Project->Count(), 1);
    EXPECT_EQ(w().Project->ActiveTest()->Name(), "Pumping Test 1");
    EXPECT_EQ(w().TestPage->EditPTName->text(), "Pumping Test 1");
}

TEST_F(TestPagesTest, AThreeStepDischargeTypedAndPasted)
{
    enterTwoWells();
    w().ShowPage(w().TabSheetDischarge);
    TTimeDischarge *q = pt().DischargeList->Items(0);
    TDischargePage &page = *w().DischargePage;
    page.RBVariableRate->click();
    EXPECT_FALSE(q->Constant());
    EXPECT_TRUE(dischargeGrid().isEnabled());

    type(dischargeGrid(), 1, 1, QStringLiteral("60"));
    EXPECT_EQ(q->Count(), 0); // a time alone is no point
    type(dischargeGrid(), 2, 1, QStringLiteral("0.01"));
    EXPECT_EQ(points(*q), (std::vector<std::pair<double, double>>{{60, 0.01}}));
    EXPECT_EQ(dischargeGrid().Cells(0, 1), "1");

    paste(dischargeGrid(), 1, 2, QStringLiteral("120\t0.02\r\n180\t0.03\r\n"));
    EXPECT_EQ(points(*q), (std::vector<std::pair<double, double>>{{60, 0.01}, {120, 0.02}, {180, 0.03}}));
    EXPECT_TRUE(rowsReferToPointsOf(dischargeGrid(), *q));

    // A block with a text changes nothing and names the cell.
    ui.clear();
    paste(dischargeGrid(), 1, 1, QStringLiteral("30\t0.5\nabc\t0.6\n"));
    EXPECT_EQ(q->Count(), 3);
    EXPECT_EQ(q->Items(0)->X(), 60);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("\"abc\" in row 2, column 1")) << messages()[0].toStdString();
    // The chart's axes take nice maxima.
    EXPECT_DOUBLE_EQ(page.CmChartDischarge->Chart().BottomAxis()->Max(), 200);
    // Clearing a time removes its point.
    type(dischargeGrid(), 1, 3, QString());
    EXPECT_EQ(q->Count(), 2);
}

TEST_F(TestPagesTest, LettersTypedIntoADataGridAreTakenBackWithAMessage)
{
    enterTwoWells();
    TTimeDischarge *q = pt().DischargeList->Items(0);
    TTimeWaterlevel *ow = pt().WaterlevelList->Items(1);
    ow->SetStaticWaterlevel(10);
    struct Case {
        QWidget *page;
        TDataGrid *grid;
        TDatalist *list;
    };
    for (const Case &c : {Case{w().TabSheetDischarge, &dischargeGrid(), q}, Case{w().TabSheetWL, &levelGrid(), ow}}) {
        w().ShowPage(c.page);
        if (c.list == q)
            w().DischargePage->RBVariableRate->click();
        else
            w().WaterlevelPage->SelectList(ow);
        type(*c.grid, 1, 1, QStringLiteral("60"));
        type(*c.grid, 2, 1, QStringLiteral("0.5"));
        ASSERT_EQ(c.list->Count(), 1);
        ui.clear();
        c.grid->setFocus();
        typeKeys(*c.grid, QStringLiteral("abc"));
        // The commit and the message are posted events.
        ASSERT_TRUE(QTest::qWaitFor([&] { return messages().size() == 1; }, 5000));
        EXPECT_EQ(c.grid->Cells(1, 1), "60");
        EXPECT_EQ(points(*c.list), (std::vector<std::pair<double, double>>{{60, 0.5}}));
        EXPECT_TRUE(messages()[0].startsWith("\"abc\" is not a valid value")) << messages()[0].toStdString();
        // A number typed the same way is taken.
        typeKeys(*c.grid, QStringLiteral("90"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.list->Items(0)->X() == 90; }, 5000));
        EXPECT_EQ(messages().size(), 1);
    }
}

TEST_F(TestPagesTest, WaterLevelsTypedPastedAndShownInEveryReferenceSystem)
{
    enterTwoWells();
    TTimeWaterlevel *ow = nullptr;
    for (int i = 0; i < pt().WaterlevelList->Count(); ++i)
        if (pt().WaterlevelList->Items(i)->Well() == w().Project->Wells->Items(1))
            ow = pt().WaterlevelList->Items(i);
    ASSERT_TRUE(ow);
    w().Project->Wells->Items(1)->SetBenchmarkAlt(101.5);
    w().ShowPage(w().TabSheetWL);
    w().WaterlevelPage->SelectList(ow);
    ASSERT_EQ(w().WaterlevelPage->ActiveWaterlevelList(), ow);
    ow->SetStaticWaterlevel(10);

    type(levelGrid(), 1, 1, QStringLiteral("60"));
    type(levelGrid(), 2, 1, QStringLiteral("10.5"));
    paste(levelGrid(), 1, 2, QStringLiteral("120\t10.75\n180\t10.875123456\n"));
    EXPECT_EQ(points(*ow), (std::vector<std::pair<double, double>>{{60, 10.5}, {120, 10.75}, {180, 10.875123456}}));
    EXPECT_EQ(levelGrid().Cells(3, 3), FloatToStr(10.875123456 - 10));

    // Every system shows the levels its way and leaves the stored ones.
    const auto stored = points(*ow);
    struct Case {
        int index;
        QString shown; // row 3, column 2
    };
    for (const Case &c : std::vector<Case>{{2, "89.1249"}, {3, "90.6249"}, {1, "0.8751"}, {0, "10.8751"}}) {
        w().WaterlevelPage->ComboAltSystemClick(c.index);
        EXPECT_EQ(levelGrid().Cells(2, 3), c.shown) << c.index;
        EXPECT_EQ(points(*ow), stored) << c.index;
    }
    // In the sea-level system a typed 90 is a depth of 10.
    w().WaterlevelPage->ComboAltSystemClick(2);
    type(levelGrid(), 2, 1, QStringLiteral("90"));
    EXPECT_EQ(ow->Items(0)->Y(), 10);
    EXPECT_EQ(points(*ow)[2], stored[2]); // the other rows keep every digit

    // A well without an elevation keeps the system.
    w().Project->Wells->Items(1)->SetAltitude(NAN);
    w().WaterlevelPage->ComboAltSystemClick(0);
    ui.clear();
    w().WaterlevelPage->ComboAltSystemClick(2);
    EXPECT_EQ(pt().CoordinateSystem(), TTestCoordinateSystem::csDefault);
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(TestPagesTest, DeleteTakesTheOtherRowsFromTheirPointsAndDuplicatesRebuildTheRows)
{
    TTimeWaterlevel *pw = pt().WaterlevelList->Items(0);
    for (double t : {60.0, 120.0, 180.0, 240.0})
        pw->AddDatapoint(t, 1.123456789 + t / 1000);
    const auto before = points(*pw);
    w().ShowPage(w().TabSheetWL);
    ASSERT_EQ(w().WaterlevelPage->ActiveWaterlevelList(), pw);

    // The list has no static water level yet: the first change asks for it,
    // and Cancel takes nothing.
    pw->SetStaticWaterlevel(NAN);
    levelGrid().setFocus();
    levelGrid().setRangeSelected(QTableWidgetSelectionRange(2, 1, 2, 2), true);
    w().EditDeleteExecute();
    EXPECT_EQ(points(*pw), before);
    EXPECT_EQ(levelGrid().Cells(1, 2), "120");
    ui.answerInput(QStringLiteral("0"));
    levelGrid().setRangeSelected(QTableWidgetSelectionRange(2, 1, 2, 2), true);
    w().EditDeleteExecute();
    EXPECT_EQ(pw->StaticWaterlevel(), 0);
    EXPECT_EQ(points(*pw), (std::vector<std::pair<double, double>>{before[0], before[2], before[3]}));

    // A time typed twice: one point remains, the rows are rebuilt from the
    // list and refer only to its points; the status list says so once.
    type(levelGrid(), 1, 4, QStringLiteral("60"));
    EXPECT_EQ(pw->Count(), 2);
    EXPECT_TRUE(rowsReferToPointsOf(levelGrid(), *pw));
    EXPECT_EQ(status.Count(), 1);
    type(levelGrid(), 2, 1, QStringLiteral("2"));
    EXPECT_EQ(pw->Items(0)->Y(), 2);
}

TEST_F(TestPagesTest, ImportsEachFixtureAndRefusedFilesLeaveTheList)
{
    TTimeWaterlevel *pw = pt().WaterlevelList->Items(0);
    w().ShowPage(w().TabSheetWL);
    const QString data = QStringLiteral(BRIVANTO_TEST_DATA_DIR) + QStringLiteral("/data_import/");
    struct Case {
        const char *file;
        int count; // -1: refused
    };
    for (const Case &c : std::vector<Case>{{"fetter_drawdown.txt", -2}, {"mixed.asc", 2}, {"semicolons.csv", 2},
                                           {"levels.xls", 240}, {"levels.xlsx", 3}, {"values.dat", -1},
                                           {"broken.xls", -1}, {"broken.xlsx", -1}}) {
        pw->FreeAll();
        pw->AddDatapoint(7, 8);
        ui.clear();
        w().ImportDataFile(data + QString::fromLatin1(c.file));
        if (c.count == -1) {
            EXPECT_EQ(points(*pw), (std::vector<std::pair<double, double>>{{7, 8}})) << c.file;
            EXPECT_EQ(messages().size(), 1) << c.file;
        } else {
            EXPECT_TRUE(messages().isEmpty()) << c.file;
            if (c.count > 0)
                EXPECT_EQ(pw->Count(), c.count) << c.file;
            else
                EXPECT_GT(pw->Count(), 10) << c.file;
        }
    }
    // On the discharge page the pumping well's discharges take the file.
    w().ShowPage(w().TabSheetDischarge);
    w().ImportDataFile(data + QStringLiteral("semicolons.csv"));
    EXPECT_EQ(points(*pt().DischargeList->Items(0)), (std::vector<std::pair<double, double>>{{1, 0.5}, {2, 0.7}}));
}

TEST_F(TestPagesTest, ExtrapolationOfAThreeStepTest)
{
    // Three steps of an hour; in each step the drawdown grows with log10(t).
    TTimeDischarge *q = pt().DischargeList->Items(0);
    TTimeWaterlevel *wl = pt().WaterlevelList->Items(0);
    q->SetConstant(false);
    const double ends[] = {3600, 7200, 10800};
    for (int k = 0; k < 3; ++k)
        q->AddDatapoint(ends[k], 0.01 * (k + 1));
    auto level = [](double t) {
        const int k = t <= 3600 ? 0 : t <= 7200 ? 1 : 2;
        return 0.5 * (k + 1) * std::log10(t) + k;
    };
    for (double t = 600; t <= 10800; t += 600)
        wl->AddDatapoint(t, level(t));
    wl->SetStaticWaterlevel(0);
    pt().SetQWLSteps(3);
    pt().SetQWLDatapoints(2);
    pt().SetQWLTime(300);
    w().ShowPage(w().TabSheetDischarge);
    w().DischargePage->ComboDischargeDataType->setCurrentIndex(1);
    w().DischargePage->ComboDischargeDataTypeClick();

    ScopedModelDialogs dialogs;
    dialogs->qwlDialog = [](TQWLDialogState &state) {
        state.TimeQ->RefreshMTX(nullptr, nullptr, false);
        const std::vector<TStepExtrapolation> rows =
            ExtrapolateSteps(state.TimeQ->MTX(), state.TimeWL->MTX(), state.Steps, state.Datapoints,
                             StrToFloat(state.TimeText));
        state.DrawdownTexts.clear();
        for (const TStepExtrapolation &r : rows)
            state.DrawdownTexts << (r.Valid ? FloatToStr(r.Drawdown) : QString());
        return mrOk;
    };
    w().DischargePage->BtnInterpolateQWL->click();
    // The lines through the last two readings of each step are the step's
    // own law; at 300 s after each step began the increments add up to the
    // level of the step's line there.
    auto line = [](int k, double t) { return 0.5 * (k + 1) * std::log10(t) + k; };
    const double e1 = line(0, 300);
    const double e2 = e1 + line(1, 3900) - line(0, 3900);
    const double e3 = e2 + line(2, 7500) - line(1, 7500);
    const TDischargeWaterlevel &dwl = *pt().DischargeWaterlevel();
    ASSERT_EQ(dwl.Count(), 3);
    const double expected[] = {e1, e2, e3};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(dwl.Items(k)->X(), 0.01 * (k + 1));
        EXPECT_NEAR(dwl.Items(k)->Y(), expected[k], 1e-9) << k;
    }
    // The page shows the new pairs.
    EXPECT_EQ(dischargeGrid().Cells(1, 3), FloatToStr(0.03));
}

TEST_F(TestPagesTest, TheDischargeChartDrawsWhatTheGridShowsInsideItsAxesForEveryChoice)
{
    // A step test in m³/s with the static level at 10: the drawdowns reach
    // only 1.2 while the levels lie between 10.3 and 11.2.
    TWell *pw = w().Project->Wells->Items(0);
    pw->SetAltitude(500);
    TTimeDischarge *q = pt().DischargeList->Items(0);
    q->SetConstant(false);
    for (const auto &[t, rate] : {std::pair{600.0, 0.005}, {1200.0, 0.01}, {1800.0, 0.015}})
        q->AddDatapoint(t, rate);
    TDischargeWaterlevel *steps = pt().DischargeWaterlevel();
    ASSERT_EQ(steps->Well(), pw);
    steps->SetStaticWaterlevel(10);
    for (const auto &[rate, level] : {std::pair{0.005, 10.3}, {0.01, 10.7}, {0.015, 11.2}})
        steps->AddDatapoint(rate, level);
    w().ShowPage(w().TabSheetDischarge);
    TDischargePage &page = *w().DischargePage;
    TCmChart &chart = page.CmChartDischarge->Chart();

    struct Case {
        const char *name;
        int dataType, refSystem;   // items of the two selectors
        double benchmark;          // of the pumping well
        std::vector<double> shown; // grid column 2, the chart's y values
        double min, max;           // of the left axis
    };
    const std::vector<Case> cases{
        {"time - discharge", 0, -1, NAN, {0.005, 0.01, 0.015}, 0, 0.02},
        {"drawdown", 1, 1, NAN, {0.3, 0.7, 1.2}, 0, 2},
        {"top of casing", 1, 0, NAN, {10.3, 10.7, 11.2}, 0, 20},
        {"sea level", 1, 2, NAN, {489.7, 489.3, 488.8}, 0, 500},
        {"benchmark", 1, 3, 12, {1.7, 1.3, 0.8}, 0, 2},
        {"benchmark below the levels", 1, 3, 5, {-5.3, -5.7, -6.2}, -7, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pw->SetBenchmarkAlt(c.benchmark);
        page.ComboDischargeDataType->setCurrentIndex(c.dataType);
        page.ComboDischargeDataTypeClick();
        if (c.refSystem >= 0) {
            page.ComboAltDis->setCurrentIndex(c.refSystem);
            emit page.ComboAltDis->activated(c.refSystem);
        }
        EXPECT_DOUBLE_EQ(chart.LeftAxis()->Min(), c.min);
        EXPECT_DOUBLE_EQ(chart.LeftAxis()->Max(), c.max);
        EXPECT_EQ(chart.LeftAxis()->Caption(), dischargeGrid().Cells(2, 0));

        RecordingCanvas canvas;
        page.DrawDischargeData(chart, canvas);
        const QVector<CanvasOp> markers = canvas.ops(CanvasOp::Ellipse);
        ASSERT_EQ(markers.size(), 3);
        TPoint topLeft, bottomRight;
        chart.GetPlotRect(chart.LeftAxis(), topLeft, bottomRight);
        const QRect plot = QRect(topLeft, bottomRight).normalized();
        for (int i = 0; i < 3; ++i) {
            const double y = StrToFloat(dischargeGrid().Cells(2, i + 1));
            EXPECT_NEAR(y, c.shown[i], 1e-9) << i;
            const QPoint centre = (markers[i].points[0] + markers[i].points[1]) / 2;
            const double x = c.dataType == 0 ? q->Items(i)->X() : steps->Items(i)->X();
            EXPECT_EQ(centre, chart.GetScreenPoint(x, y, *chart.BottomAxis(), *chart.LeftAxis())) << i;
            EXPECT_TRUE(plot.adjusted(-1, -1, 1, 1).contains(centre)) << i;
        }
    }
}

} // namespace

namespace {

TEST_F(TestPagesTest, PastingIntoTheWellsGridChecksEveryCellFirst)
{
    wells().CreateWell();
    wells().CreateWell();
    ASSERT_EQ(w().Project->Wells->Count(), 3);
    // Three rows of numbers write all three wells.
    paste(wells(), TWellsGrid::colX, 1, QStringLiteral("1\t2\n3\t4\n5\t6\n"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w().Project->Wells->Items(i)->X(), 1 + 2 * i);
        EXPECT_EQ(w().Project->Wells->Items(i)->Y(), 2 + 2 * i);
    }
    // A text in a number column refuses the whole block.
    ui.clear();
    paste(wells(), TWellsGrid::colX, 1, QStringLiteral("7\t8\nnine\t10\n"));
    EXPECT_EQ(w().Project->Wells->Items(0)->X(), 1);
    EXPECT_EQ(messages().size(), 1);

    // A slug test takes "Not Used" and "Test Well", never a pumping-test kind.
    w().CreateTestExecute(1);
    auto *slug = dynamic_cast<TSlugtest *>(w().Project->ActiveTest());
    ASSERT_TRUE(slug);
    TWell *first = w().Project->Wells->Items(0);
    paste(wells(), TWellsGrid::colType, 1, QStringLiteral("Test Well\n"));
    EXPECT_EQ(slug->Waterlevel->Well(), first);
    ui.clear();
    paste(wells(), TWellsGrid::colType, 1, QStringLiteral("Observation Well\n"));
    EXPECT_EQ(slug->Waterlevel->Well(), first);
    EXPECT_EQ(messages().size(), 1);
    paste(wells(), TWellsGrid::colType, 1, QStringLiteral("Not Used\n"));
    EXPECT_EQ(slug->Waterlevel->Well(), nullptr);
    // A new row makes the new well the slug test's test well.
    wells().CreateWell();
    EXPECT_EQ(slug->Waterlevel->Well(), w().Project->Wells->Items(3));
}

TEST_F(TestPagesTest, DeletingAUsedWellAsksFirst)
{
    wells().CreateWell();
    TWell *ow = w().Project->Wells->Items(1);
    wells().setFocus();
    wells().selectRow(2);
    ui.answerMessage(mrNo);
    w().EditDeleteExecute();
    EXPECT_EQ(w().Project->Wells->Count(), 2);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "Deleting well <Well 2> will also delete its assigned water level measurements. Continue?");
    ui.answerMessage(mrYes);
    wells().selectRow(2);
    w().EditDeleteExecute();
    EXPECT_EQ(w().Project->Wells->Count(), 1);
    EXPECT_EQ(pt().WaterlevelList->Count(), 1);
    EXPECT_EQ(wells().RowOfWell(ow), -1);
    EXPECT_EQ(wells().rowCount(), 4);
}

TEST_F(TestPagesTest, LeavingTheDischargePageNeedsItsRatesAndTheNavigatorAsksToo)
{
    w().ShowPage(w().TabSheetDischarge);
    TTimeDischarge *q = pt().DischargeList->Items(0);
    ASSERT_TRUE(q->Constant());
    q->SetConstantRate(NAN);
    ui.clear();
    EXPECT_FALSE(w().PageControlMainChanging());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "Please specify a constant pumping rate for Well 1.");
    // A navigator click on a well stays on the discharge page.
    QTreeWidgetItem *well = w().NavigatorTree->topLevelItem(0)->child(0);
    w().InspectorBarPumptestItemClick(well);
    EXPECT_EQ(w().PageControlMain->currentWidget(), w().TabSheetDischarge);
    // With a rate typed the page may be left.
    w().DischargePage->EditConstantRate->setText(QStringLiteral("0.02"));
    emit w().DischargePage->EditConstantRate->textEdited(QStringLiteral("0.02"));
    EXPECT_EQ(q->ConstantRate(), 0.02);
    w().InspectorBarPumptestItemClick(well);
    EXPECT_EQ(w().PageControlMain->currentWidget(), w().TabSheetPT);
}

TEST_F(TestPagesTest, TheWaterLevelChartScalesOnceDrawdownsAreKnownAndFollowsTheGrid)
{
    // Readings as a logger import brings them: no static water level yet.
    TTimeWaterlevel *pw = pt().WaterlevelList->Items(0);
    for (double t : {60.0, 120.0, 180.0, 240.0})
        pw->AddDatapoint(t, 10 + t / 100);
    pw->SetStaticWaterlevel(NAN);
    w().ShowPage(w().TabSheetWL);
    TWaterlevelPage &page = *w().WaterlevelPage;
    ASSERT_EQ(page.ActiveWaterlevelList(), pw);
    TCmChart &chart = page.CmChartWaterlevel->Chart();
    // Markers drawn by the page's chart.
    auto markers = [&] {
        RecordingCanvas canvas;
        page.DrawWaterlevelData(chart, canvas, true);
        return canvas.ops(CanvasOp::Ellipse).size();
    };
    EXPECT_TRUE(std::isfinite(chart.LeftAxis()->Min()) && std::isfinite(chart.LeftAxis()->Max()));
    EXPECT_EQ(markers(), 0); // no drawdown to show

    // Entering the static water level scales the axis on the drawdowns.
    page.EditStaticWL->setText(QStringLiteral("10"));
    emit page.EditStaticWL->textEdited(QStringLiteral("10"));
    emit page.EditStaticWL->editingFinished();
    EXPECT_EQ(chart.LeftAxis()->Min(), 0);
    EXPECT_EQ(chart.LeftAxis()->Max(), 3); // the largest drawdown 2.4, rounded up
    EXPECT_EQ(markers(), 4);

    // A cleared reading leaves the chart.
    levelGrid().setFocus();
    levelGrid().setRangeSelected(QTableWidgetSelectionRange(2, 1, 2, 2), true);
    w().EditDeleteExecute();
    EXPECT_EQ(pw->Count(), 3);
    EXPECT_EQ(markers(), 3);
    type(levelGrid(), 2, 3, QString());
    EXPECT_EQ(pw->Count(), 2);
    EXPECT_EQ(markers(), 2);

    // Without the static water level again no drawdown is shown.
    page.EditStaticWL->clear();
    emit page.EditStaticWL->textEdited(QString());
    emit page.EditStaticWL->editingFinished();
    EXPECT_EQ(markers(), 0);
    EXPECT_EQ(chart.LeftAxis()->Max(), 3); // the axes stay as they were
}

TEST_F(TestPagesTest, ASlugTestStartsItsChartAtTheInitialChange)
{
    TSlugtest *slug = showNewSlugTest(5);
    ASSERT_TRUE(slug);
    TWaterlevelPage &page = *w().WaterlevelPage;
    EXPECT_FALSE(page.EditWLT0->isHidden());
    page.EditWLT0->setText(QStringLiteral("7"));
    emit page.EditWLT0->textEdited(QStringLiteral("7"));
    EXPECT_EQ(slug->WLt0(), 7);
    type(levelGrid(), 1, 1, QStringLiteral("10"));
    type(levelGrid(), 2, 1, QStringLiteral("6"));
    ASSERT_EQ(slug->Waterlevel->Count(), 1);
    EXPECT_EQ(levelGrid().Cells(3, 0), "Change in WL [m]");
    EXPECT_EQ(levelGrid().Cells(3, 1), "1");
    // The drawdown system shows the change at time zero.
    page.ComboAltSystemClick(1);
    EXPECT_EQ(page.EditWLT0->text(), "2");
}

// The slug test's level at time zero is typed in the page's reference
// system, and its label says which: in the drawdown system the change from
// the static level, as the chart's axis has it. The stored level is the
// level below the top of casing either way.
TEST_F(TestPagesTest, TheLevelAtTimeZeroIsLabelledInTheSystemItIsTypedIn)
{
    TSlugtest *slug = showNewSlugTest(10);
    ASSERT_TRUE(slug);
    TWaterlevelPage &page = *w().WaterlevelPage;
    ASSERT_EQ(page.ComboAltSystem->currentIndex(), 0);
    const struct {
        Qt::Key key; // moves the reference system's choice one item
        const char *view, *label, *typed;
        double stored;
    } cases[] = {
        {Qt::Key_Down, "Time - Drawdown", "Water level change at t=0 [m]", "1", 11},
        {Qt::Key_Down, "Time - Drawdown", "Water level change at t=0 [m]", "-0.5", 9.5},
        {Qt::Key_Up, "Time - Water Level (TOC)", "WL at t=0 [m]", "11", 11},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        if (page.ComboAltSystem->currentText() != QLatin1String(c.view)) {
            page.ComboAltSystem->setFocus();
            QTest::keyClick(page.ComboAltSystem, c.key);
        }
        ASSERT_EQ(page.ComboAltSystem->currentText(), c.view);
        EXPECT_EQ(page.LblWLT0->text().toStdString(), c.label);
        EXPECT_TRUE(page.LblWLT0->isVisible());
        QTest::mouseClick(page.EditWLT0, Qt::LeftButton);
        QTest::keyClick(page.EditWLT0, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page.EditWLT0, QString::fromLatin1(c.typed));
        QTest::keyClick(page.EditWLT0, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(slug->WLt0(), c.stored);
        EXPECT_DOUBLE_EQ(slug->InitalChange(), c.stored - 10);
        EXPECT_EQ(page.EditWLT0->text().toStdString(), c.typed);
    }
    // The axis it echoes.
    EXPECT_EQ(page.CmChartWaterlevel->Chart().LeftAxis()->Caption(), "Change in WL [m]");
    w().resize(1024, 700);
    page.ComboAltSystem->setFocus();
    QTest::keyClick(page.ComboAltSystem, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(page.LblWLT0->text().toStdString(), "Water level change at t=0 [m]");
    EXPECT_LE(page.LblWLT0->sizeHint().width(), page.LblWLT0->width());
    test::SaveShot(&w(), QStringLiteral("slug_wl_drawdown_view"));
    // The label follows the language.
    w().SelectLanguage(QStringLiteral("de"));
    QApplication::processEvents();
    EXPECT_EQ(page.LblWLT0->text().toStdString(), "WS-Änderung bei t=0 [m]");
    EXPECT_LE(page.LblWLT0->sizeHint().width(), page.LblWLT0->width());
    test::SaveShot(&w(), QStringLiteral("slug_wl_drawdown_view_de"));
    w().SelectLanguage(QStringLiteral("en"));
}

TEST_F(TestPagesTest, CopyPutsTheGridCellsOrThePagesChart)
{
    TTimeDischarge *q = pt().DischargeList->Items(0);
    q->SetConstant(false);
    q->AddDatapoint(60, 0.01);
    q->AddDatapoint(120, 0.02);
    w().ShowPage(w().TabSheetDischarge);
    dischargeGrid().setFocus();
    dischargeGrid().setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 2), true);
    w().EditCopyExecute();
    EXPECT_EQ(QApplication::clipboard()->text(), "60\t0.01\r\n120\t0.02\r\n");
    // With the focus elsewhere on the page the chart goes, as SVG and picture.
    w().DischargePage->LBDischargeWells->setFocus();
    w().EditCopyExecute();
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_TRUE(mime->hasImage());
    EXPECT_TRUE(mime->hasFormat(QStringLiteral("image/svg+xml")));
}

} // namespace

namespace {

TEST_F(TestPagesTest, ALugeonTestIsListedUnderItsBoreWhoseNameFollowsTheGrid)
{
    wells().CreateWell();
    wells().CreateWell();
    w().CreateTestExecute(2);
    TTest *lugeon = w().Project->ActiveTest();
    EXPECT_EQ(w().FindTestListItem(lugeon)->parent()->text(0), "Lugeon Test - No Testwell assigned");
    EXPECT_FALSE(w().PageControlMain->isTabVisible(w().PageControlMain->indexOf(w().TabSheetWL)));
    EXPECT_EQ(w().PageControlMain->tabText(w().PageControlMain->indexOf(w().TabSheetReport)), "4 - Reports");
    // The third well as test bore: group 5, headed with the well's name.
    QTableWidgetItem *bore = wells().item(3, 0);
    ASSERT_TRUE(bore);
    bore->setCheckState(Qt::Checked);
    EXPECT_EQ(lugeon->GroupID(), 5);
    EXPECT_EQ(w().FindTestListItem(lugeon)->parent()->text(0), "Lugeon Test - Well 3");
    type(wells(), TWellsGrid::colName, 3, QStringLiteral("B 7"));
    EXPECT_EQ(w().FindTestListItem(lugeon)->parent()->text(0), "Lugeon Test - B 7");
    EXPECT_EQ(w().NavigatorTree->topLevelItem(0)->child(2)->text(0), "B 7");
}

TEST_F(TestPagesTest, ATabClickRunsTheLeaveChecksAndRefreshKeepsThePage)
{
    pt().SetThickness(0);
    QTabBar *tabs = w().PageControlMain->tabBar();
    const int discharge = w().PageControlMain->indexOf(w().TabSheetDischarge);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(discharge).center());
    EXPECT_EQ(w().PageControlMain->currentWidget(), w().TabSheetPT);
    EXPECT_EQ(messages().size(), 1);
    pt().SetThickness(NAN);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(discharge).center());
    EXPECT_EQ(w().PageControlMain->currentWidget(), w().TabSheetDischarge);

    // The water-level chart's hint follows its mouse mode; Refresh shows
    // the list again in the standard mode.
    w().ShowPage(w().TabSheetWL);
    TWaterlevelPage &page = *w().WaterlevelPage;
    page.ChartWLZoomView->trigger();
    EXPECT_EQ(page.CmChartWaterlevel->PaintBox()->toolTip(), "Draw a rectangle to zoom in");
    w().BtnRefreshClick();
    EXPECT_EQ(page.CmChartWaterlevel->Chart().State(), csStandard);
    EXPECT_EQ(page.CmChartWaterlevel->PaintBox()->toolTip(), "Click on a data point ot locate it in the table");
}

} // namespace

namespace {

TEST_F(TestPagesTest, DeleteOnTheAnalysisPageAsksAndActivatesTheNextAnalysis)
{
    ASSERT_EQ(pt().AnalysisList()->Count(), 1);
    TAnalysis *first = pt().AnalysisList()->Items(0);
    pt().SetActivAnalysis(first);
    TAnalysis *second = pt().DuplicateAnalysis();
    ASSERT_TRUE(second);
    pt().SetActivAnalysis(first);
    w().ShowPage(w().TabSheetAna);
    w().PageControlMain->setFocus();
    ui.answerMessage(mrNo);
    w().EditDeleteExecute();
    EXPECT_EQ(pt().AnalysisList()->Count(), 2);
    ui.answerMessage(mrYes);
    w().EditDeleteExecute();
    ASSERT_EQ(pt().AnalysisList()->Count(), 1);
    EXPECT_EQ(pt().ActivAnalysis(), second);
    EXPECT_EQ(messages(), (QStringList{"Do you want to delete this analysis?", "Do you want to delete this analysis?"}));
}

} // namespace
