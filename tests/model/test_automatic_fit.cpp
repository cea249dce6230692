// The automatic fit against a closed-form Theis model: recovery of known
// parameters, the early refusals, the iteration limit, and the fit thread
// with a cancel from outside and an exception in the model.
#include "model/automatic_fit.h"

#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/field_test.h"
#include "foundation/settings/settings.h"
#include "model/well.h"
#include "model/fit_thread.h"
#include "solutions/fit/opt_control.h"
#include "solutions/method_param.h"
#include "solutions/method_test_support.h"
#include "solutions/well_functions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <thread>

namespace brv {
namespace {

constexpr double kRadius = 10; // m
constexpr double kTrueT = 5e-3; // m2/s
constexpr double kTrueS = 2e-4;
constexpr double kRate = 0.01; // m3/s

double theis(double Q, double T, double S, double t)
{
    return Q / (4 * std::numbers::pi * T) * WellFunctionW(kRadius * kRadius * S / (4 * T * t));
}

// Parameters: 0 the pumping rate (the model reads it, the fit must not
// touch it), 1 transmissivity, 2 storativity.
class TTheisTest : public TTest {
public:
    bool ComputeDrawdowns(TAnalysis *, TAnalysisDatalist *, const TMethodParamList &Params, const TVec &Times,
                          TVec &Result, TOptControl *, IMessageSink *) override
    {
        if (OnModel)
            OnModel();
        Result.Size(Times.Length());
        for (int i = 0; i < Times.Length(); ++i)
            Result[i] = theis(Params[0]->Value(), Params[1]->Value(), Params[2]->Value(), Times[i]);
        return true;
    }
    std::function<void()> OnModel;
};

class AutomaticFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPrefs = Preferences();
        well.SetName(QStringLiteral("OW1"));
        observed.SetWell(&well);
        AL = std::make_unique<TAnalysisDatalist>(&observed, nullptr);
        test.SetUnit_T(units::min);
        test.SetUnit_L(units::m);

        // Times in minutes, log-spaced over 3 decades; two rows with wrong
        // drawdowns are excluded by their flags and must not pull the fit.
        const int n = 24;
        TMtx m(n + 2, 4);
        for (int i = 0; i < n; ++i) {
            const double tMin = 0.2 * std::pow(10.0, 3.0 * i / (n - 1));
            m(i, 0) = tMin;
            m(i, 1) = theis(kRate, kTrueT, kTrueS, tMin * 60);
            m(i, 3) = 1;
        }
        m(n, 0) = 5;
        m(n, 1) = 9;
        m(n, 3) = 0;
        m(n + 1, 0) = 50;
        m(n + 1, 1) = 9;
        m(n + 1, 3) = -1;
        AL->SetMtx(m);

        auto *q = new TMethodParam(QStringLiteral("Rate"), QStringLiteral("Q"), kRate, 0, 1, 0, true);
        q->SetLocked(true);
        AL->MethodParams()->Add(q);
        AL->MethodParams()->Add(new TMethodParam(QStringLiteral("T"), QStringLiteral("T"), 1e-3, 1e-7, 1, 0, true));
        AL->MethodParams()->Add(new TMethodParam(QStringLiteral("S"), QStringLiteral("S"), 1e-3, 1e-7, 0.5, 0, true));
    }
    void TearDown() override { Preferences() = savedPrefs; }

    std::vector<double> values() const
    {
        std::vector<double> v;
        for (int i = 0; i < AL->MethodParams()->Count(); ++i)
            v.push_back(AL->MethodParams()->Items(i)->Value());
        return v;
    }

