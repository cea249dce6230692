// The Analysis page with the Fetter example: the page filled from the
// analysis, the charts, the method and axis choices, and the Fit command
// with its thread, progress window, cancel and no-fit dialog.
#include "ui/pages/analysis_page_fixture.h"

#include "charts/cm_line.h"
#include "charts/gui/cm_chart_window.h"
#include "foundation/persist/status.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/temp_settings_fixture.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/gui/no_fit_dlg.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/well.h"
#include "solutions/fit/gui/fit_progress_window.h"
#include "solutions/fit/opt_control.h"
#include "solutions/method.h"
#include "solutions/method_catalogues.h"
#include "support/gui/tick_box.h"
#include "support/recording_canvas.h"
#include "ui/app/startup.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/diagnostic_patterns.h"
#include "ui/services/instance_bus.h"
#include "views/charts/analysis_chart.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace brv;

namespace {

constexpr double kT = 1.4251e-3, kS = 2.1155e-5;

TEST_F(AnalysisPageTest, ShowsTheActiveAnalysisOnLogLogAxes)
{
    ASSERT_NE(analysis(), nullptr);
    TAnalysisPage *pg = window->AnalysisPage;
    ASSERT_NE(pg, nullptr);
    // The observation well's list is offered and held; the pumping well's
    // list has a single reading and is not offered.
    ASSERT_EQ(pg->CLBAnaData->count(), 1);
    EXPECT_EQ(pg->CLBAnaData->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(pg->CLBAnaData->currentRow(), 0);
    EXPECT_EQ(analysis()->ActiveList(), analysis()->Items(0));
    TCmChart &chart = pg->CmChartAnalysis->Chart();
    EXPECT_TRUE(chart.TopAxis()->Log());
    EXPECT_TRUE(chart.LeftAxis()->Log());
    EXPECT_EQ(pg->ComboAxes->currentIndex(), TAnalysisPage::LogLog);
    // Automatic limits: whole decades around the readings (180 s .. 14400 s
    // in the example's time unit, drawdowns 0.09 .. 0.6 m).
    EXPECT_LE(chart.TopAxis()->Min(), analysis()->Items(0)->Datalist()->Items(0)->X());
    EXPECT_GT(chart.LeftAxis()->Max(), 0.5);
    EXPECT_TRUE(chart.LeftAxis()->Caption().startsWith(QStringLiteral("Drawdown")));
    shot("analysis_page.png");

    // Semi-log: linear drawdown, logarithmic time; stored with the analysis.
    window->SetAnalysisAxesScale(TAnalysisPage::SemiLogTime);
    EXPECT_TRUE(chart.TopAxis()->Log());
    EXPECT_FALSE(chart.LeftAxis()->Log());
    EXPECT_FALSE(chart.LeftAxis()->Invert()); // drawdown grows downwards, as the level falls
    EXPECT_EQ(chart.LeftAxis()->Min(), 0);
    EXPECT_FALSE(analysis()->ChartStream().isEmpty());
    window->SetGUIAnalysis(analysis());
    EXPECT_FALSE(chart.LeftAxis()->Log());
    shot("analysis_page_semilog.png");

    // The diagnostic chart of a pumping test: logarithmic axes around the
    // readings' decades (drawdowns up to 3.3 m), labelled in powers of ten.
    EXPECT_TRUE(pg->PageControlAnalysis->isTabVisible(pg->PageControlAnalysis->indexOf(pg->TabSheetDiagnostic)));
    pg->PageControlAnalysis->setCurrentWidget(pg->TabSheetDiagnostic);
    QApplication::processEvents();
    TCmChart &diag = pg->CmChartDiagnostic->Chart();
    EXPECT_TRUE(diag.LeftAxis()->Log());
    EXPECT_TRUE(diag.BottomAxis()->Log());
    EXPECT_DOUBLE_EQ(diag.LeftAxis()->Max(), 10);
    EXPECT_EQ(diag.LeftAxis()->LabelFormat(), QStringLiteral("0E-0"));
    EXPECT_EQ(diag.BottomAxis()->LabelFormat(), QStringLiteral("0E-0"));
    EXPECT_EQ(diag.BottomAxis()->Caption(), QStringLiteral("t"));
    EXPECT_EQ(diag.LeftAxis()->Caption(), QStringLiteral("s"));
    shot("analysis_page_diagnostic.png");

    // lin-log: a linear drawdown axis from 0 to the next round value, and
    // the semi-log pictures; log-log brings the decades back.
    const qint64 logLogPicture = pg->ListViewDiag->item(dpBarrier)->icon().cacheKey();
    pg->RBDiagLinLog->click();
    EXPECT_FALSE(diag.LeftAxis()->Log());
    EXPECT_EQ(diag.LeftAxis()->Min(), 0);
    EXPECT_DOUBLE_EQ(diag.LeftAxis()->Max(), 5);
    EXPECT_EQ(diag.LeftAxis()->LabelFormat(), QStringLiteral("###0.###"));
    EXPECT_NE(pg->ListViewDiag->item(dpBarrier)->icon().cacheKey(), logLogPicture);
    shot("analysis_page_diagnostic_linlog.png");
    pg->RBDiagLogLog->click();
    EXPECT_TRUE(diag.LeftAxis()->Log());
    EXPECT_DOUBLE_EQ(diag.LeftAxis()->Max(), 10);
    EXPECT_EQ(diag.LeftAxis()->LabelFormat(), QStringLiteral("0E-0"));
    ASSERT_EQ(pg->ListViewDiag->count(), DiagnosticPatternCount);
    EXPECT_EQ(pg->ListViewDiag->item(dpLeakyOrRecharge)->text(), QStringLiteral("Leaky or recharge boundary"));

    window->resize(800, 560);
    QApplication::processEvents();
    shot("analysis_page_small.png");
}

TEST_F(AnalysisPageTest, TheDataListsTickWithAClickAndWithSpace)
{
    // The pumping well's list gets readings, so that two lists are offered.
    auto *pt = dynamic_cast<TPumptest *>(window->ActiveTest());
    ASSERT_TRUE(pt);
    TDatalist *pumped = nullptr;
    for (int i = 0; i < pt->WLDataLists()->Count(); ++i)
        if (auto *L = dynamic_cast<TDatalist *>(pt->WLDataLists()->Items(i)); L && L->Count() <= 1)
            pumped = L;
    ASSERT_TRUE(pumped);
    pumped->AddDatapoint(600, 1.0);
    pumped->AddDatapoint(1200, 1.2);
    window->SetGUIAnalysis(analysis());
    QApplication::processEvents();
    QListWidget &list = *window->AnalysisPage->CLBAnaData;
    ASSERT_EQ(list.count(), 2);
    auto listOf = [&](int row) { return static_cast<TDatalist *>(list.item(row)->data(Qt::UserRole).value<void *>()); };
    TDatalist *observed = listOf(0);
    ASSERT_EQ(listOf(1), pumped);
    ASSERT_EQ(list.item(1)->checkState(), Qt::Unchecked);

    // Each step works one row's box; the analysis holds the ticked lists in
    // the order of the list.
    const struct {
        int row;
        TickGesture how;
        std::vector<TDatalist *> held;
    } steps[] = {
        {1, TickGesture::click, {observed, pumped}}, {0, TickGesture::click, {pumped}},
        {0, TickGesture::space, {observed, pumped}}, {1, TickGesture::space, {observed}},
        {1, TickGesture::space, {observed, pumped}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(::testing::Message()
                     << "row " << step.row << (step.how == TickGesture::click ? " clicked" : " spaced"));
        window->IsChanged = false;
        WorkTickBox(list, list.model()->index(step.row, 0), step.how);
        std::vector<TDatalist *> held;
        for (int i = 0; i < analysis()->Count(); ++i)
            held.push_back(analysis()->Items(i)->Datalist());
        EXPECT_EQ(held, step.held);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(list.item(r)->checkState() == Qt::Checked, analysis()->IndexOfDatalist(listOf(r)) >= 0) << r;
        EXPECT_TRUE(window->IsChanged);
    }
}

TEST_F(AnalysisPageTest, TheAxisScaleBoxShowsTheScaleOfTheChartOnScreen)
{
    // Every analysis below starts from the log-log look of the Theis chart;
    // the straight lines are drawn on the scales they are straight on.
    TAnalysis *theis = analysis();
    auto *T = dynamic_cast<TPumptest *>(theis->Test());
    ASSERT_NE(T, nullptr);
    T->DischargeWaterlevel()->SetStaticWaterlevel(0);
    for (const auto &[q, s] : {std::pair{0.005, 0.3}, {0.01, 0.7}, {0.015, 1.2}})
        T->DischargeWaterlevel()->AddDatapoint(q, s);
    TAnalysisPage *pg = window->AnalysisPage;
    TCmChart &chart = pg->CmChartAnalysis->Chart();
    struct Case {
        const char *name;
        std::function<void()> show;
        bool logTime, logDrawdown;
        QString box;
    };
    const std::vector<Case> cases{
        {"Theis", [&] { window->SetGUIAnalysis(theis); }, true, true, "Log-log"},
        {"well losses", [&] { window->AnalysisWellLosses->trigger(); }, false, false, "Linear"},
        {"Cooper & Jacob I",
         [&] {
             window->SetGUIAnalysis(theis);
             window->Inspector->Click(window->Inspector->Item(8, lmCooperJacobTime));
         },
         true, false, "Semi-log (log time)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        QApplication::processEvents();
        EXPECT_EQ(chart.TopAxis()->Log(), c.logTime);
        EXPECT_EQ(chart.LeftAxis()->Log(), c.logDrawdown);
        EXPECT_EQ(pg->ComboAxes->currentText(), c.box);
    }
    EXPECT_TRUE(analysis()->IsLegacy());
}

// The page must stay usable on a 1024 x 700 screen, whatever it showed on a
// larger window before. A fit once left the window 1184 px wide: the picture
// the chart shows while the fit runs, taken at the larger size, still held
// the chart's tab at that width after the fit.
TEST_F(AnalysisPageTest, TheWindowOnTheAnalysisPageShrinksTo1024By700)
{
    Preferences().ShowNoFitDialog = false;
    auto *T = dynamic_cast<TPumptest *>(analysis()->Test());
    ASSERT_NE(T, nullptr);
    T->DischargeWaterlevel()->SetStaticWaterlevel(0);
    for (const auto &[q, s] : {std::pair{0.005, 0.3}, {0.01, 0.7}, {0.015, 1.2}})
        T->DischargeWaterlevel()->AddDatapoint(q, s);
    TAnalysis *theis = analysis();
    TAnalysisPage *pg = window->AnalysisPage;
    auto method = [&](int m, bool dimless) {
        window->SetGUIAnalysis(theis);
        pg->PageControlAnalysis->setCurrentWidget(pg->TabSheetAnalysis);
        window->RunSelectMethodDlg = [m](const QStringList &) { return m; };
        window->AdvPanelMethodAnchorClick(QStringLiteral("method"));
        ASSERT_EQ(analysis()->Method(), PumptestMethods->Items(m));
        if (analysis()->Dimless() != dimless)
            window->AnalysisDimless->trigger();
    };
    struct Case {
        const char *name;
        std::function<void()> show;
    };
    const std::vector<Case> cases{
        {"Theis", [&] { method(0, false); }},
        {"Hantush, dimensionless", [&] { method(2, true); }},
        {"Neuman, dimensionless", [&] { method(3, true); }},
        {"Neuman, dimensionless, fitted",
         [&] {
             method(3, true);
             window->AnalysisFitDataExecute();
             ASSERT_EQ(window->OptControl->StopReason(), OptResConverged);
         }},
        {"Theis, fitted",
         [&] {
             method(0, false);
             window->AnalysisFitDataExecute();
             ASSERT_EQ(window->OptControl->StopReason(), OptResConverged);
         }},
        {"well losses", [&] { window->AnalysisWellLosses->trigger(); }},
        {"Cooper & Jacob I",
         [&] {
             method(0, false);
             window->Inspector->Click(window->Inspector->Item(8, lmCooperJacobTime));
         }},
        {"diagnostic graph",
         [&] {
             method(0, false);
             pg->PageControlAnalysis->setCurrentWidget(pg->TabSheetDiagnostic);
         }},
    };
    const QSize small(1024, 700);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window->resize(1280, 800);
        QApplication::processEvents();
        c.show();
        QApplication::processEvents();
        window->resize(small);
        QApplication::processEvents();
        EXPECT_EQ(window->size(), small);
        const QSize least = window->minimumSizeHint();
        EXPECT_LE(least.width(), small.width());
        EXPECT_LE(least.height(), small.height());
    }
}

TEST_F(AnalysisPageTest, DimensionlessCommandSwitchesTheView)
{
    ASSERT_TRUE(window->AnalysisDimless->isVisible());
    window->AnalysisDimless->trigger();
    EXPECT_TRUE(analysis()->Dimless());
    EXPECT_TRUE(window->AnalysisDimless->isChecked());
    EXPECT_TRUE(window->IsChanged);
    window->AnalysisDimless->trigger();
    EXPECT_FALSE(analysis()->Dimless());
    EXPECT_FALSE(window->AnalysisDimless->isChecked());
}

TEST_F(AnalysisPageTest, AxisCaptionsFollowTheMethodAndTheDimensionlessView)
{
    TAnalysisPage *pg = window->AnalysisPage;
    TCmChart &chart = pg->CmChartAnalysis->Chart();
    const QString drawdown = QStringLiteral("Drawdown [m]");
    // Every type-curve method keeps the measured drawdown on the axis, also
    // back on the first method.
    for (int method : {1, 4, 0}) {
        window->RunSelectMethodDlg = [method](const QStringList &) { return method; };
        window->AdvPanelMethodAnchorClick(QStringLiteral("method"));
        ASSERT_EQ(analysis()->Method(), PumptestMethods->Items(method));
        EXPECT_EQ(analysis()->LeftAxisText(), QStringLiteral("Drawdown")) << method;
        EXPECT_EQ(chart.LeftAxis()->Caption(), drawdown) << method;
    }
    const QString time = chart.TopAxis()->Caption();
    EXPECT_TRUE(time.startsWith(QStringLiteral("Time ["))) << time.toStdString();

    // The dimensionless view names its own quantities; the analysis keeps
    // its texts for the way back.
    window->AnalysisDimless->trigger();
    ASSERT_TRUE(analysis()->Dimless());
    EXPECT_EQ(chart.TopAxis()->Caption(), QStringLiteral("tD"));
    EXPECT_EQ(chart.LeftAxis()->Caption(), QStringLiteral("sD"));
    // A caption the user wrote is shown as written.
    analysis()->SetLeftAxisText(QStringLiteral("s * 4 pi T / Q"));
    window->ShowAnalysis(analysis(), false);
    EXPECT_EQ(chart.LeftAxis()->Caption(), QStringLiteral("s * 4 pi T / Q"));
    analysis()->SetLeftAxisText(QStringLiteral("Drawdown"));
    window->AnalysisDimless->trigger();
    ASSERT_FALSE(analysis()->Dimless());
    EXPECT_EQ(chart.LeftAxis()->Caption(), drawdown);
    EXPECT_EQ(chart.TopAxis()->Caption(), time);
}

TEST_F(AnalysisPageTest, MethodWithoutItsWellDataSaysWhatIsMissingAndRefusesTheFit)
{
    // The example's wells have no radii: Papadopulos & Cooper cannot compute.
    const QString radius = QStringLiteral("[Error] Enter a screen radius in the wells table for Observation well 1.");
    const QString casing = QStringLiteral("[Error] Enter a casing radius in the wells table for Observation well 1.");
    auto chooseMethod = [&](int method) {
        window->RunSelectMethodDlg = [method](const QStringList &) { return method; };
        window->AdvPanelMethodAnchorClick(QStringLiteral("method"));
        ASSERT_EQ(analysis()->Method(), PumptestMethods->Items(method));
    };
    chooseMethod(4);
    EXPECT_TRUE(window->Status()->Lines().contains(radius));
    EXPECT_TRUE(window->Status()->Lines().contains(casing));
    QApplication::processEvents();
    shot("analysis_page_missing_radius.png");

    const double t0 = params()[0]->Value();
    window->OptControl->SetStopReason(OptResConverged); // left from an earlier fit
    window->AnalysisFitDataExecute();
    EXPECT_EQ(window->OptControl->StopReason(), OptResConverged); // no fit was started
    EXPECT_EQ(params()[0]->Value(), t0);
    EXPECT_TRUE(window->Status()->Lines().contains(radius));

    // Another method that has what it needs takes the lines back.
    chooseMethod(0);
    EXPECT_FALSE(window->Status()->Lines().contains(radius));
    EXPECT_FALSE(window->Status()->Lines().contains(casing));
}

TEST_F(AnalysisPageTest, NeumanFitFromAThinAquifersStartReachesTheData)
{
    // Start values that once ended in a "succeeded" fit far from every
    // reading: β = (250 m / 5.49 m)² x 0.198 = 411 lies beyond the Neuman
    // table, whose early Theis value then made a curve the fit sat on.
    window->RunSelectMethodDlg = [](const QStringList &) { return 3; };
    window->AdvPanelMethodAnchorClick(QStringLiteral("method"));
    ASSERT_EQ(analysis()->Method(), PumptestMethods->Items(3));
    Preferences().ShowNoFitDialog = false;
    const double start[] = {6.23e-6, 0.0756, 0.198, 2530};
    for (int i = 0; i < 4; ++i)
        params()[i]->SetValue(start[i]);
    window->AnalysisFitDataExecute();
    ASSERT_EQ(window->OptControl->StopReason(), OptResConverged);
    TVec t, observed, calculated;
    ASSERT_TRUE(analysis()->Test()->GetTimeDrawdowns(analysis(), analysis()->ActiveList(), t, observed, calculated));
    double sse = 0;
    for (int i = 0; i < observed.Length(); ++i)
        sse += (observed[i] - calculated[i]) * (observed[i] - calculated[i]);
    EXPECT_LT(sse, 0.05); // the Theis fit of these readings: 0.017 m²
    EXPECT_NEAR(T(), kT, kT * 0.01);
}

TEST_F(AnalysisPageTest, FitReachesTheLeastSquaresValuesAndWritesThemOnConvergence)
{
    moveStartValues();
    const double startT = T();
    // Polled while the progress window is up: as long as the fit runs the
    // chart is a picture, so no painting reads what the thread writes.
    bool liveChartWhileRunning = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window->FitRunning && !window->AnalysisPage->AnalysisChartFrozen())
            liveChartWhileRunning = true;
    });
    poll.start(0);
    window->AnalysisFitDataExecute();
    poll.stop();
    EXPECT_FALSE(window->FitRunning);
    EXPECT_FALSE(window->AnalysisPage->AnalysisChartFrozen());
    EXPECT_EQ(window->OptControl->StopReason(), OptResConverged);
    EXPECT_NEAR(T(), kT, kT * 0.005) << "from " << startT;
    EXPECT_NEAR(S(), kS, kS * 0.005);
    EXPECT_FALSE(liveChartWhileRunning);
    EXPECT_TRUE(window->IsChanged);
    // The fit's own message reaches the status list.
    ASSERT_NE(window->Status(), nullptr);
    EXPECT_TRUE(window->Status()->Lines().join(' ').contains(QStringLiteral("succeeded")));
    shot("analysis_page_fitted.png");
}

