// The View menu's items of the Lugeon page's diagrams: one item per diagram,
// each showing or hiding its panel and ticked while the panel shows. The
// bore's radius from the wells grid in the page's conductivities. The page
// in a small and a large window, in English and German: nothing cut,
// nothing to scroll sideways, the grid's steps and computed columns and the
// diagrams in reach.
#include "ui/main_window/main_window.h"

#include "charts/gui/cm_chart_window.h"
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
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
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

// Whether the whole of rect (in widget's coordinates) shows in the viewport.
bool inSight(const QWidget *widget, const QRect &rect, const QWidget *viewport)
{
    const QRect there(widget->mapTo(viewport->window(), rect.topLeft()), rect.size());
    const QRect seen(viewport->mapTo(viewport->window(), QPoint()), viewport->size());
    return seen.contains(there);
}

// At 1024 x 700 and 1600 x 1000, in English and German, with the Digits
// closed and open: nothing cut and nothing to scroll sideways around the
// data grid; the grid's computed columns (the conductivities and the Lugeon
// value) in sight or a scroll of the grid away, in English in sight; its
// steps and averages in sight also with the Digits open; the diagrams at
// least kLeastChartHeight high, and in sight with the Digits closed.
TEST_F(LugeonPageInASmallWindow, NothingIsCutAndTheDataStaysInReach)
{
    const QDir examples(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples"));
    const struct {
        QSize size;
        const char *language;
        bool digitsOpen;
    } cases[] = {{{1024, 700}, "en", false},  {{1024, 700}, "en", true},   {{1024, 700}, "de", false},
                 {{1024, 700}, "de", true},   {{1600, 1000}, "en", false}, {{1600, 1000}, "en", true},
                 {{1600, 1000}, "de", false}, {{1600, 1000}, "de", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.width() << " x " << c.size.height() << ", " << c.language
                                          << (c.digitsOpen ? ", digits open" : ""));
        w().SelectLanguage(QString::fromLatin1(c.language));
        ASSERT_EQ(CurrentLanguage(), QString::fromLatin1(c.language));
        w().resize(c.size);
        w().Open(examples.filePath(QStringLiteral("lugeon.brv")));
        w().ShowPage(w().TabSheetWDTest);
        TLugeonPage &page = *w().LugeonPage;
        page.AdvPanelDigits->setChecked(c.digitsOpen);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(w().size(), c.size);
        test::SaveShot(
            &w(), QStringLiteral("lugeon-page-%1-%2%3")
                      .arg(QString::number(c.size.width()), QLatin1String(c.language), c.digitsOpen ? "-digits" : ""));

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

        // The step rows and the averages, with the header, show in the grid
        // and the grid's part of them on the page.
        QTableWidget &g = *page.GridData;
        const QWidget *seen = pageScroll->viewport();
        const int N = g.columnCount() - 6, S = g.rowCount() - 3;
        ASSERT_EQ(S, 5);
        for (int r = 0; r < S + 3; ++r) {
            const QRect cell = g.visualRect(g.model()->index(r, 0));
            EXPECT_TRUE(inSight(g.viewport(), cell, g.viewport())) << "row " << r;
            EXPECT_TRUE(inSight(g.viewport(), cell, seen)) << "row " << r;
        }
        // Every header whole in its cell, wrapped at its words.
        const int margin = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < g.columnCount(); ++col)
                if (const QTableWidgetItem *item = g.item(r, col)) {
                    const QRect cell = g.visualRect(g.model()->index(r, col)).adjusted(margin / 2, 0, -margin / 2, 0);
                    const QRect text = QFontMetrics(item->font()).boundingRect(cell, Qt::TextWordWrap, item->text());
                    EXPECT_LE(text.width(), cell.width()) << item->text().toStdString();
                    EXPECT_LE(text.height(), cell.height()) << item->text().toStdString();
                }
        // The conductivities and the Lugeon value: in sight in English, in
        // German (longer headers) a scroll of the grid away.
        for (int col = N + 3; col <= N + 5; ++col) {
            const QModelIndex first = g.model()->index(2, col), last = g.model()->index(S + 2, col);
            const bool shown = inSight(g.viewport(), g.visualRect(first), g.viewport());
            if (QString::fromLatin1(c.language) == QStringLiteral("en")) {
                EXPECT_TRUE(shown) << "column " << col << " at " << g.visualRect(first).x() << ", grid "
                                   << g.viewport()->width();
            }
            if (!shown) {
                EXPECT_TRUE(g.horizontalScrollBar()->isVisible()) << "column " << col;
            }
            g.scrollTo(last);
            EXPECT_TRUE(inSight(g.viewport(), g.visualRect(first), seen)) << "column " << col;
            EXPECT_TRUE(inSight(g.viewport(), g.visualRect(last), seen)) << "column " << col;
            g.scrollTo(g.model()->index(2, 0));
        }
        // The diagrams high enough to read; with the Digits closed the page
        // fits the window and the diagrams show whole.
        EXPECT_EQ(pageScroll->verticalScrollBar()->isVisible(), c.digitsOpen && c.size.height() < 800);
        for (TCmChartWindow *chart : {page.ChartLugeonPattern, page.ChartPQ, page.ChartStepQ}) {
            EXPECT_GE(chart->height(), TLugeonPage::kLeastChartHeight);
            if (!c.digitsOpen) {
                EXPECT_TRUE(inSight(chart, chart->rect(), seen)) << chart->height();
            }
        }
        EXPECT_TRUE(inSight(page.MemoLugeonTestInterpretation, page.MemoLugeonTestInterpretation->rect(), seen) ||
                    c.digitsOpen);
    }
}

} // namespace
