// The View menu's items of the Lugeon page's diagrams: one item per diagram,
// each showing or hiding its panel and ticked while the panel shows.
#include "ui/main_window/main_window.h"

#include "ui/main_window/open_project_fixture.h"
#include "ui/pages/lugeon_page.h"

#include <QAction>
#include <QMenu>

using namespace brv;

namespace {

class LugeonViewItems : public OpenProjectFixture {};

TEST_F(LugeonViewItems, OneWorkingItemPerDiagram)
{
    w().CreateTestExecute(2);
    w().ShowPage(w().TabSheetWDTest);
    emit w().View1->aboutToShow();
    TLugeonPage &page = *w().LugeonPage;
    const struct {
        const char *caption;
        QWidget *panel;
    } cases[] = {{"Lugeon diagram", page.PanelLugeonDiagram},
                 {"Flow vs. Pressure diagram", page.PanelPQdiagram},
                 {"Pressure diagram", page.PanelStepPdiagram}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        QList<QAction *> items;
        for (QAction *a : w().View1->actions())
            if (a->text() == QString::fromLatin1(c.caption) && a->isVisible())
                items << a;
        ASSERT_EQ(items.size(), 1);
        QAction *item = items.first();
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_TRUE(c.panel->isHidden());
        item->trigger();
        EXPECT_FALSE(c.panel->isHidden());
        // The panel's own close button: the item loses its tick.
        c.panel->hide();
        w().UpdateCommandStates();
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(c.panel->isHidden());
    }
}

} // namespace
