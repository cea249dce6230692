// The Lugeon data page and its geometry: grid layout, entries written into
// the test, the Lugeon value of the worked example, counts, interpretation.
#include "ui/pages/lugeon_page.h"

#include "charts/gui/cm_chart_window.h"
#include "foundation/persist/stream_helpers.h"
#include "model/lugeon_test.h"
#include "model/well.h"
#include "platform/format.h"
#include "ui/pages/data_grid.h"

#include "model/gui/dialog_test_tools.h"
#include "support/scripted_ui_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace brv {
namespace {

void type(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

void typeCell(QTableWidget *grid, int row, int col, const QString &text)
{
    grid->item(row, col)->setText(text);
}

class LugeonPage : public ::testing::Test {
protected:
    LugeonPage()
    {
        test.SetUnit_L(units::m);
        test.SetUnit_P(units::bar);
        test.SetUnit_Dis(units::l_s);
        page.SetTestSource([this] { return shown; });
        page.SetTest(&test);
    }
    ScriptedUiService ui;
    ScopedUiService uiGuard{ui};
    TLugeonTest test;
    TLugeonTest *shown = &test;
    TLugeonPage page;
    int changes = 0;
    QMetaObject::Connection counter = QObject::connect(&page, &TLugeonPage::changed, [this] { ++changes; });
};

TEST_F(LugeonPage, GridLayoutFollowsTheCounts)
{
    test.SetNumPressureSteps(5);
    test.SetNumFlowReading(4);
    page.ShowLugeonData();
    QTableWidget *g = page.GridData;
    EXPECT_EQ(g->rowCount(), 8);
    EXPECT_EQ(g->columnCount(), 10);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Step"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("Gauge Pressure [bar]"));
    EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("Flow Meter Readings [l/s]"));
    EXPECT_EQ(g->columnSpan(0, 2), 4);
    EXPECT_EQ(g->item(1, 5)->text(), QStringLiteral("4"));
    EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("Average Flow Rate [l/s]"));
    EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("Hydraulic Conductivity"));
    EXPECT_EQ(g->item(1, 9)->text(), QStringLiteral("Lugeon"));
    EXPECT_EQ(g->item(7, 1)->text(), QStringLiteral("Average"));
    EXPECT_EQ(g->item(6, 0)->text(), QStringLiteral("5"));
    EXPECT_TRUE(g->item(4, 5)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(g->item(4, 6)->flags() & Qt::ItemIsEditable);

    // Fewer steps drop the last ones with their readings; more add empty ones.
    test.PressureStep(4)->SetPressure(9);
    page.SpinEditNumSteps->setValue(3);
    EXPECT_EQ(test.NumPressureSteps(), 3);
    EXPECT_EQ(g->rowCount(), 6);
    page.SpinEditNumSteps->setValue(5);
    EXPECT_TRUE(std::isnan(test.PressureStep(4)->Pressure()));
    test.SetFluxMeasurement(fmVolume);
    test.SetUnit_Vol(units::l);
    page.ShowLugeonData();
    EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("Average Flow Rate [l/min]"));
    EXPECT_GT(changes, 0);
}

