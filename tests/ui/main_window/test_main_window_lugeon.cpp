// The View menu's items of the Lugeon page's diagrams: one item per diagram,
// each showing or hiding its panel and ticked while the panel shows. The
// bore's radius from the wells grid in the page's conductivities. The page
// in a small window, in English and German: nothing cut, nothing to scroll
// sideways.
#include "ui/main_window/main_window.h"

#include "model/gui/dialog_test_tools.h"
#include "ui/main_window/open_project_fixture.h"
#include "ui/pages/lugeon_page.h"
#include "ui/pages/wells_grid.h"

#include "foundation/persist/stream_helpers.h"
#include "model/lugeon_test.h"
#include "model/project.h"
#include "platform/format.h"

#include "ui/services/translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>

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

// The bore's radius typed into the wells grid reaches the Lugeon page's
// radius field and conductivities while "Use Borehole Radius" is ticked;
// unticked, the radius stored in the test counts. The example injects 0.06
// m³/h per bar into 5 m with R = L = 5 m: K = Q ln(R / r) / (2 pi L H), Q / H
// the same in every step, in m/d with the page's three decimals.
class LugeonBoreRadius : public OpenProjectFixture {};

TEST_F(LugeonBoreRadius, TheRadiusTypedInTheWellsGridReachesTheConductivities)
{
    const double QperH = 0.06 / 3600 / (1e5 / WaterPressureGradient());
    const auto perDay = [&](double r) {
        return FormatValueText(QperH * std::log(5 / r) / (2 * M_PI * 5) * 86400, 3, false);
    };
    const QDir examples(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples"));
    w().Open(examples.filePath(QStringLiteral("lugeon.brv")));
    auto *lt = dynamic_cast<TLugeonTest *>(w().ActiveTest());
    ASSERT_NE(lt, nullptr);
    ASSERT_NE(lt->Testwell(), nullptr);
    ASSERT_EQ(lt->RadiusTestSection(), 0.05);
    TLugeonPage &page = *w().LugeonPage;
    const int N = lt->NumFlowReading(), S = lt->NumPressureSteps();
    const auto expectPage = [&](const QString &field, const QString &perDayText) {
        EXPECT_EQ(page.Geometry->EdtRTest->text(), field);
        for (int r = 2; r <= S + 2; ++r)
            EXPECT_EQ(page.GridData->item(r, N + 4)->text(), perDayText) << "row " << r;
    };

    w().ShowPage(w().TabSheetPT);
    const int row = 1 + w().Project->Wells->IndexOf(lt->Testwell());
    QLineEdit *editor = typeIntoEditor(*w().GridWells, row, TWellsGrid::colBore, QStringLiteral("0.1"));
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(lt->Testwell()->BoringRadius(), 0.1);
    w().ShowPage(w().TabSheetWDTest);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.Geometry->CBoxUseBoreR->isChecked());
    {
        SCOPED_TRACE("the bore's 0.1 m, not the 0.05 m stored");
        expectPage(QStringLiteral("0.10"), perDay(0.1));
    }
    {
        SCOPED_TRACE("unticked: the 0.05 m stored");
        test::ClickButton(page.Geometry->CBoxUseBoreR);
        expectPage(QStringLiteral("0.05"), perDay(0.05));
    }
    {
        SCOPED_TRACE("ticked again");
        test::ClickButton(page.Geometry->CBoxUseBoreR);
        expectPage(QStringLiteral("0.10"), perDay(0.1));
    }
    EXPECT_EQ(lt->RadiusTestSection(), 0.05);
}

class LugeonPageInASmallWindow : public OpenProjectFixture {
protected:
    void TearDown() override
    {
        w().SelectLanguage(QStringLiteral("en"));
        OpenProjectFixture::TearDown();
    }
};

TEST_F(LugeonPageInASmallWindow, NothingIsCutAndNothingScrollsSideways)
{
    const QDir examples(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples"));
    const struct {
        const char *language;
        bool digitsOpen;
    } cases[] = {{"en", false}, {"en", true}, {"de", false}, {"de", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << (c.digitsOpen ? ", digits open" : ""));
        w().SelectLanguage(QString::fromLatin1(c.language));
        ASSERT_EQ(CurrentLanguage(), QString::fromLatin1(c.language));
        w().resize(1024, 700);
        w().Open(examples.filePath(QStringLiteral("lugeon.brv")));
        w().ShowPage(w().TabSheetWDTest);
        TLugeonPage &page = *w().LugeonPage;
        page.AdvPanelDigits->setChecked(c.digitsOpen);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        test::SaveShot(&w(), QStringLiteral("lugeon-page-%1%2").arg(QLatin1String(c.language),
                                                                     c.digitsOpen ? "-digits" : ""));

        // Neither the geometry's column nor the page around it scrolls
        // sideways.
        EXPECT_FALSE(page.GeometryScroll->horizontalScrollBar()->isVisible());
        auto *pageScroll = qobject_cast<QScrollArea *>(page.parentWidget()->parentWidget());
        ASSERT_TRUE(pageScroll);
        EXPECT_FALSE(pageScroll->horizontalScrollBar()->isVisible())
            << "page needs " << page.minimumSizeHint().width() << ", has " << pageScroll->viewport()->width();
        // Every text of the geometry, the counts and the digits shows whole.
        int texts = 0;
        for (QWidget *t : page.findChildren<QWidget *>()) {
            if (!t->isVisible() || !(qobject_cast<QLabel *>(t) || qobject_cast<QAbstractButton *>(t)))
                continue;
            if (!page.Geometry->isAncestorOf(t) && !page.AdvPanelDigits->isAncestorOf(t) && t->parentWidget() != &page)
                continue;
            ++texts;
            EXPECT_GE(t->width(), t->sizeHint().width()) << t->property("text").toString().toStdString();
        }
        EXPECT_GE(texts, c.digitsOpen ? 24 : 14);
        EXPECT_GE(page.Geometry->width(), page.Geometry->minimumSizeHint().width());
    }
}

} // namespace
