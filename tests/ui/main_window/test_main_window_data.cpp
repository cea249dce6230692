// Copy on the analysis page: the chart of the shown tab goes to the
// clipboard, as the chart's own pop-up menu puts it there.
#include "ui/main_window/main_window.h"

#include "charts/gui/cm_chart_window.h"
#include "model/pumptest.h"
#include "ui/main_window/open_project_fixture.h"
#include "ui/pages/analysis_page.h"

#include <QAction>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QTabWidget>

using namespace brv;

namespace {

class AnalysisCopy : public OpenProjectFixture {
protected:
    // The SVG that Edit > Copy puts on the clipboard; empty when none.
    QByteArray copied()
    {
        QApplication::clipboard()->clear();
        EXPECT_TRUE(w().EditCopy->isEnabled());
        w().EditCopy->trigger();
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        if (!mime || !mime->hasImage())
            return QByteArray();
        return mime->data(QStringLiteral("image/svg+xml"));
    }
};

TEST_F(AnalysisCopy, EditCopyPutsTheChartOfTheShownTab)
{
    w().ShowPage(w().TabSheetAna);
    ASSERT_TRUE(w().ActiveAnalysis());
    TAnalysisPage &page = *w().AnalysisPage;
    page.PageControlAnalysis->setCurrentWidget(page.TabSheetAnalysis);
    page.CLBAnaData->setFocus();
    const QByteArray analysis = copied();
    EXPECT_FALSE(analysis.isEmpty());
    // What the chart's pop-up copies.
    QApplication::clipboard()->clear();
    w().AnalysisCopyExecute();
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml")), analysis);

    const int diagnostic = page.PageControlAnalysis->indexOf(page.TabSheetDiagnostic);
    ASSERT_TRUE(page.PageControlAnalysis->isTabVisible(diagnostic));
    page.PageControlAnalysis->setCurrentIndex(diagnostic);
    const QByteArray diagram = copied();
    EXPECT_FALSE(diagram.isEmpty());
    EXPECT_NE(diagram, analysis);
}

} // namespace