TEST_F(LugeonPage, WorkedExampleGivesTwoLugeon)
{
    // 10 l/min (1/6000 m³/s) into a 5 m interval at 10 bar (1 MPa).
    TLugeonGeometryBox *geo = page.Geometry;
    test.SetIntervalBottom(std::numeric_limits<double>::quiet_NaN());
    page.SetTest(&test);
    test.SetUseLAsRadius(true);
    geo->ShowActiveTestData();
    EXPECT_EQ(geo->LblIntervalLength->text(), QStringLiteral("Test Interval Length [m]: -"));
    EXPECT_TRUE(geo->EdtRInfluence->text().isEmpty());
    test.SetUseLAsRadius(false);
    geo->ShowActiveTestData();
    QTest::mouseClick(geo->RBGauge, Qt::LeftButton, {}, QPoint(8, geo->RBGauge->height() / 2));
    EXPECT_EQ(test.MeasurementPosition(), mpSurface);
    EXPECT_FALSE(geo->EdtGauge->isHidden());
    EXPECT_FALSE(geo->ImageWDGeometry->Transducer());
    QTest::mouseClick(geo->RBTransducer, Qt::LeftButton, {}, QPoint(8, geo->RBTransducer->height() / 2));
    EXPECT_EQ(test.MeasurementPosition(), mpBorehole);
    EXPECT_TRUE(geo->EdtGauge->isHidden());
    EXPECT_TRUE(geo->ImageWDGeometry->Transducer());
    type(geo->EdtTop, QStringLiteral("10"));
    type(geo->EdtBottom, QStringLiteral("15"));
    type(geo->EdtGW, QStringLiteral("no number")); // keeps the present value
    geo->CBoxUseBoreR->setChecked(false);
    type(geo->EdtRTest, QStringLiteral("0.05"));
    type(geo->EdtRInfluence, QStringLiteral("5"));
    EXPECT_EQ(test.IntervalLength(), 5);
    EXPECT_EQ(geo->EdtGW->text(), QString()); // the depth kept: not entered
    EXPECT_EQ(geo->LblIntervalLength->text(), QStringLiteral("Test Interval Length [m]: 5.00"));

    page.SpinEditNumSteps->setValue(1);
    page.SpinEditNumFlow->setValue(2);
    QTableWidget *g = page.GridData;
    ASSERT_EQ(g->columnCount(), 8);
    typeCell(g, 2, 1, QStringLiteral("10"));
    typeCell(g, 2, 2, QStringLiteral("0.16"));
    typeCell(g, 2, 3, FloatToStr(2.0 / 6 - 0.16));
    EXPECT_EQ(test.PressureStep(0)->Pressure(), 10);
    EXPECT_NEAR(test.GetAverageFlowRate(0), 1.0 / 6, 1e-12);
    EXPECT_NEAR(test.PressureStepLugeon(0), 2.0, 1e-9);
    EXPECT_EQ(g->item(2, 7)->text(), QStringLiteral("2.0"));   // the step's Lugeon value
    EXPECT_EQ(g->item(3, 7)->text(), QStringLiteral("2.0"));   // the average
    EXPECT_EQ(g->item(2, 4)->text(), QStringLiteral("0.2"));   // average flow, one decimal
    EXPECT_FALSE(g->item(2, 5)->text().isEmpty());             // conductivity
    EXPECT_NEAR(page.ChartLugeonPattern->Chart().BottomAxis()->Max(), 2, 1e-12);
    EXPECT_NEAR(page.ChartPQ->Chart().BottomAxis()->Max(), 12, 1e-12);

    // An empty reading empties the step's results.
    typeCell(g, 2, 3, QString());
    EXPECT_TRUE(std::isnan(test.PressureStep(0)->GetFlowMeterValue(1)));
    EXPECT_NE(g->item(2, 7)->text(), QStringLiteral("2.0"));
    typeCell(g, 2, 3, FloatToStr(2.0 / 6 - 0.16));
    EXPECT_EQ(g->item(2, 7)->text(), QStringLiteral("2.0"));

    // An interpretation replaces the edited text.
    page.MemoLugeonTestInterpretation->setPlainText(QStringLiteral("my own words"));
    EXPECT_EQ(test.Comment(), QStringLiteral("my own words"));
    QToolButton *turbulent = nullptr;
    for (QToolBar *bar : page.PanelLugeonDiagram->findChildren<QToolBar *>())
        for (QAction *a : bar->actions())
            if (a->text() == QStringLiteral("Turbulent"))
                turbulent = qobject_cast<QToolButton *>(bar->widgetForAction(a));
    ASSERT_NE(turbulent, nullptr);
    turbulent->click();
    EXPECT_EQ(test.Comment(), test.GetInterpretationString(wdTurbulent));
    EXPECT_EQ(page.MemoLugeonTestInterpretation->toPlainText(), QString(test.Comment()).replace("\r\n", "\n"));

    // A page whose test is gone shows nothing of it and writes nothing.
    shown = nullptr;
    EXPECT_EQ(page.Test(), nullptr);
    typeCell(g, 2, 1, QStringLiteral("20"));
    EXPECT_EQ(test.PressureStep(0)->Pressure(), 10);
    shown = &test;

    test.SetComment(QString());
    page.ShowLugeonData();
    for (QSize size : {QSize(1280, 800), QSize(900, 600)}) {
        page.resize(size);
        page.show();
        QCoreApplication::processEvents();
        test::SaveShot(&page, size.width() == 1280 ? "lugeon_page_large" : "lugeon_page_small");
    }
}

