// The Fit command of the Analysis page: the checks before a fit, the fit
// thread with its modal progress window, the termination handler on the
// user-interface thread, and the no-fit dialog after a fit that did not
// converge.
#include "ui/main_window/main_window.h"

#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "foundation/persist/status.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/well_capacity.h"
#include "charts/gui/scatter_plot_window.h"
#include "model/fit_thread.h"
#include "solutions/fit/gui/fit_progress_window.h"
#include "model/gui/no_fit_dlg.h"
#include "solutions/fit/opt_control.h"
#include "model/gui/form_analysis_params.h"
#include "solutions/method.h"
#include "ui/pages/analysis_page.h"

#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace brv {

TFormFitData *TFormMain::fitProgressWindow()
{
    if (!FormFitData) {
        // Tests and start-ups without the windows of the run get one of
        // the window's own.
        FormFitData = new TFormFitData(this);
    }
    return FormFitData;
}

TDlgNoFit *TFormMain::noFitDialog()
{
    if (!DlgNoFit)
        DlgNoFit = new TDlgNoFit(this);
    return DlgNoFit;
}

void TFormMain::AnalysisFitExtendedExecute()
{
    TAnalysis *A = ActiveAnalysis();
    if (!FitRunning && A && !A->IsLegacy() && A->EditFitSettings())
        AnalysisFitDataExecute();
}

void TFormMain::AnalysisFitDataExecute()
{
    if (FitRunning)
        return;
    QListWidget *lists = AnalysisPage->CLBAnaData;
    if (lists->isEnabled() && lists->isVisible())
        lists->setFocus();
    TAnalysis *A = ActiveAnalysis();
    TTest *test = ActiveTest();
    const bool specCap = dynamic_cast<TSpecCap *>(A) != nullptr;
    if (!A || !test || (!A->ActiveList() && !specCap))
        return;
    auto *pumptest = dynamic_cast<TPumptest *>(test);
    if (pumptest && !specCap && std::isnan(pumptest->GetAverageDischarge(0))) {
        announceStatus(tr("Please specify a pumping rate."));
        return;
    }
    if (pumptest && A->MethAssumption() && A->MethAssumption()->WellPenetrating() == wpPartial) {
        QString message;
        if (!A->CheckWellBValues(message)) {
            m_statusList->Add(message);
            return;
        }
    }

    // A model that lacks an input (a well radius, the thickness) computes
    // nothing whatever the parameters: no fit, but what to enter.
    if (!specCap && !A->TimeDrawdown() && !A->IsLegacy()) {
        const QStringList problems = test->ModelInputProblems(A, A->ActiveList());
        if (!problems.isEmpty()) {
            for (const QString &line : problems)
                announceStatus(line);
            return;
        }
    }

    OptControl->Cancel = false;
    OptControl->SetIterationCount(0);
    // A fit that ends before it iterates (no unlocked parameter, too few
    // readings) must not be taken for the previous fit's result.
    OptControl->SetStopReason(OptResNotFound);
    OptControl->ClearStatusMessages();

    // A cancel that comes after the optimiser's last step must still leave
    // the parameters as they were: they are put back from here.
    m_fitStartValues.clear();
    if (TAnalysisDatalist *AL = A->ActiveList())
        for (int i = 0; i < AL->MethodParams()->Count(); ++i)
            m_fitStartValues.push_back(AL->MethodParams()->Items(i)->Value());
    m_fitList = A->ActiveList();

    auto *thread = new TFitThread(OptControl.get(), test, A, A->ActiveList());
    thread->SetFreeOnTerminate(true);
    thread->SetOnTerminate([this](TFitThread *t) { FitThreadTerminated(t); });

    TFormFitData *progress = fitProgressWindow();
    progress->FitProgress->setMaximum(std::max(1, Preferences().MaxIterations));
    progress->FitProgress->setValue(0);
    progress->OptControl = OptControl.get();

    // From here until the thread has ended the charts show a picture of
    // themselves: the thread writes the parameters they would draw.
    FitRunning = true;
    AnalysisPage->FreezeAnalysisChart(true);
    thread->start();
    progress->exec();
}

void TFormMain::FitThreadTerminated(TFitThread *Thread)
{
    fitProgressWindow()->FitThreadEnded();
    m_statusList->Assign(OptControl->StatusMessages());
    Q_UNUSED(Thread);
    TAnalysis *A = ActiveAnalysis();
    // Whatever happens below, the charts draw the analysis again.
    FitRunning = false;
    AnalysisPage->FreezeAnalysisChart(false);
    if (!A)
        return;
    if (OptControl->Cancel) {
        TAnalysisDatalist *AL = A->ActiveList();
        if (AL && AL == m_fitList && AL->MethodParams()->Count() == static_cast<int>(m_fitStartValues.size()))
            for (int i = 0; i < AL->MethodParams()->Count(); ++i)
                AL->MethodParams()->Items(i)->SetValue(m_fitStartValues[i]);
        return;
    }
    if (OptControl->StopReason() != OptResConverged) {
        // A fit that could not run (an input of the well or aquifer missing,
        // too few readings) has said why in its error lines; other start
        // values, locks or iterations cannot help there, so the no-fit
        // dialog is not offered.
        const QStringList messages = OptControl->StatusMessages();
        const bool couldNotRun = std::any_of(messages.cbegin(), messages.cend(), [](const QString &line) {
            return line.startsWith(QLatin1String("[Error]")) || line.startsWith(QLatin1String("Error"));
        });
        // After the progress window has gone: the no-fit dialog is modal too.
        if (!couldNotRun)
            QTimer::singleShot(0, this, [this] { WMFitNotConverged(); });
        return;
    }
    if (A->LegayMethodID() == 651 && A->ActiveList()) {
        // The distance-drawdown line is one line for every list.
        TMethodParamList *from = A->ActiveList()->MethodParams();
        for (int i = 0; i < A->Count(); ++i) {
            TMethodParamList *to = A->Items(i)->MethodParams();
            if (to == from)
                continue;
            for (int k = 0; k < 3 && k < to->Count() && k < from->Count(); ++k)
                to->Items(k)->SetValue(from->Items(k)->Value());
        }
    }
    RefreshParamValues();
    if (A->HasFitLine())
        UpdateFitLine();
    if (dynamic_cast<TSpecCap *>(A))
        FitLineMoved();
    if (!A->HasFitLine() && FormScatterPlot && FormScatterPlot->isVisible())
        FormScatterPlot->Refresh();
    AutoscaleAnalysisChart(A);
    AnalysisChartRefresh();
}

void TFormMain::WMFitNotConverged()
{
    TAnalysis *A = ActiveAnalysis();
    if (!A || !Preferences().ShowNoFitDialog || !A->ActiveList())
        return;
    if (ExecNoFitDialog(*noFitDialog(), A->ActiveList()))
        AnalysisFitDataExecute();
}

} // namespace brv