TEST_F(AnalysisPageTest, CancelLeavesTheParametersAsTheyWere)
{
    moveStartValues();
    const double t0 = params()[0]->Value(), s0 = params()[1]->Value();
    // Cancel as soon as the progress window is up; it stays until the
    // thread has stopped.
    QTimer::singleShot(0, [this] {
        auto *progress = window->findChild<TFormFitData *>();
        ASSERT_NE(progress, nullptr);
        progress->BtnCancelClick();
    });
    window->AnalysisFitDataExecute();
    EXPECT_FALSE(window->FitRunning);
    EXPECT_TRUE(window->OptControl->Cancel.load());
    EXPECT_EQ(params()[0]->Value(), t0);
    EXPECT_EQ(params()[1]->Value(), s0);
    // No no-fit dialog after a cancel.
    bool offered = false;
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget()) {
            offered = true;
            QApplication::activeModalWidget()->close();
        }
    });
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(offered);
}

TEST_F(AnalysisPageTest, FitThatDoesNotConvergePostsTheNoFitDialog)
{
    moveStartValues();
    const double t0 = params()[0]->Value();
    Preferences().MaxIterations = 3;
    Preferences().ShowNoFitDialog = true;
    TDlgNoFit *shown = nullptr;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *dlg = qobject_cast<TDlgNoFit *>(QApplication::activeModalWidget())) {
            shown = dlg;
            const QByteArray shots = qgetenv("BRIVANTO_SHOTS");
            if (!shots.isEmpty())
                dlg->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/no_fit_dialog_theis.png"));
            dlg->reject();
        }
    });
    closer.start(5);
    window->AnalysisFitDataExecute();
    EXPECT_NE(window->OptControl->StopReason(), OptResConverged);
    EXPECT_EQ(params()[0]->Value(), t0);
    for (int i = 0; i < 50 && !shown; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    closer.stop();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Data, analysis()->ActiveList());
    EXPECT_TRUE(window->Status()->Lines().join(' ').contains(QStringLiteral("did not succeed")));
}