// While "Use Borehole Radius" is ticked the radius field shows the test
// bore's radius in the test's length unit and every conductivity of the
// grid takes it; unticked, the radius typed. Against a hand computation of
// K = Q ln(R / r) / (2 pi L H): 10 l/min (1/6000 m³/s) into the 5 m interval
// at 10 bar (1e6 Pa / rho g of head), R = L = 5 m, r in metres; in m/d with
// six decimals.
TEST_F(LugeonPage, ConductivityTakesTheRadiusTheFieldShows)
{
    const double H = 1e6 / WaterPressureGradient();
    const auto perDay = [&](double r) {
        return FormatValueText((1.0 / 6000) * std::log(5 / r) / (2 * M_PI * 5 * H) * 86400, 6, false);
    };
    TWell bore;
    bore.SetBoringRadius(0.1);
    test.SetTestwell(&bore);
    test.SetMeasurementPosition(mpBorehole);
    test.SetIntervalTop(10);
    test.SetIntervalBottom(15);
    test.SetNumPressureSteps(2);
    test.SetNumFlowReading(1);
    for (int i = 0; i < 2; ++i) {
        test.PressureStep(i)->SetPressure(10);
        test.PressureStep(i)->SetFlowMeterValue(0, 1.0 / 6);
    }
    test.SetDigitsPerm2(6);
    ASSERT_TRUE(test.UseBoreholeRadius());
    ASSERT_TRUE(std::isnan(test.RadiusTestSection()));
    page.SetTest(&test);
    page.resize(1024, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    TLugeonGeometryBox &geo = *page.Geometry;
    QTableWidget &g = *page.GridData;
    const int N = 1;
    // The field and the conductivities in m/d of both steps and the average.
    const auto expectRadius = [&](const QString &field, const QString &perDayText) {
        EXPECT_EQ(geo.EdtRTest->text(), field);
        for (int r = 2; r <= 4; ++r)
            EXPECT_EQ(g.item(r, N + 4)->text(), perDayText) << "row " << r;
    };
    {
        SCOPED_TRACE("a new test: the bore's 0.1 m");
        EXPECT_TRUE(geo.CBoxUseBoreR->isChecked());
        EXPECT_FALSE(geo.EdtRTest->isEnabled());
        expectRadius(QStringLiteral("0.10"), perDay(0.1));
    }
    {
        SCOPED_TRACE("unticked: nothing typed yet, no conductivity");
        test::ClickButton(geo.CBoxUseBoreR);
        EXPECT_FALSE(test.UseBoreholeRadius());
        EXPECT_TRUE(geo.EdtRTest->isEnabled());
        expectRadius(QString(), QString());
    }
    {
        SCOPED_TRACE("0.08 typed");
        geo.EdtRTest->setFocus();
        QTest::keyClicks(geo.EdtRTest, QStringLiteral("0.08"));
        QTest::keyClick(geo.EdtRTest, Qt::Key_Return);
        EXPECT_EQ(test.RadiusTestSection(), 0.08);
        expectRadius(QStringLiteral("0.08"), perDay(0.08));
    }
    {
        SCOPED_TRACE("ticked again: the bore's, the typed radius kept");
        test::ClickButton(geo.CBoxUseBoreR);
        EXPECT_TRUE(test.UseBoreholeRadius());
        expectRadius(QStringLiteral("0.10"), perDay(0.1));
        EXPECT_EQ(test.RadiusTestSection(), 0.08);
        EXPECT_EQ(test.GetInterpretationString(wdLaminar).split(QStringLiteral("\r\n")).value(3),
                  QStringLiteral("Hydraulic Conductivity: ") + perDay(0.1) + QStringLiteral(" m/d"));
    }
    {
        SCOPED_TRACE("the bore narrowed to 0.05 m, the page shown again");
        bore.SetBoringRadius(0.05);
        page.SetTest(&test);
        expectRadius(QStringLiteral("0.05"), perDay(0.05));
    }
    {
        SCOPED_TRACE("the test converted to feet: 0.05 m is 0.16 ft, the same conductivity");
        test.ConvertLength(units::ft);
        page.SetTest(&test);
        expectRadius(QStringLiteral("0.16"), perDay(0.05));
        EXPECT_NEAR(test.RadiusTestSection(), 0.08 / 0.3048, 1e-12);
    }
    {
        SCOPED_TRACE("unticked in feet: the typed radius, converted with the test");
        test::ClickButton(geo.CBoxUseBoreR);
        expectRadius(QStringLiteral("0.26"), perDay(0.08));
        // The lengths shown with two decimals are kept whole.
        EXPECT_NEAR(test.IntervalLength(), 5 / 0.3048, 1e-12);
    }
    test::SaveShot(&page, "lugeon_page_bore_radius");
}

// Typed as the user does: F2 opens the cell's editor, Enter commits.
void typeKeys(QTableWidget *grid, int row, int col, const QString &text)
{
    grid->setFocus();
    grid->setCurrentCell(row, col);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits from the event loop
}

// The texts of the computed columns (average flow, the conductivities in
// both units, Lugeon) appear while the user types the readings; each
// column is at once wide enough for them.
TEST_F(LugeonPage, ComputedColumnsFitTheirTextsAsTheyAppear)
{
    test.SetMeasurementPosition(mpBorehole);
    test.SetIntervalTop(10);
    test.SetIntervalBottom(15);
    test.SetUseBoreholeRadius(false);
    test.SetRadiusTestSection(0.05);
    test.SetRadiusOfInfluence(5);
    test.SetNumPressureSteps(2);
    test.SetNumFlowReading(2);
    page.resize(1024, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The geometry shows the typed radius, so that a field left on the way
    // to the grid writes it back as it is.
    page.SetTest(&test);
    QTableWidget *g = page.GridData;
    const int N = 2, S = 2;
    const QList<int> before = [&] {
        QList<int> widths;
        for (int c = N + 2; c < N + 6; ++c)
            widths << g->columnWidth(c);
        return widths;
    }();
    typeKeys(g, 2, 1, QStringLiteral("10"));
    typeKeys(g, 2, 2, QStringLiteral("0.16"));
    typeKeys(g, 2, 3, QStringLiteral("0.17"));
    EXPECT_EQ(test.PressureStep(0)->Pressure(), 10);
    EXPECT_EQ(test.PressureStep(0)->GetFlowMeterValue(0), 0.16);
    ASSERT_EQ(test.PressureStep(0)->GetFlowMeterValue(1), 0.17);
    // Each text with the margins the item view leaves on either side.
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    bool grown = false;
    for (int c = N + 2; c < N + 6; ++c) {
        grown = grown || g->columnWidth(c) > before[c - N - 2];
        for (int r = 2; r <= S + 2; ++r) {
            const QTableWidgetItem *item = g->item(r, c);
            if (!item) // the averages row's label spans the average flow
                continue;
            const int text = QFontMetrics(item->font()).horizontalAdvance(item->text());
            EXPECT_LE(text + margin, g->columnWidth(c))
                << "row " << r << ", column " << c << ": " << item->text().toStdString();
        }
    }
    EXPECT_FALSE(g->item(2, N + 3)->text().isEmpty()); // the conductivity in m/s
    EXPECT_TRUE(grown);
    test::SaveShot(&page, "lugeon_page_typed");
}

// A typed pressure or reading that is no number is refused with a message:
// the cell shows its previous value again and the step keeps it.
TEST_F(LugeonPage, ACellThatIsNoNumberIsRefusedAndKeepsItsValue)
{
    test.SetNumPressureSteps(2);
    test.SetNumFlowReading(2);
    page.ShowLugeonData();
    QTableWidget *g = page.GridData;
    const QString pressure = FormatValueText(10, test.DigitsPressure(), false);
    const QString reading = FormatValueText(5, test.DigitsFlow(), false);
    typeCell(g, 2, 1, pressure);
    typeCell(g, 2, 2, reading);
    const struct {
        int col;
        const char *text;
    } cases[] = {{1, "abc"}, {2, "x"}, {1, "nan"}, {2, "1e999"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ui.clear();
        changes = 0;
        typeCell(g, 2, c.col, QString::fromLatin1(c.text));
        QCoreApplication::processEvents();
        EXPECT_EQ(test.PressureStep(0)->Pressure(), 10);
        EXPECT_EQ(test.PressureStep(0)->GetFlowMeterValue(0), 5);
        EXPECT_EQ(g->item(2, 1)->text(), pressure);
        EXPECT_EQ(g->item(2, 2)->text(), reading);
        EXPECT_EQ(changes, 0);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages().first().contains(QLatin1String(c.text))) << ui.messages().first().toStdString();
    }
    // A pasted block with such a cell is refused whole.
    ui.clear();
    g->setCurrentCell(2, 1);
    page.PasteText(QStringLiteral("20\t6\r\nabc\t7\r\n"));
    EXPECT_EQ(test.PressureStep(0)->Pressure(), 10);
    EXPECT_TRUE(std::isnan(test.PressureStep(1)->GetFlowMeterValue(0)));
    EXPECT_EQ(ui.messages().size(), 1);
}

// A typed pressure that leaves the test section without a pressure above
// zero is kept, and the step shows no Lugeon value and no conductivity and
// is left out of the averages; the user is told why. Step 2 of two carries
// 2 Lugeon at 10 bar; step 1 gets the pressure of the case.
TEST_F(LugeonPage, PressureNotAboveZeroLeavesTheStepWithoutValueAndSaysWhy)
{
    test.SetIntervalTop(10);
    test.SetIntervalBottom(15);
    test.SetUseBoreholeRadius(false);
    test.SetRadiusTestSection(0.05);
    test.SetNumPressureSteps(2);
    test.SetNumFlowReading(1);
    test.SetGaugePosition(1); // at the surface: 10 m of water above the section
    test.SetDepthToGW(9);
    page.SetTest(&test);
    QTableWidget *g = page.GridData;
    typeCell(g, 3, 1, QStringLiteral("10"));
    typeCell(g, 3, 2, FloatToStr(1.0 / 6));
    typeCell(g, 2, 2, FloatToStr(1.0 / 6));
    const struct {
        TMeasurementPosition position;
        const char *typed;
        const char *told; // in the message, or null for none
    } cases[] = {{mpBorehole, "0", "Step 1 "}, {mpBorehole, "-2", "-2.0 bar"}, {mpBorehole, "5", nullptr},
                 {mpSurface, "-0.5", nullptr}, {mpSurface, "-3", "-2.0 bar"},  {mpBorehole, "", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        test.SetMeasurementPosition(c.position);
        ui.clear();
        typeCell(g, 2, 1, QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        const bool valued = c.told == nullptr && *c.typed;
        EXPECT_EQ(g->item(2, 1)->text().isEmpty(), !*c.typed); // the pressure is kept
        EXPECT_EQ(g->item(2, 6)->text().isEmpty(), !valued);   // the step's Lugeon value
        EXPECT_EQ(g->item(2, 4)->text().isEmpty(), !valued);   // and conductivity
        if (!valued)
            EXPECT_EQ(g->item(4, 6)->text(), g->item(3, 6)->text()); // the average is step 2's value
        EXPECT_TRUE(std::isfinite(page.ChartLugeonPattern->Chart().BottomAxis()->Max()));
        if (!c.told) {
            EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).toStdString();
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages().first().contains(QLatin1String(c.told))) << ui.messages().first().toStdString();
        EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("not above zero")));
    }
    // Pasted pressures: one message naming every such step.
    test.SetMeasurementPosition(mpBorehole);
    ui.clear();
    g->setCurrentCell(2, 1);
    page.PasteText(QStringLiteral("0\r\n-1\r\n"));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("Steps 1, 2 "))) << ui.messages().first().toStdString();
    EXPECT_TRUE(g->item(4, 6)->text().isEmpty());
    page.resize(1100, 700);
    page.show();
    QCoreApplication::processEvents();
    test::SaveShot(&page, "lugeon_page_unusable_pressures");
}

