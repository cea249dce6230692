#include "solutions/fit/fit_thread.h"

#include "model/field_test.h"
#include "solutions/fit/automatic_fit.h"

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
    try {
        Execute();
    } catch (...) {
        FFatalException = std::current_exception();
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
