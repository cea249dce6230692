// Switching the main window's pages from the keyboard: only the pages the
// tab bar shows for the active test's kind, with the page-leave checks.
#include "ui/main_window/main_window.h"

#include "model/pumptest.h"
#include "ui/main_window/open_project_fixture.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace brv;

namespace {

class PageKeys : public OpenProjectFixture {
protected:
    // The pages Ctrl+Tab (or Ctrl+Shift+Tab) visits from the first page
    // until it is back there.
    QList<QWidget *> visited(bool back)
    {
        QTabWidget *pages = w().PageControlMain;
        QList<QWidget *> seen;
        for (int i = 0; i < pages->count(); ++i) {
            QTest::keyClick(pages->currentWidget(), Qt::Key_Tab,
                            back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
            EXPECT_EQ(pages->tabBar()->currentIndex(), pages->currentIndex());
            EXPECT_TRUE(pages->isTabVisible(pages->currentIndex()));
            if (pages->currentWidget() == w().TabSheetPT)
                break;
            seen << pages->currentWidget();
        }
        return seen;
    }
};

TEST_F(PageKeys, CtrlTabStepsThroughTheShownPagesOnly)
{
    TFormMain &m = w();
    const struct {
        int testKind;
        QList<QWidget *> pages; // after the test page
    } cases[] = {
        {0, {m.TabSheetDischarge, m.TabSheetWL, m.TabSheetAna, m.TabSheetSiteplan, m.TabSheetReport}},
        {1, {m.TabSheetWL, m.TabSheetAna, m.TabSheetSiteplan, m.TabSheetReport}},
        {2, {m.TabSheetWDTest, m.TabSheetSiteplan, m.TabSheetReport}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.testKind);
        // Tests whose pages may be left: a pumping rate, a slug test's well.
        if (c.testKind == 0)
            pt().DischargeList->Items(0)->SetConstantRate(0.01);
        if (c.testKind != 0)
            m.CreateTestExecute(c.testKind);
        if (c.testKind == 1)
            m.ActiveTest()->SetWellType(m.Project->Wells->Items(0), wtPumpwell);
        m.ShowPage(m.TabSheetPT);
        EXPECT_EQ(visited(false), c.pages);
        QList<QWidget *> backwards(c.pages.rbegin(), c.pages.rend());
        EXPECT_EQ(visited(true), backwards);
        EXPECT_EQ(messages(), QStringList());
    }
}

TEST_F(PageKeys, CtrlTabRunsTheChecksOfThePageItLeaves)
{
    pt().SetThickness(0);
    w().ShowPage(w().TabSheetPT);
    QTest::keyClick(w().PageControlMain->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w().PageControlMain->currentWidget(), w().TabSheetPT);
    EXPECT_EQ(messages().size(), 1);
}

} // namespace