// The same message, whichever entry took the section pressure of a step
// below zero: measured at the surface, step 1's -0.5 bar has the 10 m of
// water from the gauge (1 m) down to the groundwater (9 m) added, 0.48 bar;
// the reading's position, the gauge position and the depth to groundwater
// each can take that away. Step 2 (10 bar) keeps its value throughout. An
// entry that leaves the pressure usable, or one that touches no pressure
// while a step is already without value, says nothing.
TEST_F(LugeonPage, AGeometryEntryThatLeavesAStepWithoutPressureSaysWhy)
{
    test.SetIntervalTop(10);
    test.SetIntervalBottom(15);
    test.SetRadiusTestSection(0.05);
    test.SetNumPressureSteps(2);
    test.SetNumFlowReading(1);
    page.ShowLugeonData();
    QTableWidget *g = page.GridData;
    TLugeonGeometryBox *geo = page.Geometry;
    const auto reset = [&](TMeasurementPosition position) {
        test.SetMeasurementPosition(position);
        test.SetGaugePosition(1);
        test.SetDepthToGW(9);
        test.PressureStep(0)->SetPressure(-0.5);
        test.PressureStep(1)->SetPressure(10);
        test.PressureStep(0)->SetFlowMeterValue(0, 1.0 / 6);
        test.PressureStep(1)->SetFlowMeterValue(0, 1.0 / 6);
        page.ShowLugeonData();
        geo->ShowActiveTestData();
    };
    const struct {
        const char *entry;
        TMeasurementPosition from;
        std::function<void()> enter;
        bool valued;      // step 1 has a Lugeon value afterwards
        const char *told; // in the message, or null for none
    } cases[] = {
        {"borehole transducer", mpSurface, [&] { geo->RBTransducer->click(); }, false, "-0.5 bar"},
        {"gauge position", mpSurface, [&] { type(geo->EdtGauge, QStringLiteral("-6")); }, false, "-0.2 bar"},
        {"depth to groundwater", mpSurface, [&] { type(geo->EdtGW, QStringLiteral("2")); }, false, "-0.2 bar"},
        {"a deeper groundwater", mpSurface, [&] { type(geo->EdtGW, QStringLiteral("20")); }, true, nullptr},
        {"surface gauge", mpBorehole, [&] { geo->RBGauge->click(); }, true, nullptr},
        {"lithology", mpBorehole, [&] { type(geo->EdtLithology, QStringLiteral("granite")); }, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        reset(c.from);
        QCoreApplication::processEvents();
        ui.clear();
        c.enter();
        QCoreApplication::processEvents();
        EXPECT_FALSE(g->item(3, 6)->text().isEmpty()); // step 2's Lugeon value
        EXPECT_EQ(g->item(2, 6)->text().isEmpty(), !c.valued);
        if (!c.told) {
            EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).toStdString();
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages().first().startsWith(QStringLiteral("Step 1 has no Lugeon value")))
            << ui.messages().first().toStdString();
        EXPECT_TRUE(ui.messages().first().contains(QLatin1String(c.told))) << ui.messages().first().toStdString();
    }
    page.resize(1024, 700);
    page.show();
    QCoreApplication::processEvents();
    test::SaveShot(&page, "lugeon_page_geometry_unusable_pressure");
}