TEST_F(AnalysisPageTest, SlugLineFitSaysWhatIsMissingAndTheRightButtonTurnsTheLine)
{
    showSlugExample();
    TAnalysis *A = analysis();
    ASSERT_NE(A, nullptr);
    ASSERT_NE(A->ActiveList(), nullptr);
    TWell *well = A->ActiveList()->Datalist()->Well();
    ASSERT_NE(well, nullptr);
    ASSERT_EQ(well->ScreenLength(), 0); // the example's well has none
    window->ChangeAnalysisMethod(SlugtestMethods->Items(1)); // Hvorslev
    A->SetTimeDrawdown(false);
    window->ShowAnalysis(A, true);
    Preferences().ShowNoFitDialog = true;
    bool offered = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *dlg = qobject_cast<TDlgNoFit *>(QApplication::activeModalWidget())) {
            offered = true;
            dlg->reject();
        }
    });
    closer.start(5);
    // Without a screen length the fit cannot run: the message says what to
    // enter, and no dialog offers start values or iterations.
    window->AnalysisFitDataExecute();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(offered);
    EXPECT_TRUE(window->Status()->Lines().join(' ').contains(QStringLiteral("Enter a screen length")));
    TAnalysisPage *pg = window->AnalysisPage;

    well->SetScreenLength(5);
    window->AnalysisFitDataExecute();
    closer.stop();
    EXPECT_EQ(window->OptControl->StopReason(), OptResConverged);
    QApplication::processEvents();
    TCmChartWindow *w = pg->CmChartAnalysis;
    TCmChart &chart = w->Chart();
    TCmLine *line = chart.FitLine();
    ASSERT_TRUE(line->Visible());
    const int x = w->PaintBox()->width() / 2;
    int y = -1;
    for (int i = 0; i < w->PaintBox()->height() && y < 0; ++i)
        if (chart.HitTestLine(x, i, line))
            y = i + 3; // inside the grip band
    ASSERT_GE(y, 0);
    const double a0 = line->A(), k0 = params()[0]->Value();
    QTest::mousePress(w->PaintBox(), Qt::RightButton, Qt::NoModifier, QPoint(x, y));
    QTest::mouseMove(w->PaintBox(), QPoint(x, y + 40));
    QTest::mouseRelease(w->PaintBox(), Qt::RightButton, Qt::NoModifier, QPoint(x, y + 40));
    EXPECT_NE(line->A(), a0);
    EXPECT_NE(params()[0]->Value(), k0);
    // The pane shows the turned line's slope with its digits (a few 1e-5 per
    // second), not a row of zeros.
    const QString pane = window->RzStatusPane1->text();
    ASSERT_TRUE(pane.startsWith(QStringLiteral("A: "))) << pane.toStdString();
    const double shownA = pane.section(QStringLiteral("  "), 0, 0).mid(3).toDouble();
    EXPECT_NEAR(shownA, line->A(), std::abs(line->A()) * 1e-3) << pane.toStdString();
}

