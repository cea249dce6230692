#pragma once
// The background thread of an automatic fit. It runs the fit once and ends;
// its end is reported to the thread that created it (the user-interface
// thread) through the termination handler, and it then frees itself.
#include <QThread>

#include <exception>
#include <functional>

namespace brv {

class TOptControl;
class TTest;
class TAnalysis;
class TAnalysisDatalist;

class TFitThread : public QThread {
public:
    /// Stores the four references (none is owned), frees itself after the
    /// termination handler and does not start: call start().
    TFitThread(TOptControl *AOptcontrol, TTest *ATest, TAnalysis *AAnalysis, TAnalysisDatalist *AAL);
    ~TFitThread() override;

    /// Runs on the creating thread, once, after the fit has returned or
    /// thrown; the thread object is still alive while it runs.
    void SetOnTerminate(std::function<void(TFitThread *)> handler) { FOnTerminate = std::move(handler); }
    bool FreeOnTerminate() const { return FFreeOnTerminate; }
    void SetFreeOnTerminate(bool v) { FFreeOnTerminate = v; }
    /// What the fit threw, null when it returned; read it in the handler.
    std::exception_ptr FatalException() const { return FFatalException; }

protected:
    /// The thread's body: the fit of the test with the analysis, the data
    /// list and the control object; its result is not used.
    virtual void Execute();
    void run() final;

private:
    void terminated();

    TOptControl *FOptControl;
    TTest *FTest;
    TAnalysis *FAnalysis;
    TAnalysisDatalist *FAL;
    std::function<void(TFitThread *)> FOnTerminate;
    bool FFreeOnTerminate = true;
    std::exception_ptr FFatalException;
};

} // namespace brv