// The grid's commands: a pasted block fills pressures and readings from
// the selected cell (an empty cell is an entry not made, what falls outside
// the entries is left out), copy gives the block back, clearing a range
// empties its entries, Delete All clears every step.
TEST_F(LugeonPage, GridCommandsPasteCopyClearAndDeleteAll)
{
    test.SetNumPressureSteps(3);
    test.SetNumFlowReading(2);
    page.ShowLugeonData();
    QTableWidget *g = page.GridData;
    g->setCurrentCell(2, 1);
    changes = 0;
    ASSERT_TRUE(page.PasteText(QStringLiteral("1\t2\t3\r\n4\t\t6\r\n7\t8\t9\t10\r\n9\t9\r\n")));
    EXPECT_EQ(changes, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double p, r0, r1;
    } want[] = {{1, 2, 3}, {4, nan, 6}, {7, 8, 9}};
    auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (int i = 0; i < 3; ++i) {
        const TPressureStepData *step = test.PressureStep(i);
        EXPECT_TRUE(same(step->Pressure(), want[i].p)) << i;
        EXPECT_TRUE(same(step->GetFlowMeterValue(0), want[i].r0)) << i;
        EXPECT_TRUE(same(step->GetFlowMeterValue(1), want[i].r1)) << i;
    }
    // The average flow of the third step comes from its readings, not the
    // pasted 10 beside them.
    EXPECT_NE(g->item(4, 4)->text(), QStringLiteral("10"));
    EXPECT_EQ(g->item(5, 1)->text(), QStringLiteral("Average"));
    EXPECT_EQ(g->item(3, 2)->text(), FormatValueText(nan, test.DigitsFlow(), false));
    page.resize(1300, 800);
    test::SaveShot(&page, "lugeon_grid16");

    g->setRangeSelected(QTableWidgetSelectionRange(2, 1, 3, 2), true);
    page.CopySelection();
    const QList<QStringList> copied = SplitClipboardBlock(QApplication::clipboard()->text());
    ASSERT_EQ(copied.size(), 2);
    ASSERT_EQ(copied[0].size(), 2);
    EXPECT_EQ(StrToFloat(copied[0][0]), 1);
    EXPECT_EQ(StrToFloat(copied[1][0]), 4);
    EXPECT_EQ(copied[1][1], g->item(3, 2)->text());

    g->clearSelection();
    g->setRangeSelected(QTableWidgetSelectionRange(2, 2, 3, 3), true);
    page.ClearSelectedCells();
    EXPECT_TRUE(std::isnan(test.PressureStep(0)->GetFlowMeterValue(0)));
    EXPECT_TRUE(std::isnan(test.PressureStep(1)->GetFlowMeterValue(1)));
    EXPECT_EQ(test.PressureStep(0)->Pressure(), 1);
    EXPECT_EQ(test.PressureStep(2)->GetFlowMeterValue(0), 8);

    page.DeleteAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isnan(test.PressureStep(i)->Pressure())) << i;
    EXPECT_TRUE(g->item(4, 1)->text().isEmpty());
}

