// The companions of the analysis page: status messages in the notification
// window, the statistics of the current fit, the scatter diagram and the
// analysis-parameter window.
#include "ui/main_window/main_window.h"

#include "charts/gui/scatter_plot_window.h"
#include "charts/scatter_plot.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/deriv_setting.h"
#include "model/field_test.h"
#include "foundation/persist/status.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "model/well_capacity.h"
#include "model/well.h"
#include "views/charts/gui/fit_statistics_window.h"
#include "model/gui/form_analysis_params.h"
#include "solutions/method_param.h"
#include "ui/services/status_alert.h"

#include <QAction>
#include <QEvent>
#include <QPointer>

namespace brv {

namespace {

// Tells when a window that lives for the whole run is closed by its own
// close button, so that the command showing it can lose its check mark.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QObject *parent, std::function<void()> onClose) : QObject(parent), m_onClose(std::move(onClose)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            m_onClose();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClose;
};

} // namespace

void TFormMain::createStatusCommands()
{
    AdvAlertWindow1 = new TStatusAlert(this);
    AdvAlertWindow1->hide();
    connect(Status1, &QAction::triggered, this, &TFormMain::Status1Click);
    connect(AnalysisShowStats, &QAction::triggered, this, &TFormMain::AnalysisShowStatsExecute);
    connect(ViewScatterPlot, &QAction::triggered, this, &TFormMain::ViewScatterPlotExecute);
    connect(ViewParameters, &QAction::triggered, this, &TFormMain::ViewParametersExecute);
}

void TFormMain::StatusListChanged()
{
    ShowStatusMessages();
}

void TFormMain::ShowStatusMessages()
{
    const TStatus *status = StatusList();
    if (!Preferences().Notification || !status || status->Count() == 0)
        return;
    AdvAlertWindow1->hide();
    AdvAlertWindow1->ClearMessages();
    for (const QString &line : status->Lines())
        AdvAlertWindow1->AddMessage(line);
    AdvAlertWindow1->ShowAlert();
}

void TFormMain::Status1Click()
{
    AdvAlertWindow1->ClearMessages();
    if (Project) {
        for (int i = 0; i < Project->Wells->Count(); ++i) {
            const QString message = Project->Wells->Items(i)->RW_Message();
            if (!message.isEmpty())
                AdvAlertWindow1->AddMessage(message);
        }
    }
    if (const TStatus *status = StatusList())
        for (const QString &line : status->Lines())
            AdvAlertWindow1->AddMessage(line);
    if (AdvAlertWindow1->Messages().isEmpty())
        AdvAlertWindow1->AddMessage(tr("There are currently no messages"));
    AdvAlertWindow1->ShowAlert();
}

bool TFormMain::CanShowStatistics() const
{
    const TAnalysis *A = ActiveAnalysis();
    return A && A->ActiveList() && !dynamic_cast<const TSpecCap *>(A) && !A->TimeDrawdown() && !A->IsLegacy();
}

TStatisticsInput TFormMain::StatisticsInput() const
{
    TStatisticsInput in;
    TTest *test = ActiveTest();
    TAnalysis *A = ActiveAnalysis();
    TAnalysisDatalist *L = A ? A->ActiveList() : nullptr;
    if (!test || !L)
        return in;
    TVec t, sobs, scal;
    test->GetTimeDrawdowns(A, L, t, sobs, scal);
    const int n = std::min({t.Length(), sobs.Length(), scal.Length()});
    for (int i = 0; i < n; ++i) {
        in.Times.push_back(t[i]);
        in.Observed.push_back(sobs[i]);
        in.Calculated.push_back(scal[i]);
    }
    // The derivative the statistics compare is the one the chart shows.
    const TDerivSetting *deriv = A->SameDeriv() || !L->DerivSetting() ? A->DerivSetting() : L->DerivSetting();
    if (deriv) {
        in.Method = deriv->Method();
        in.L = deriv->LSpacing();
    }
    if (L->Datalist() && L->Datalist()->Well())
        in.Header.WellName = L->Datalist()->Well()->Name();
    in.Header.MethodName = A->AnalysisMethodName();
    if (L->MethodParams())
        for (int i = 0; i < L->MethodParams()->Count(); ++i)
            if (L->MethodParams()->Items(i)->Visible())
                in.Header.Params.push_back(L->MethodParams()->Items(i));
    in.LengthUnit = test->Unit_L();
    in.LengthText = test->StrLength();
    return in;
}