    // Runs the fit on its thread and waits, serving the event loop, until
    // the termination handler has run; returns what the thread had caught.
    std::exception_ptr runThreadToEnd()
    {
        auto *thread = new TFitThread(&control, &test, &analysis, AL.get());
        QEventLoop loop;
        bool handlerOnThisThread = false;
        std::exception_ptr fatal;
        thread->SetOnTerminate([&](TFitThread *t) {
            handlerOnThisThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            fatal = t->FatalException();
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit); // a hung fit fails instead of blocking
        thread->start();
        loop.exec();
        EXPECT_TRUE(handlerOnThisThread);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return fatal;
    }

    TPreferences savedPrefs;
    TTheisTest test;
    TAnalysis analysis{Bare};
    TWell well;
    TTimeWaterlevel observed;
    std::unique_ptr<TAnalysisDatalist> AL;
    TOptControl control;
};

const QString kNotSucceeded =
    QStringLiteral("[Warning] Automatic Fit for OW1 did not succeed. Adjust starting parameters.");

TEST_F(AutomaticFit, RecoversTransmissivityAndStorativity)
{
    control.AddMessage(QStringLiteral("[Message] from an earlier fit"));
    ASSERT_TRUE(FitData(&test, &analysis, AL.get(), &control));
    const std::vector<double> v = values();
    EXPECT_EQ(v[0], kRate);
    EXPECT_NEAR(v[1] / kTrueT, 1, 1e-4);
    EXPECT_NEAR(v[2] / kTrueS, 1, 1e-4);
    EXPECT_EQ(control.StopReason(), OptResConverged);

    const QStringList msgs = control.StatusMessages();
    ASSERT_EQ(msgs.size(), 1);
    static const QRegularExpression success(
        QStringLiteral("^\\[Message\\] Automatic Fit for OW1 succeeded after (\\d+) iterations\\.\n\r"
                       "\\d+ h \\d+ min \\d+ sec \\d+ msec$"));
    const QRegularExpressionMatch match = success.match(msgs[0]);
    ASSERT_TRUE(match.hasMatch()) << msgs[0].toStdString();
    const int iterations = match.captured(1).toInt();
    EXPECT_GT(iterations, 0);
    EXPECT_LE(iterations, Preferences().MaxIterations + 1);
}

TEST_F(AutomaticFit, EarlyRefusalsLeaveParametersAndAddTheirLine)
{
    struct Case {
        const char *name;
        bool lockAll;
        int rows;
        QString line;
    } cases[] = {
        {"all locked", true, 26, QStringLiteral("Error: Cannot Fit - All parameters are locked. Unlock at least one.")},
        {"one row", false, 1, QStringLiteral("[Error] - not enough data points to fit")},
    };
    for (const Case &c : cases) {
        SetUp();
        if (c.lockAll)
            for (int i = 0; i < AL->MethodParams()->Count(); ++i)
                AL->MethodParams()->Items(i)->SetLocked(true);
        TMtx m = AL->Mtx();
        m.Resize(c.rows, 4);
        AL->SetMtx(m);
        const std::vector<double> before = values();
        control.AddMessage(QStringLiteral("[Message] from an earlier fit"));
        control.SetStopReason(OptResConverged); // as an earlier fit left it
        EXPECT_FALSE(FitData(&test, &analysis, AL.get(), &control)) << c.name;
        EXPECT_EQ(control.StopReason(), OptResNotFound) << c.name;
        EXPECT_EQ(control.StatusMessages(), QStringList{c.line}) << c.name;
        EXPECT_EQ(values(), before) << c.name;
    }
}

TEST_F(AutomaticFit, IterationLimitLeavesParametersAndReportsTheStop)
{
    Preferences().MaxIterations = 2;
    const std::vector<double> before = values();
    EXPECT_FALSE(FitData(&test, &analysis, AL.get(), &control));
    EXPECT_EQ(values(), before);
    EXPECT_EQ(control.StopReason(), OptResMaxIter);
    EXPECT_EQ(control.StatusMessages(), QStringList{kNotSucceeded});
}

TEST_F(AutomaticFit, CancelFromAnotherThreadStopsTheThreadsFit)
{
    // The first model call holds the fit until the cancel is set, so the
    // optimiser cannot have converged before it sees the flag.
    std::atomic<bool> entered{false}, released{false};
    test.OnModel = [&] {
        if (!entered.exchange(true))
            while (!released.load())
                std::this_thread::yield();
    };
    const std::vector<double> before = values();
    std::thread canceller([&] {
        while (!entered.load())
            std::this_thread::yield();
        control.Cancel = true;
        released = true;
    });
    EXPECT_EQ(runThreadToEnd(), nullptr);
    canceller.join();
    EXPECT_EQ(values(), before);
    EXPECT_NE(control.StopReason(), OptResConverged);
    EXPECT_EQ(control.StatusMessages(), QStringList{kNotSucceeded});
}

TEST_F(AutomaticFit, ExceptionInTheModelEndsTheThreadWithParametersUnchanged)
{
    int calls = 0;
    test.OnModel = [&] {
        if (++calls == 5)
            throw std::runtime_error("model failure");
    };
    const std::vector<double> before = values();
    control.SetStopReason(OptResConverged); // as an earlier fit left it
    const std::exception_ptr fatal = runThreadToEnd();
    ASSERT_NE(fatal, nullptr);
    EXPECT_THROW(std::rethrow_exception(fatal), std::runtime_error);
    EXPECT_EQ(values(), before);
    EXPECT_NE(control.StopReason(), OptResConverged);
    EXPECT_EQ(control.StatusMessages(), QStringList{QStringLiteral("[Error] model failure")});
}

TEST_F(AutomaticFit, NaNLimitStandsForTheMethodsLimit)
{
    // Theis keeps T within 1e-12 .. 10 m2/s and S within 1e-7 .. 0.5.
    test::EnsureMethods();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int param;
        double min, max;
    };
    for (const Case &c : {Case{1, 1e-7, nan}, Case{1, nan, 1}, Case{1, nan, nan}, Case{2, nan, nan}}) {
        SetUp();
        analysis.SetMethod((*PumptestMethods)[0]);
        AL->MethodParams()->Items(1)->SetValueUnit(units::m2_s); // as the method gives it
        TMethodParam *p = AL->MethodParams()->Items(c.param);
        p->SetMinValue(c.min);
        p->SetMaxValue(c.max);
        ASSERT_TRUE(FitData(&test, &analysis, AL.get(), &control)) << c.param << " " << c.min << " " << c.max;
        EXPECT_NEAR(values()[1] / kTrueT, 1, 1e-4) << c.param << " " << c.min << " " << c.max;
        EXPECT_NEAR(values()[2] / kTrueS, 1, 1e-4) << c.param << " " << c.min << " " << c.max;
        // The stored limits stay as they were entered.
        EXPECT_TRUE(std::isnan(c.min) ? std::isnan(p->MinValue()) : p->MinValue() == c.min);
    }