TEST_F(AnalysisPageTest, SlugTestDisplacementGrowsUpwardsOnALinearAxis)
{
    showSlugExample();
    ASSERT_NE(analysis(), nullptr);
    TCmChart &chart = window->AnalysisPage->CmChartAnalysis->Chart();
    // The displacement dies away: with the larger values at the top the
    // curve falls as the head does, on either scale.
    for (int scale : {TAnalysisPage::SemiLogTime, TAnalysisPage::LogLog, TAnalysisPage::Linear}) {
        window->SetAnalysisAxesScale(scale);
        EXPECT_TRUE(chart.LeftAxis()->Invert()) << scale;
    }
    analysis()->SetTimeDrawdown(true);
    analysis()->ChartStream().clear(); // never styled: the default layout
    window->ShowAnalysis(analysis(), true);
    EXPECT_FALSE(chart.LeftAxis()->Log());
    EXPECT_TRUE(chart.LeftAxis()->Invert());
}

TEST_F(AnalysisPageTest, ALongAnalysisNameShowsItsBeginning)
{
    TAnalysis *A = analysis();
    const QString name = QStringLiteral("Pumping well - with Well Effects, second try after the step test");
    A->SetName(name);
    QLineEdit *edit = window->AnalysisPage->EditAnaName;
    window->SetGUIAnalysis(A);
    EXPECT_EQ(edit->text(), name);
    EXPECT_EQ(edit->cursorPosition(), 0);
    // Also when a new analysis is shown with the focus in its name.
    window->AddAnalysisToBar(A, true);
    QApplication::processEvents();
    EXPECT_EQ(edit->cursorPosition(), 0);
}