void TFormMain::AnalysisShowStatsExecute()
{
    TTest *test = ActiveTest();
    if (!test || !CanShowStatistics())
        return;
    TCmChartWindow *chart = FormScatterPlot ? FormScatterPlot->CmChartScatter() : nullptr;
    StatisticsDlg(StatisticsInput(), chart, [this](Canvas &canvas) { DrawScatterPoints(canvas); }, this);
    // The statistics picture borrowed the scatter chart's size and axes.
    if (FormScatterPlot && FormScatterPlot->isVisible())
        FormScatterPlot->CmChartScatter()->update();
}

void TFormMain::ViewScatterPlotExecute()
{
    if (!FormScatterPlot)
        return;
    if (!m_scatterHooked) {
        FormScatterPlot->installEventFilter(new CloseWatcher(this, [this] { ScatterFormClosed(); }));
        m_scatterHooked = true;
    }
    if (ActiveAnalysis()) {
        FormScatterPlot->CopyAction()->setText(EditCopy->text());
        FormScatterPlot->CmChartScatter()->Chart().AfterDrawChart = [this](TCmChart &chart, Canvas &canvas) {
            DrawTheLine(chart, canvas);
            ScatterChartDrawn(canvas);
        };
        FormScatterPlot->DrawthePoint = [this](Canvas &canvas) { DrawScatterPoints(canvas); };
    }
    // The check mark of the command decides; the command states show or
    // hide the window with it (only on the analysis page).
    UpdateCommandStates();
}

void TFormMain::ScatterChartDrawn(Canvas &ACanvas)
{
    DrawScatterPoints(ACanvas);
}

void TFormMain::DrawScatterPoints(Canvas &ACanvas)
{
    TTest *test = ActiveTest();
    TAnalysis *A = ActiveAnalysis();
    // While a fit runs its thread writes the parameters these points need.
    if (!test || !A || !A->ActiveList() || A->IsLegacy() || !FormScatterPlot || FitRunning)
        return;
    QString well;
    if (const TDatalist *D = A->ActiveList()->Datalist(); D && D->Well())
        well = D->Well()->Name();
    FormScatterPlot->setWindowTitle(ViewScatterPlot->text() + QStringLiteral(": ") + well);
    test->DrawScatterData(ACanvas, FormScatterPlot->CmChartScatter()->Chart());
}

void TFormMain::ScatterFormClosed()
{
    ScatterPlot1->setChecked(false);
}

void TFormMain::ViewParametersExecute()
{
    if (FormAnalysisParams && !m_paramsHooked) {
        FormAnalysisParams->installEventFilter(new CloseWatcher(this, [this] { ParamsFormClosed(); }));
        // Changes made in the window reach the inspector, the fit line and
        // the chart of this window.
        // The window may outlive this one (it is made once per run).
        FormAnalysisParams->ParamChanged = [self = QPointer<TFormMain>(this)](TFrameParam *Frame,
                                                                              TMethodParam *Param) {
            if (self)
                self->OnParamChanged(Frame, Param);
            else
                ApplyFrameToParam(Frame);
        };
        m_paramsHooked = true;
    }
    // The check mark is the user's wish; the command states show the
    // window with it while the analysis page is shown.
    UpdateCommandStates();
}

void TFormMain::ParamsFormClosed()
{
    ViewParameters->setChecked(false);
}

} // namespace brv
