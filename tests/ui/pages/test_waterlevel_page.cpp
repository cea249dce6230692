// The water-level and Lugeon pages in a window of 1024 x 700: every control
// of the page's tool bar in sight, the grids showing their columns and
// steps beside or above the diagrams, the diagrams' labels clear of each
// other.
#include "ui/pages/waterlevel_page.h"

#include "charts/gui/cm_chart_window.h"
#include "charts/recorded_ops.h"
#include "ui/main_window/main_window_fixture.h"
#include "model/lugeon_test.h"
#include "model/project.h"
#include "support/scripted_ui_service.h"
#include "ui/pages/data_grid.h"
#include "ui/pages/lugeon_page.h"
#include "ui/main_window/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace brv;

namespace {

class SmallWindow : public MainWindowFixture {
protected:
    void open(const char *example, QWidget *TFormMain::*page, QSize size = QSize(1024, 700))
    {
        window->resize(size);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/") + QString::fromLatin1(example));
        ASSERT_TRUE(window->Project);
        window->PageControlMain->setCurrentWidget(window.get()->*page);
        QTest::qWait(50);
    }
    // Whether w lies wholly inside the visible part of its parent area.
    static bool inside(const QWidget *w, const QWidget *area)
    {
        const QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
        return w->isVisible() && area->rect().contains(r);
    }
    ScriptedUiService ui;
    ScopedUiService guard{ui};
};

TEST_F(SmallWindow, TheWaterLevelPageShowsItsToolsAndTheGridsBaseColumns)
{
    open("fetter-theis.brv", &TFormMain::TabSheetWL);
    TWaterlevelPage &page = *window->WaterlevelPage;
    for (QWidget *w :
         std::initializer_list<QWidget *>{page.ComboAltSystem, window->BtnFilterSettings, window->CheckBoxFilter})
        EXPECT_TRUE(inside(w, page.RzToolbar1)) << w->objectName().toStdString();
    const QTableWidget &grid = *page.GridWaterlevels;
    const int base = 3; // time, water level, drawdown
    EXPECT_LE(grid.columnViewportPosition(base) + grid.columnWidth(base), grid.viewport()->width());
    // The chart keeps a usable share.
    EXPECT_GE(page.CmChartWaterlevel->width(), 250);
}

TEST_F(SmallWindow, TheTimeAxisHasAsManyRoundSegmentsAsItsLabelsHaveRoomFor)
{
    const struct {
        const char *example;
        QSize size;
        int segments; // the longest time: 500000 s and 50000 s
    } cases[] = {{"lincoln-county-slug.brv", {1024, 700}, 2},
                 {"fetter-theis.brv", {1024, 700}, 2},
                 {"lincoln-county-slug.brv", {1600, 1000}, 5},
                 {"fetter-theis.brv", {1600, 1000}, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.example);
        open(c.example, &TFormMain::TabSheetWL, c.size);
        EXPECT_EQ(window->WaterlevelPage->CmChartWaterlevel->Chart().BottomAxis()->SegmentCount(), c.segments)
            << c.size.width();
        window->IsChanged = false;
        window->FileCloseExecute();
    }
}

TEST_F(SmallWindow, TheLugeonPageShowsEveryStepAndTheDiagrams)
{
    open("lugeon.brv", &TFormMain::TabSheetWDTest);
    TLugeonPage &page = *window->LugeonPage;
    const auto *test = dynamic_cast<TLugeonTest *>(window->ActiveTest());
    ASSERT_TRUE(test);
    const QTableWidget &grid = *page.GridData;
    const int averages = test->NumPressureSteps() + 2;
    EXPECT_LE(grid.rowViewportPosition(averages) + grid.rowHeight(averages), grid.viewport()->height());
    // Nothing to scroll sideways, and the three diagrams in sight.
    for (QWidget *panel : {page.PanelLugeonDiagram, page.PanelPQdiagram, page.PanelStepPdiagram})
        EXPECT_TRUE(inside(panel, window->TabSheetWDTest)) << panel->objectName().toStdString();
}

// The diagrams at the sizes the page gives them. In the small window each
// axis labels only what has room, drawn through the chart's own paint on a
// canvas with the metrics of the 8-point label font, and each diagram's
// title stays on one line; in a large one every label of the scaling is
// there: step numbers 1 to 5, flows in five segments, pressures and Lugeon
// values in four.
TEST_F(SmallWindow, TheLugeonDiagramsLabelWhatHasRoomAndKeepTheirTitlesOnOneLine)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(280); // 8 points in 0.1 mm, ten times over
    const QFontMetricsF metrics(font);
    const int charWidth = qRound(metrics.horizontalAdvance(QLatin1Char('0')) / 10);
    const int lineHeight = qRound(metrics.height() / 10);
    for (const QSize size : {QSize(1024, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        open("lugeon.brv", &TFormMain::TabSheetWDTest, size);
        TLugeonPage &page = *window->LugeonPage;
        const bool large = size.height() >= 1000;
        const struct {
            const char *name;
            TCmChartWindow *chart;
            QWidget *panel;
            int left, bottom; // segments of the scaling
        } diagrams[] = {{"Lugeon", page.ChartLugeonPattern, page.PanelLugeonDiagram, 6, 4},
                        {"flow vs. pressure", page.ChartPQ, page.PanelPQdiagram, 5, 4},
                        {"pressure", page.ChartStepQ, page.PanelStepPdiagram, 6, 4}};
        for (const auto &d : diagrams) {
            SCOPED_TRACE(d.name);
            TCmChart &chart = d.chart->Chart();
            RecordingCanvas rc(charWidth, lineHeight);
            rc.setCaps(chart.ScreenCaps());
            chart.PaintBoxPaint(rc);
            const brv::testing::DrawnAxisLabels drawn = brv::testing::axisLabels(chart, rc);
            EXPECT_EQ(brv::testing::overlap(drawn.left, rc, true), "");
            EXPECT_EQ(brv::testing::overlap(drawn.bottom, rc, false), "");
            EXPECT_GE(drawn.left.size(), 1u);
            EXPECT_GE(drawn.bottom.size(), 2u);
            if (large) {
                EXPECT_EQ(chart.LeftAxis()->SegmentCount(), d.left);
                EXPECT_EQ(chart.LeftAxis()->LabelEvery(), 1);
                EXPECT_EQ(chart.BottomAxis()->SegmentCount(), d.bottom);
                EXPECT_EQ(drawn.left.size(), size_t(d.chart == page.ChartPQ ? d.left + 1 : d.left - 1));
                EXPECT_EQ(drawn.bottom.size(), size_t(d.bottom + 1));
            }
            for (const QLabel *title : d.panel->findChildren<QLabel *>())
                EXPECT_LT(title->height(), 2 * title->fontMetrics().height()) << title->text().toStdString();
        }
        window->IsChanged = false;
        window->FileCloseExecute();
    }
}

} // namespace