// A big table at 1024 x 700 with the Digits open: the grid keeps its header
// and five steps in sight and scrolls the other steps and its columns
// within itself, so that the computed columns at the right are a scroll
// away; the diagrams keep their least height.
TEST_F(LugeonPage, ABigTableScrollsWithinTheGridAndLeavesTheDiagramsTheirHeight)
{
    test.SetIntervalTop(10);
    test.SetIntervalBottom(15);
    test.SetUseBoreholeRadius(false);
    test.SetRadiusTestSection(0.05);
    test.SetDigitsFlow(3);
    test.SetNumPressureSteps(12);
    test.SetNumFlowReading(15);
    for (int i = 0; i < 12; ++i) {
        test.PressureStep(i)->SetPressure(i + 1);
        for (int j = 0; j < 15; ++j)
            test.PressureStep(i)->SetFlowMeterValue(j, 0.1 * (i + 1));
    }
    page.SetTest(&test);
    page.resize(1024, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.AdvPanelDigits->setChecked(true);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    test::SaveShot(&page, "lugeon_page_big_table");
    QTableWidget &g = *page.GridData;
    const QRect grid = g.viewport()->rect();
    for (int r = 0; r < 2 + TLugeonPage::kStepsInSight; ++r)
        EXPECT_TRUE(grid.contains(g.visualRect(g.model()->index(r, 0)))) << "row " << r;
    EXPECT_TRUE(g.verticalScrollBar()->isVisible());
    EXPECT_TRUE(g.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(page.rect().contains(QRect(g.mapTo(&page, QPoint()), g.size())));
    const int last = g.columnCount() - 1, averages = g.rowCount() - 1;
    EXPECT_FALSE(g.item(averages, last)->text().isEmpty());
    g.scrollTo(g.model()->index(averages, last));
    EXPECT_TRUE(grid.contains(g.visualRect(g.model()->index(averages, last))));
    for (TCmChartWindow *chart : {page.ChartLugeonPattern, page.ChartPQ, page.ChartStepQ})
        EXPECT_GE(chart->height(), TLugeonPage::kLeastChartHeight);
}

// The title line of a group box with a check box: where the user clicks it.
QRect titleLine(QGroupBox &box)
{
    QStyleOptionGroupBox o;
    o.initFrom(&box);
    o.text = box.title();
    o.lineWidth = 1;
    o.textAlignment = box.alignment();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
    o.state |= box.isChecked() ? QStyle::State_On : QStyle::State_Off;
    QStyle *style = box.style();
    return style->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxCheckBox, &box)
        .united(style->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, &box));
}

