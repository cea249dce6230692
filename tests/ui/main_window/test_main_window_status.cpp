// The analysis page's companions in the main window: status messages in the
// notification window, the statistics and the scatter diagram of the fitted
// Theis analysis of the Fetter example, and the parameter window's check mark.
#include "ui/main_window/main_window.h"

#include "charts/gui/scatter_plot_window.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/field_test.h"
#include "model/gui/model_dialogs_qt.h"
#include "model/model_dialogs.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "views/charts/gui/fit_statistics_window.h"
#include "model/gui/dialog_test_tools.h"
#include "model/gui/form_analysis_params.h"
#include "support/gui/tick_box.h"
#include "support/scripted_ui_service.h"
#include "ui/app/program.h"
#include "ui/main_window/main_window_fixture.h"
#include "ui/services/status_alert.h"
#include "ui/pages/analysis_page.h"
#include "solutions/gui/frame_param.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace brv;

namespace {

class MainWindowStatusTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        CreateRunWindows(*window);
        installStatus();
        status.OnChange = [this](TStatus &) { window->StatusListChanged(); };
    }
    // The Fetter example open, its fitted Theis analysis active, the
    // analysis page shown.
    TAnalysis *openFetter()
    {
        const QDir examples(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples"));
        window->HandleCommandLine({examples.filePath(QStringLiteral("fetter-theis.brv"))});
        EXPECT_NE(window->Project, nullptr);
        if (!window->Project || !window->ActiveTest())
            return nullptr;
        TTest *test = window->ActiveTest();
        if (!test->AnalysisList() || test->AnalysisList()->Count() == 0)
            return nullptr;
        TAnalysis *A = test->AnalysisList()->Items(0);
        test->SetActivAnalysis(A);
        // The page makes the first list active when it shows the analysis.
        if (!A->ActiveList() && A->Count() > 0)
            A->SetActiveList(A->Items(0));
        window->show();
        window->ShowPage(window->TabSheetAna);
        window->UpdateCommandStates();
        return A;
    }
    TStatusAlert &alert() { return *window->AdvAlertWindow1; }
    // "Parameters" on the analysis tool bar, clicked as the user does.
    void clickParameters()
    {
        QWidget *button = window->AnalysisPage->RzToolbar2->widgetForAction(window->ViewParameters);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    ScopedModelDialogs dialogs{QtModelDialogs()};
    ScriptedUiService ui;
    ScopedUiService guard{ui};
};

TEST_F(MainWindowStatusTest, StatusLinesPopUpInTheirOrderAndHideAfterTheDisplayTime)
{
    Preferences().Notification = true;
    status.Add(QStringLiteral("[Warning] - early data"));
    status.Add(QStringLiteral("[Error] - not enough data points to fit"));
    ASSERT_TRUE(alert().isVisible());
    // The list is sorted; the window follows its order.
    EXPECT_EQ(alert().Messages(), status.Lines());
    EXPECT_EQ(alert().Messages().size(), 2);
    EXPECT_EQ(alert().Text()->text(), QStringLiteral("[Error] - not enough data points to fit"));
    EXPECT_EQ(alert().Position()->text(), QStringLiteral("1 of 2"));
    alert().Next();
    EXPECT_EQ(alert().Position()->text(), QStringLiteral("2 of 2"));
    alert().Next(); // stays on the last one
    EXPECT_EQ(alert().Current(), 1);
    EXPECT_EQ(alert().size(), QSize(300, 100));
    alert().grab().save(QStringLiteral("/tmp/status_alert.png"));

    ASSERT_TRUE(alert().HideTimer()->isActive());
    EXPECT_EQ(alert().HideTimer()->interval(), 5000);
    QTest::qWait(5300);
    EXPECT_FALSE(alert().isVisible());
}

// The notification comes up in the bottom right corner of its window, also
// of one that is not maximised, and on that window's screen: beside a window
// that runs off the screen's right edge, in its part on the screen (once at
// the screen's corner, away from the window).
TEST_F(MainWindowStatusTest, TheNotificationComesUpInTheCornerOfItsWindow)
{
    Preferences().Notification = true;
    const QRect free = window->screen()->availableGeometry();
    const struct {
        const char *name;
        QPoint at;
        QSize size;
    } cases[] = {{"top left", free.topLeft() + QPoint(10, 10), {600, 440}},
                 {"off the right edge", free.topLeft() + QPoint(free.width() / 2, 60), {free.width(), 400}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window->showNormal();
        window->move(c.at);
        window->resize(c.size);
        QApplication::processEvents();
        const QRect seen = window->geometry().intersected(free);
        ASSERT_FALSE(seen.contains(free.bottomRight())) << "the window covers the screen's corner";
        status.Clear();
        status.Add(QStringLiteral("[Warning] - early data"));
        ASSERT_TRUE(alert().isVisible());
        const QRect shown = alert().frameGeometry();
        EXPECT_TRUE(free.contains(shown));
        EXPECT_TRUE(seen.contains(shown)) << shown.x() << ", " << shown.y();
        EXPECT_LE(seen.right() - shown.right(), 20);
        EXPECT_LE(seen.bottom() - shown.bottom(), 20);
        test::SaveShot(window.get(), QStringLiteral("alert_window_%1").arg(&c - cases));
        test::SaveShot(&alert(), QStringLiteral("alert_%1").arg(&c - cases));
        alert().hide();
    }
}

TEST_F(MainWindowStatusTest, AMessageOfTwoLinesReadsOnOneLineApartFromTheHint)
{
    Preferences().Notification = true;
    window->resize(1024, 720);
    window->show();
    QApplication::processEvents();
    const int width = window->width();
    // The fit's message: a line feed and a carriage return before the time.
    status.Add(QStringLiteral("[Message] Automatic Fit for Observation well 1 succeeded after 58 iterations.\n\r"
                              "0 h 0 min 0 sec 4 msec"));
    status.Add(QStringLiteral("[Warning] ") + QString(40, QLatin1Char('w')).replace(QLatin1String("w"), "word "));
    window->StatusListChange(status);
    window->ApplicationHint(QStringLiteral("Fit|Fit the parameters automatically"));
    QApplication::processEvents();
    const QString pane = window->RzStatusPane->text();
    EXPECT_TRUE(pane.contains(QStringLiteral("58 iterations. \u2013 0 h 0 min 0 sec 4 msec"))) << pane.toStdString();
    EXPECT_EQ(window->RzStatusPane->toolTip(), pane);
    // The hint has a pane of its own: the status line neither runs into it
    // nor widens the window.
    EXPECT_EQ(window->RzStatusPane1->text(), QStringLiteral("Fit the parameters automatically"));
    EXPECT_LE(window->RzStatusPane->geometry().right(), window->RzStatusPane1->geometry().left());
    EXPECT_EQ(window->width(), width);
    // The notification shows the two lines without a blank for the return.
    ASSERT_TRUE(alert().isVisible());
    EXPECT_EQ(alert().Text()->text(),
              QStringLiteral("[Message] Automatic Fit for Observation well 1 succeeded after 58 "
                             "iterations.\n0 h 0 min 0 sec 4 msec"));
}

TEST_F(MainWindowStatusTest, WithoutNotificationOnlyTheStatusCommandShowsTheMessages)
{
    Preferences().Notification = false;
    window->Status1->trigger();
    ASSERT_TRUE(alert().isVisible());
    EXPECT_EQ(alert().Messages(), QStringList{QStringLiteral("There are currently no messages")});
    alert().hide();

    status.Add(QStringLiteral("[Message] - fit converged"));
    EXPECT_FALSE(alert().isVisible());
    ASSERT_NE(openFetter(), nullptr);
    window->Status1->trigger();
    ASSERT_TRUE(alert().isVisible());
    QStringList expected;
    for (int i = 0; i < window->Project->Wells->Count(); ++i)
        if (!window->Project->Wells->Items(i)->RW_Message().isEmpty())
            expected << window->Project->Wells->Items(i)->RW_Message();
    expected << QStringLiteral("[Message] - fit converged");
    EXPECT_EQ(alert().Messages(), expected);
}

TEST_F(MainWindowStatusTest, StatisticsOfTheFittedAnalysisCompareObservedAndCalculated)
{
    TAnalysis *A = openFetter();
    ASSERT_NE(A, nullptr);
    ASSERT_NE(A->ActiveList(), nullptr);
    EXPECT_TRUE(window->CanShowStatistics());
    EXPECT_TRUE(window->AnalysisShowStats->isEnabled());

    const TStatisticsInput in = window->StatisticsInput();
    ASSERT_GE(in.Observed.size(), 5u);
    ASSERT_EQ(in.Observed.size(), in.Calculated.size());
    ASSERT_EQ(in.Observed.size(), in.Times.size());
    // A fitted Theis curve runs through the Fetter drawdowns.
    double sum = 0, worst = 0;
    for (size_t i = 0; i < in.Observed.size(); ++i) {
        sum += in.Observed[i];
        worst = std::max(worst, std::fabs(in.Observed[i] - in.Calculated[i]));
    }
    EXPECT_LT(worst, 0.05 * sum / in.Observed.size());
    EXPECT_FALSE(in.Header.WellName.isEmpty());
    EXPECT_FALSE(in.Header.Params.empty());

    // The command shows the window modally; look at it and close it.
    QString wellCell;
    int rows = 0;
    QTimer::singleShot(0, [&] {
        auto *stats = qobject_cast<TFormStats *>(QApplication::activeModalWidget());
        ASSERT_NE(stats, nullptr);
        rows = stats->GridView()->rowCount();
        if (stats->GridView()->item(0, 1))
            wellCell = stats->GridView()->item(0, 1)->text();
        stats->resize(700, 600);
        stats->grab().save(QStringLiteral("/tmp/statistics_window.png"));
        stats->reject();
    });
    window->AnalysisShowStats->trigger();
    EXPECT_GT(rows, 5);
    EXPECT_EQ(wellCell, in.Header.WellName);
}

TEST_F(MainWindowStatusTest, StatisticsAreRefusedForTimeDrawdownViews)
{
    TAnalysis *A = openFetter();
    ASSERT_NE(A, nullptr);
    A->SetTimeDrawdown(true);
    window->UpdateCommandStates();
    EXPECT_FALSE(window->CanShowStatistics());
    EXPECT_FALSE(window->AnalysisShowStats->isEnabled());
    window->AnalysisShowStatsExecute(); // refused without a window
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowStatusTest, ScatterDiagramFollowsItsCommandAndItsCloseButton)
{
    ASSERT_NE(openFetter(), nullptr);
    TFormScatterPlot *scatter = window->FormScatterPlot;
    ASSERT_TRUE(window->ViewScatterPlot->isEnabled());
    window->ViewScatterPlot->trigger();
    ASSERT_TRUE(scatter->isVisible());
    EXPECT_TRUE(window->ScatterPlot1->isChecked());
    scatter->resize(420, 400);
    QApplication::processEvents();
    scatter->grab(); // the first drawing fits the axes to the drawdowns
    QApplication::processEvents();
    const QImage picture = scatter->grab().toImage();
    picture.save(QStringLiteral("/tmp/scatter_window.png"));
    const QString well = window->ActiveAnalysis()->ActiveList()->Datalist()->Well()->Name();
    EXPECT_EQ(scatter->windowTitle(), window->ViewScatterPlot->text() + QStringLiteral(": ") + well);
    EXPECT_EQ(scatter->CopyAction()->text(), window->EditCopy->text());

    scatter->close();
    EXPECT_FALSE(window->ScatterPlot1->isChecked());
    window->UpdateCommandStates();
    EXPECT_FALSE(scatter->isVisible());
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(MainWindowStatusTest, ScatterDiagramIsRedrawnWithTheFittedParameters)
{
    TAnalysis *A = openFetter();
    ASSERT_NE(A, nullptr);
    window->ViewScatterPlot->trigger();
    ASSERT_TRUE(window->FormScatterPlot->isVisible());
    QApplication::processEvents();
    PaintCounter counter;
    window->FormScatterPlot->CmChartScatter()->PaintBox()->installEventFilter(&counter);
    TMethodParam *T = A->ActiveList()->MethodParams()->Items(0);
    const double fitted = T->Value();
    T->SetValue(fitted * 100);

    Preferences().ShowNoFitDialog = false;
    window->AnalysisFitDataExecute();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_NEAR(T->Value(), fitted, fitted * 0.01);
    EXPECT_GT(counter.Paints, 0); // the points were drawn with the fitted model

    // Any change that redraws the analysis chart (a slid parameter, a
    // typed one) redraws the scatter diagram with it.
    counter.Paints = 0;
    T->SetValue(fitted * 2);
    window->AnalysisChartRefresh();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_GT(counter.Paints, 0);
}

TEST_F(MainWindowStatusTest, ClosingTheParameterWindowUnchecksItsCommand)
{
    ASSERT_NE(openFetter(), nullptr);
    window->ViewParameters->trigger();
    ASSERT_TRUE(window->ViewParameters->isChecked());
    EXPECT_TRUE(window->FormAnalysisParams->isVisible());
    window->FormAnalysisParams->close();
    EXPECT_FALSE(window->ViewParameters->isChecked());
    window->UpdateCommandStates();
    EXPECT_FALSE(window->FormAnalysisParams->isVisible());
}

} // namespace

namespace {

// "Parameters" on the analysis tool bar, clicked as the user does: the
// window opens beside the main window (not in the screen's corner) and as
// large as what it shows: the frames of the fitted Fetter analysis, or for
// an analysis without data nothing (once an empty window of the platform's
// default size in the screen's corner), in a window that is small but has
// room for its caption and close button (once a sliver of 16 x 16).
TEST_F(MainWindowStatusTest, ParametersOpensBesideTheWindowAtTheSizeOfItsContents)
{
    QPoint placed;
    for (const bool withData : {true, false}) {
        SCOPED_TRACE(withData ? "Fetter" : "no data");
        TAnalysis *A = openFetter();
        ASSERT_NE(A, nullptr);
        if (!withData) {
            while (A->Count() > 0)
                A->RemoveData(A->Items(0)->Datalist());
            window->ShowAnalysis(A, false);
        }
        window->resize(1024, 700);
        window->move(40, 30);
        window->show();
        QApplication::processEvents();
        clickParameters();
        TFormAnalysisParams *form = window->FormAnalysisParams;
        ASSERT_TRUE(form->isVisible());
        test::SaveShot(form, QStringLiteral("params_%1").arg(withData ? "fetter" : "empty"));

        const QRect screen = form->screen()->availableGeometry();
        const QRect main = window->frameGeometry();
        EXPECT_TRUE(screen.contains(form->frameGeometry())) << form->x() << ", " << form->y();
        // Placed when first shown; shown again, it stays where it was.
        if (withData) {
            EXPECT_GT(form->frameGeometry().center().x(), main.center().x()) << "at " << form->x();
            EXPECT_GE(form->y(), main.top());
            placed = form->pos();
        } else {
            EXPECT_EQ(form->pos(), placed);
        }

        // What it shows lies inside it, and it is no larger than that needs.
        QList<QWidget *> shown;
        for (TFrameParam *f : form->Frames())
            shown << f;
        for (QLabel *l : form->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l->isVisible() && !l->text().isEmpty())
                shown << l;
        EXPECT_EQ(shown.size(), withData ? 2 : 0);
        QRect used;
        for (QWidget *w : shown) {
            const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
            EXPECT_TRUE(form->rect().contains(r)) << w->metaObject()->className();
            used |= r;
        }
        if (withData) {
            EXPECT_LE(form->width(), used.width() + 40);
            EXPECT_LE(form->height(), used.height() + 80);
        } else {
            const int titleBar = form->style()->pixelMetric(QStyle::PM_TitleBarHeight);
            EXPECT_GE(form->width(), form->fontMetrics().horizontalAdvance(form->windowTitle()) + 2 * titleBar);
            EXPECT_LE(form->width(), TFrameParam().width() + 40);
            EXPECT_LE(form->height(), 80);
        }
        for (QWidget *w : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!withData && w->isVisible())
                ADD_FAILURE() << "shown without data: " << w->metaObject()->className();

        window->ViewParameters->trigger(); // closed again for the next case
        window->FormAnalysisParams->hide();
    }
}

} // namespace

namespace {

// Opened before any list is ticked and placed at its empty size over the
// right edge of a main window that fills the screen, the window grows when a
// list is ticked, and is shown again after the user moved it partly off the
// screen: each time its whole frame stays on the main window's screen (once
// it grew where it was, its title bar off the screen for the rest of the run).
TEST_F(MainWindowStatusTest, TheParametersWindowStaysOnTheScreenWhenShownOrGrown)
{
    TAnalysis *A = openFetter();
    ASSERT_NE(A, nullptr);
    while (A->Count() > 0)
        A->RemoveData(A->Items(0)->Datalist());
    window->SetGUIAnalysis(A);
    const QRect free = window->screen()->availableGeometry();
    window->move(free.topLeft());
    window->resize(free.size());
    QApplication::processEvents();
    clickParameters();
    TFormAnalysisParams *form = window->FormAnalysisParams;
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(form->Frames().empty());
    EXPECT_TRUE(free.contains(form->frameGeometry())) << "empty at " << form->x();
    test::SaveShot(form, QStringLiteral("params_before_data"));
    const int emptyWidth = form->width();

    QListWidget &lists = *window->AnalysisPage->CLBAnaData;
    ASSERT_GE(lists.count(), 1);
    ASSERT_EQ(lists.item(0)->checkState(), Qt::Unchecked);
    WorkTickBox(lists, lists.model()->index(0, 0), TickGesture::click);
    QApplication::processEvents();
    ASSERT_EQ(A->Count(), 1);
    ASSERT_EQ(form->Frames().size(), 2u);
    ASSERT_GT(form->width(), emptyWidth);
    EXPECT_TRUE(free.contains(form->frameGeometry())) << "grown at " << form->x() << ", " << form->width();
    test::SaveShot(form, QStringLiteral("params_after_data"));

    form->move(free.left() + free.width() - 40, free.top() + free.height() - 40);
    clickParameters(); // hidden
    ASSERT_FALSE(form->isVisible());
    clickParameters(); // shown again
    ASSERT_TRUE(form->isVisible());
    EXPECT_TRUE(free.contains(form->frameGeometry())) << "shown again at " << form->x() << ", " << form->y();
}

} // namespace