TEST_F(AnalysisPageTest, LeavingASlugLineMethodGivesTheTypeCurveItsLogTimeBack)
{
    showSlugExample();
    TAnalysis *A = analysis();
    ASSERT_NE(A, nullptr);
    TMethod *cbp = A->Method();
    TCmChart &chart = window->AnalysisPage->CmChartAnalysis->Chart();
    ASSERT_TRUE(chart.TopAxis()->Log());
    window->ChangeAnalysisMethod(SlugtestMethods->Items(1)); // Hvorslev
    window->ShowAnalysis(A, true);
    ASSERT_FALSE(chart.TopAxis()->Log());
    window->ApplyDimlessTemplate(); // stores the Hvorslev layout with it
    for (bool dimless : {false, true}) {
        window->ChangeAnalysisMethod(cbp);
        A->SetDimless(dimless);
        window->ShowAnalysis(A, true);
        EXPECT_TRUE(chart.TopAxis()->Log()) << dimless;
        EXPECT_EQ(chart.LeftAxis()->LabelFormat(), QStringLiteral("0.00")) << dimless;
        EXPECT_EQ(chart.LeftAxis()->Caption(),
                  dimless ? QStringLiteral("h/h0") : QStringLiteral("Change in water level [m]"));
        window->ChangeAnalysisMethod(SlugtestMethods->Items(2)); // Bouwer & Rice
        A->SetDimless(false);
        window->ShowAnalysis(A, true);
        window->ApplyDimlessTemplate();
    }
}

