#include "model/fit_thread.h"

#include "model/field_test.h"
#include "model/automatic_fit.h"
#include "solutions/fit/opt_control.h"

namespace brv {

TFitThread::TFitThread(TOptControl *AOptcontrol, TTest *ATest, TAnalysis *AAnalysis, TAnalysisDatalist *AAL)
    : FOptControl(AOptcontrol), FTest(ATest), FAnalysis(AAnalysis), FAL(AAL)
{
    setObjectName(QStringLiteral("Fitting"));
    // finished is emitted on the fit thread; the context object lives on the
    // creating thread, so the handler is queued there.
    connect(this, &QThread::finished, this, [this] { terminated(); }, Qt::QueuedConnection);
}

TFitThread::~TFitThread()
{
    // Never destroy a running thread; the fit reads objects the owner frees.
    wait();
}

void TFitThread::Execute() { FTest->FitData(FAnalysis, FAL, FOptControl); }

void TFitThread::run()
{
    // An exception must not leave the thread's body (that would end the
    // process); it is kept for the termination handler instead.
    // A fit that ends by an exception has not converged, and the user is
    // told why in the status list.
    if (FOptControl)
        FOptControl->SetStopReason(OptResNotFound);
    try {
        Execute();
    } catch (const std::exception &e) {
        FFatalException = std::current_exception();
        if (FOptControl)
            FOptControl->AddMessage(QStringLiteral("[Error] ") + QString::fromUtf8(e.what()));
    } catch (...) {
        FFatalException = std::current_exception();
        if (FOptControl)
            FOptControl->AddMessage(QStringLiteral("[Error] The fit stopped on an unexpected error."));
    }
}

void TFitThread::terminated()
{
    if (FOnTerminate)
        FOnTerminate(this);
    if (FFreeOnTerminate)
        deleteLater();
}

} // namespace brv