    // The method's limit is taken in the unit the parameter is shown in:
    // 10 m2/s is 864000 m2/d, so data of "20" (the test model reads the
    // number as it stands) fit freely instead of stopping at 10.
    SetUp();
    analysis.SetMethod((*PumptestMethods)[0]);
    {
        TMtx m = AL->Mtx();
        for (int i = 0; i < m.Rows(); ++i)
            if (m(i, 3) > 0)
                m(i, 1) = theis(kRate, 20, kTrueS, m(i, 0) * 60);
        AL->SetMtx(m);
        TMethodParam *t = AL->MethodParams()->Items(1);
        t->SetValueUnit(units::m2_d);
        t->SetMaxValue(100);
        t->SetValue(10);
        t->SetMaxValue(nan);
        ASSERT_TRUE(FitData(&test, &analysis, AL.get(), &control));
        EXPECT_NEAR(values()[1] / 20, 1, 1e-3);
    }

    // Data of a storativity below the method's smallest: the fit stops on
    // that limit and says so, instead of following the data out of range.
    const double tinyS = 1e-9;
    SetUp();
    analysis.SetMethod((*PumptestMethods)[0]);
    TMtx m = AL->Mtx();
    for (int i = 0; i < m.Rows(); ++i)
        if (m(i, 3) > 0)
            m(i, 1) = theis(kRate, kTrueT, tinyS, m(i, 0) * 60);
    AL->SetMtx(m);
    AL->MethodParams()->Items(2)->SetMinValue(nan);
    ASSERT_TRUE(FitData(&test, &analysis, AL.get(), &control));
    EXPECT_NEAR(values()[2], 1e-7, 1e-12);
    const QStringList msgs = control.StatusMessages();
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_TRUE(msgs[1].startsWith(QStringLiteral("[Warning] Automatic Fit for OW1: S stopped at its minimum")))
        << msgs[1].toStdString();
}

TEST_F(AutomaticFit, NaNLimitWithoutAMethodsLimitRefusesTheFit)
{
    // The fixture's analysis has no method, so nothing can stand in.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int param;
        bool upper;
        QString line;
    } cases[] = {
        {2, false,
         QStringLiteral("[Error] Automatic Fit for OW1: the lower limit of S is not a number. "
                        "Enter it in the fit settings.")},
        {1, true,
         QStringLiteral("[Error] Automatic Fit for OW1: the upper limit of T is not a number. "
                        "Enter it in the fit settings.")},
    };
    for (const Case &c : cases) {
        SetUp();
        TMethodParam *p = AL->MethodParams()->Items(c.param);
        c.upper ? p->SetMaxValue(nan) : p->SetMinValue(nan);
        const std::vector<double> before = values();
        EXPECT_FALSE(FitData(&test, &analysis, AL.get(), &control)) << c.param;
        EXPECT_EQ(control.StatusMessages(), QStringList{c.line});
        EXPECT_EQ(values(), before);
        EXPECT_NE(control.StopReason(), OptResConverged);
    }
}