TEST_F(LugeonPage, TheDigitsPanelFoldsToItsTitleAndOpensWithAClick)
{
    page.resize(1024, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QGroupBox &panel = *page.AdvPanelDigits;
    const auto settle = [] { QCoreApplication::processEvents(); };
    settle();
    // Closed, it is its check box and title only: no empty frame below it
    // (a few pixels for the style's focus frame).
    const QRect title = titleLine(panel);
    EXPECT_FALSE(panel.isChecked());
    EXPECT_FALSE(page.SEditDigitsPressure->isVisible());
    EXPECT_LE(panel.height(), title.bottom() + 4) << "title line ends at " << title.bottom();
    test::SaveShot(&page, "lugeon_digits_closed");

    // A click on the box opens it with its fields; a second one closes it
    // to the title again.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, titleLine(panel).center());
    settle();
    EXPECT_TRUE(panel.isChecked());
    EXPECT_TRUE(page.SEditDigitsPressure->isVisible());
    EXPECT_TRUE(page.CBoxSFconduc2->isVisible());
    EXPECT_TRUE(panel.rect().contains(
        page.CBoxSFconduc2->geometry().translated(page.CBoxSFconduc2->parentWidget()->mapTo(&panel, QPoint()))));
    test::SaveShot(&page, "lugeon_digits_open");
    QTest::mouseClick(&panel, Qt::LeftButton, {}, titleLine(panel).center());
    settle();
    EXPECT_FALSE(panel.isChecked());
    EXPECT_FALSE(page.SEditDigitsPressure->isVisible());
    EXPECT_LE(panel.height(), titleLine(panel).bottom() + 4);
}

} // namespace
} // namespace brv