// The dimensionless view of every method that has it, with the start values
// and, for Neuman, after a fit: the axes span the dimensionless readings and
// the model curve, and the chart draws every reading inside its plot. A
// Neuman analysis once showed an empty chart: its model curve took the
// fifth parameter for a time, and the drawing stopped there.
TEST_F(AnalysisPageTest, DimensionlessViewShowsTheReadingsAndModelCurveOnAxesThatSpanThem)
{
    Preferences().ShowNoFitDialog = false;
    TCmChart &chart = window->AnalysisPage->CmChartAnalysis->Chart();
    struct Case {
        int method;
        bool fit;
    };
    std::vector<Case> cases;
    for (int m = 0; m < PumptestMethods->Count(); ++m)
        cases.push_back({m, false});
    cases.push_back({3, true}); // Neuman
    for (const Case &c : cases) {
        SCOPED_TRACE(PumptestMethods->Items(c.method)->Name().toStdString() + (c.fit ? ", fitted" : ""));
        window->RunSelectMethodDlg = [&c](const QStringList &) { return c.method; };
        window->AdvPanelMethodAnchorClick(QStringLiteral("method"));
        ASSERT_EQ(analysis()->Method(), PumptestMethods->Items(c.method));
        if (!analysis()->Dimless())
            window->AnalysisDimless->trigger();
        ASSERT_TRUE(analysis()->Dimless());
        if (c.fit) {
            window->AnalysisFitDataExecute();
            ASSERT_EQ(window->OptControl->StopReason(), OptResConverged);
        }
        QApplication::processEvents();
        TVec td, sd;
        ASSERT_TRUE(analysis()->GetDimlessData(analysis()->ActiveList(), &td, &sd));
        const TCmAxis &top = *chart.TopAxis(), &left = *chart.LeftAxis();
        EXPECT_LE(top.Min(), td.Min());
        EXPECT_GE(top.Max(), td.Max());
        EXPECT_LE(left.Min(), sd.Min());
        EXPECT_GE(left.Max(), sd.Max());
        double curveLo = 0, curveHi = 0;
        if (TAnalysisChartRenderer::DimlessModelCurveRange(analysis(), chart, curveLo, curveHi)) {
            EXPECT_LE(left.Min(), curveLo);
            EXPECT_GE(left.Max(), curveHi);
        }
        RecordingCanvas canvas;
        chart.PaintBoxPaint(canvas);
        TPoint topLeft, bottomRight;
        chart.GetPlotRect(chart.LeftAxis(), topLeft, bottomRight);
        const QRect plot(topLeft, bottomRight);
        int inside = 0;
        for (const CanvasOp &op : canvas.ops(CanvasOp::Ellipse))
            inside += plot.contains((op.points[0] + op.points[1]) / 2);
        EXPECT_EQ(inside, td.Length());
    }
    window->resize(1024, 700);
    QApplication::processEvents();
    shot("analysis_page_neuman_dimensionless.png");
}

} // namespace