// A model linear in S, so that the data can pull S below zero when the
// user's limits allow it.
class TLinearInS : public TTest {
public:
    bool ComputeDrawdowns(TAnalysis *, TAnalysisDatalist *, const TMethodParamList &Params, const TVec &Times,
                          TVec &Result, TOptControl *, IMessageSink *) override
    {
        Result.Size(Times.Length());
        for (int i = 0; i < Times.Length(); ++i)
            Result[i] = Params[1]->Value() * 100 + Params[2]->Value() * Times[i];
        return true;
    }
};

TEST_F(AutomaticFit, NoSuccessWithANonPositiveTransmissivityOrStorativity)
{
    // Limits from -1 to 1 let the data decide the sign.
    const auto linearData = [&](double T, double S) {
        SetUp();
        TMtx m = AL->Mtx();
        for (int i = 0; i < m.Rows(); ++i)
            m(i, 1) = T * 100 + S * m(i, 0);
        AL->SetMtx(m);
        for (int i : {1, 2}) {
            AL->MethodParams()->Items(i)->SetMinValue(-1);
            AL->MethodParams()->Items(i)->SetMaxValue(1);
        }
    };
    TLinearInS linear;
    linear.SetUnit_T(units::s);
    linear.SetUnit_L(units::m);
    struct Case {
        double T, S;
        const char *which;
    } cases[] = {{1e-3, -2e-4, "S"}, {-1e-3, 2e-4, "T"}};
    for (const Case &c : cases) {
        linearData(c.T, c.S);
        const std::vector<double> before = values();
        EXPECT_FALSE(FitData(&linear, &analysis, AL.get(), &control)) << c.which;
        EXPECT_EQ(values(), before) << c.which;
        const QStringList msgs = control.StatusMessages();
        ASSERT_EQ(msgs.size(), 1) << c.which;
        EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("[Error] Automatic Fit for OW1 did not succeed: %1 came out at ")
                                           .arg(QLatin1String(c.which))))
            << msgs[0].toStdString();
    }

    // Positive values from the same limits fit as before.
    linearData(1e-3, 2e-4);
    ASSERT_TRUE(FitData(&linear, &analysis, AL.get(), &control));
    EXPECT_NEAR(values()[2], 2e-4, 1e-8);
}

TEST_F(AutomaticFit, HiddenParametersAreHeldLikeLockedOnes)
{
    // A parameter of another model variant: the model does not read it.
    auto *hidden = new TMethodParam(QStringLiteral("P"), QStringLiteral("P"), 100, 1, 1000, 0, false);
    AL->MethodParams()->Add(hidden);
    int withHidden = 0;
    test.OnModel = [&] { ++withHidden; };
    ASSERT_TRUE(FitData(&test, &analysis, AL.get(), &control));
    EXPECT_EQ(hidden->Value(), 100);
    EXPECT_NEAR(values()[1] / kTrueT, 1, 1e-4);

    // It costs no evaluations: the same fit without it takes as many.
    SetUp();
    int without = 0;
    test.OnModel = [&] { ++without; };
    ASSERT_TRUE(FitData(&test, &analysis, AL.get(), &control));
    EXPECT_EQ(withHidden, without);

    // Only hidden ones unlocked: nothing to fit.
    SetUp();
    AL->MethodParams()->Items(1)->SetLocked(true);
    AL->MethodParams()->Items(2)->SetVisible(false);
    EXPECT_FALSE(FitData(&test, &analysis, AL.get(), &control));
    EXPECT_EQ(control.StatusMessages(),
              QStringList{QStringLiteral("Error: Cannot Fit - All parameters are locked. Unlock at least one.")});
}

TEST_F(AutomaticFit, ValueHeldByItsLimitIsReported)
{
    // The true T lies below the allowed range: the fit ends on the minimum.
    AL->MethodParams()->Items(1)->SetMinValue(1e-2);
    AL->MethodParams()->Items(1)->SetValue(2e-2);
    ASSERT_TRUE(FitData(&test, &analysis, AL.get(), &control));
    EXPECT_DOUBLE_EQ(values()[1], 1e-2);
    const QStringList msgs = control.StatusMessages();
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_TRUE(msgs[1].startsWith(QStringLiteral("[Warning] Automatic Fit for OW1: T stopped at its minimum")))
        << msgs[1].toStdString();

    // Within its range the value brings no warning.
    SetUp();
    ASSERT_TRUE(FitData(&test, &analysis, AL.get(), &control));
    EXPECT_EQ(control.StatusMessages().size(), 1);
}

} // namespace
} // namespace brv
