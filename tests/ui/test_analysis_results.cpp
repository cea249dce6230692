// Chart templates of the Analysis page, with the Fetter analysis.
#include "analysis_page_fixture.h"

#include "charts/analysis_appearance.h"
#include "charts/gui/cm_chart_window.h"
#include "charts/gui/scatter_plot_window.h"
#include "solutions/fit/gui/fit_statistics_window.h"
#include "ui/analysis_page.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>

using namespace brv;

namespace {

using AnalysisResultsTest = AnalysisPageTest;

TEST_F(AnalysisResultsTest, TemplatesSavedAndApplied)
{
    TCmChart &chart = window->AnalysisPage->CmChartAnalysis->Chart();
    chart.LeftAxis()->SetMainGrid(true);
    chart.SetMarginLeft(333);
    analysis()->SetMarkerSize(11);
    int asked = 0;
    window->RunSaveSettingsDlg = [&](const QStringList &, QString &name) {
        ++asked;
        name = QStringLiteral("Wide margin");
        return true;
    };
    window->AnalysisSaveSettingsExecute();
    window->AnalysisSaveSettingsExecute(); // the same name again: one menu item
    EXPECT_EQ(asked, 2);
    int items = 0;
    for (QAction *a : window->PopupMenuAppearance->actions())
        items += a->text() == QStringLiteral("Wide margin");
    EXPECT_EQ(items, 1);

    // Another look, then the template back through its menu item.
    chart.SetMarginLeft(150);
    chart.LeftAxis()->SetMinGrid(false);
    analysis()->SetMarkerSize(4);
    window->IsChanged = false;
    QAction *item = nullptr;
    for (QAction *a : window->PopupMenuAppearance->actions())
        if (a->text() == QStringLiteral("Wide margin"))
            item = a;
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(chart.MarginLeft(), 333);
    EXPECT_EQ(analysis()->MarkerSize(), 11);
    EXPECT_TRUE(chart.LeftAxis()->MinGrid()); // follows the main grid
    EXPECT_TRUE(window->IsChanged);
    // Stored with the analysis: shown again, the look stays.
    window->SetGUIAnalysis(analysis());
    EXPECT_EQ(chart.MarginLeft(), 333);
    EXPECT_FALSE(window->ApplyGraphSettings(QStringLiteral("No such template")));
}

} // namespace
