// The statistics window: the table shown, the save link through the
// scripted file dialog, and the refusal without enough points.
#include "views/charts/gui/fit_statistics_window.h"

#include "charts/gui/cm_chart_window.h"
#include "platform/ui_service.h"
#include "support/scripted_ui_service.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv {
namespace {

TStatisticsGrid smallGrid()
{
    TFitStatistics s;
    EXPECT_TRUE(FitStatistics({10, 20, 40}, {0.5, 0.8, 1.1}, {0.4, 0.8, 1.2}, dmStandard, 0, s));
    TStatisticsGrid g;
    TStatisticsHeader h;
    h.WellName = QStringLiteral("PW1");
    FillStatisticsForm(g, h, s);
    return g;
}

TEST(FitStatisticsWindow, ShowsTheGridAndThePanel)
{
    TFormStats form;
    const TStatisticsGrid g = smallGrid();
    form.SetGrid(g, QImage(10, 10, QImage::Format_RGB32));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Statistics"));
    EXPECT_EQ(form.minimumSize(), QSize(200, 200));
    QTableWidget *t = form.GridView();
    ASSERT_EQ(t->rowCount(), g.RowCount() - 1);
    EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("Observation Well:"));
    EXPECT_TRUE(t->item(0, 1)->font().bold());
    EXPECT_EQ(t->rowHeight(g.PictureRow() - 1), 450);
    EXPECT_EQ(t->columnSpan(g.PictureRow() - 1, 0), 5);
    EXPECT_NE(t->cellWidget(g.PictureRow() - 1, 0), nullptr);
    const QString html = form.AdvPanel1()->text();
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"savedata\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"printdata\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("This report shows the quality of the current fit.")));
}

TEST(FitStatisticsWindow, SaveLinkWritesTheChosenFormat)
{
    QTemporaryDir dir;
    TFormStats form;
    form.SetGrid(smallGrid());
    ScriptedUiService svc;
    ScopedUiService scope(svc);
    svc.answerFile(FileChoice{dir.filePath(QStringLiteral("stats.XLS")), 2});
    svc.answerFile(FileChoice{dir.filePath(QStringLiteral("stats.XLS")), 1});
    svc.answerFile(std::nullopt);
    form.AdvPanel1AnchorClick(QStringLiteral("savedata"));
    form.AdvPanel1AnchorClick(QStringLiteral("savedata"));
    form.AdvPanel1AnchorClick(QStringLiteral("savedata")); // cancelled: nothing happens
    ASSERT_EQ(svc.requests().size(), 3u);
    EXPECT_EQ(svc.requests()[0].file.filter, TFormStats::SaveFilter());

    QFile text(dir.filePath(QStringLiteral("stats.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), StatisticsText(form.Grid()));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("stats.xlsx"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("stats.XLS"))));
}

TEST(FitStatisticsWindow, TooFewPointsShowTheMessageOnly)
{
    ScriptedUiService svc;
    ScopedUiService scope(svc);
    TStatisticsInput in;
    in.Times = {10};
    in.Observed = {0.5};
    in.Calculated = {0.4};
    TCmChartWindow chart;
    const int width = chart.Chart().ChartWidth();
    EXPECT_FALSE(StatisticsDlg(in, &chart, nullptr, nullptr));
    ASSERT_EQ(svc.requests().size(), 1u);
    EXPECT_EQ(svc.requests()[0].text, QStringLiteral("Not enough data points for statistics!"));
    EXPECT_EQ(svc.requests()[0].buttons, mbOK);
    EXPECT_EQ(chart.Chart().ChartWidth(), width); // the chart is left alone
}

} // namespace
} // namespace brv
