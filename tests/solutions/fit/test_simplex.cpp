// The bounded Simplex and the fit control object.
#include "solutions/fit/simplex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace brv {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct SimplexRun {
    TVec pars;
    double fmin = NaN;
    TOptStopReason reason = OptResNotFound;
    int iterations = -1;
};

SimplexRun Minimise(const TRealFunction &f, TVec start, TVec lb, TVec ub, int maxIter = 2000,
             double tol = 1e-9, TOptControl *control = nullptr)
{
    SimplexRun r;
    r.pars = std::move(start);
    r.iterations = BoundedSimplex(f, r.pars, TVec(), TObjectArray(), lb, ub, r.fmin, r.reason, maxIter,
                                  tol, control);
    return r;
}

double Rosenbrock(const TVec &x, const TVec &, const TObjectArray &)
{
    return 100.0 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1.0 - x[0], 2);
}

TEST(Simplex, FindsFreeMinimum)
{
    TOptControl control;
    const SimplexRun r = Minimise(Rosenbrock, TVec{-1.2, 1.0}, TVec{-Inf, -Inf}, TVec{Inf, Inf}, 5000, 1e-10,
                           &control);
    EXPECT_EQ(r.reason, OptResConverged);
    EXPECT_NEAR(r.pars[0], 1.0, 1e-4);
    EXPECT_NEAR(r.pars[1], 1.0, 1e-4);
    EXPECT_LT(r.fmin, 1e-8);
    EXPECT_EQ(control.StopReason(), OptResConverged);
    EXPECT_EQ(control.IterationCount(), r.iterations - 1);
}

// The unconstrained minimum (1, 1) lies outside every box below; the
// optimum sits on the active limit and the values never leave their range.
TEST(Simplex, LimitsHoldAndFixedParametersStay)
{
    struct Case {
        TVec lb, ub, start, expected;
    };
    const Case cases[] = {
        {{-Inf, 1.5}, {Inf, Inf}, {0.5, 2.0}, {1.2243, 1.5}},       // lower limit on y
        {{-Inf, -Inf}, {0.5, Inf}, {0.0, 0.0}, {0.5, 0.25}},        // upper limit on x
        {{-2.0, 0.0}, {0.5, 2.0}, {-1.0, 1.0}, {0.5, 0.25}},        // both limits
        {{-2.0, 0.0}, {0.5, 2.0}, {7.0, -3.0}, {0.5, 0.25}},        // start outside the box
        {{0.3, -Inf}, {0.3, Inf}, {1.0, 0.0}, {0.3, 0.09}},         // x fixed
    };
    for (const Case &c : cases) {
        std::atomic<bool> outside{false};
        auto f = [&](const TVec &x, const TVec &k, const TObjectArray &o) {
            for (int i = 0; i < 2; ++i)
                if (x[i] < c.lb[i] || x[i] > c.ub[i])
                    outside = true;
            return Rosenbrock(x, k, o);
        };
        const SimplexRun r = Minimise(f, c.start, c.lb, c.ub, 20000, 1e-12);
        EXPECT_FALSE(outside);
        EXPECT_NEAR(r.pars[0], c.expected[0], 2e-3) << c.lb[0] << " " << c.ub[0];
        EXPECT_NEAR(r.pars[1], c.expected[1], 2e-3) << c.lb[1] << " " << c.ub[1];
        if (c.lb[0] == c.ub[0]) {
            EXPECT_EQ(r.pars[0], c.lb[0]);
        }
    }
}

TEST(Simplex, StartSteps)
{
    // A free parameter at 0 steps by 0.0025, any other value by the factor
    // 1.05; a lower-limited one on its limit starts at coordinate 0.
    std::vector<TVec> calls;
    auto f = [&](const TVec &x, const TVec &, const TObjectArray &) {
        calls.push_back(x);
        return x[0] + x[1] + x[2];
    };
    SimplexRun r;
    r.pars = TVec{0.0, 2.0, 1.0};
    BoundedSimplex(f, r.pars, TVec(), TObjectArray(), TVec{-Inf, -Inf, 1.0}, TVec{Inf, Inf, Inf}, r.fmin,
                   r.reason, 0, 1e-9, nullptr);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0][0], 0.0025);
    EXPECT_EQ(calls[1][1], 2.1);
    EXPECT_EQ(calls[2][2], 1.0 + 0.0025 * 0.0025);
    EXPECT_EQ(calls[3], (TVec{0.0, 2.0, 1.0}));
}

TEST(Simplex, ObjectsAndConstantsPassThrough)
{
    int marker = 7;
    bool sawParams = false;
    auto f = [&](const TVec &x, const TVec &consts, const TObjectArray &objects) {
        EXPECT_EQ(consts, (TVec{3.0}));
        EXPECT_EQ(objects.size(), 2u);
        EXPECT_EQ(std::any_cast<int *>(objects[0]), &marker);
        sawParams = std::any_cast<TSimplexParams *>(objects[1]) != nullptr;
        return std::pow(x[0] - consts[0], 2);
    };
    TVec pars{1.0};
    double fmin;
    TOptStopReason reason;
    BoundedSimplex(f, pars, TVec{3.0}, TObjectArray{&marker}, TVec{-Inf}, TVec{Inf}, fmin, reason, 500,
                   1e-10, nullptr);
    EXPECT_TRUE(sawParams);
    EXPECT_NEAR(pars[0], 3.0, 1e-6);
}

// A NaN or infinite value must never be taken for the best vertex: here the
// start simplex has one NaN vertex at x = 1.05, and the run must still walk
// to the minimum at 0.5 instead of reporting the NaN point.
TEST(Simplex, NonFiniteValuesRankWorst)
{
    for (double bad : {NaN, -Inf, Inf}) {
        auto f = [bad](const TVec &x, const TVec &, const TObjectArray &) {
            return x[0] > 1.02 ? bad : (x[0] - 0.5) * (x[0] - 0.5);
        };
        const SimplexRun r = Minimise(f, TVec{1.0}, TVec{-Inf}, TVec{Inf});
        EXPECT_EQ(r.reason, OptResConverged) << bad;
        EXPECT_NEAR(r.pars[0], 0.5, 1e-6) << bad;
        EXPECT_TRUE(std::isfinite(r.fmin)) << bad;
    }
}

// Equal values at every start vertex (a parameter without influence, or an
// objective that fails everywhere) are no convergence.
TEST(Simplex, FlatStartIsNotConverged)
{
    for (double value : {2.0, NaN}) {
        TOptControl control;
        control.SetStopReason(OptResConverged); // left over from an earlier fit
        auto f = [value](const TVec &, const TVec &, const TObjectArray &) { return value; };
        const SimplexRun r = Minimise(f, TVec{1.0, 3.0}, TVec{-Inf, 0.0}, TVec{Inf, 10.0}, 500, 1e-6, &control);
        EXPECT_EQ(r.reason, OptResNotFound) << value;
        EXPECT_EQ(control.StopReason(), OptResNotFound) << value;
        EXPECT_NEAR(r.pars[0], 1.0, 1e-12);
        EXPECT_NEAR(r.pars[1], 3.0, 1e-12);
    }
}

TEST(Simplex, IterationLimitAndTolerance)
{
    SimplexRun r = Minimise(Rosenbrock, TVec{-1.2, 1.0}, TVec{-Inf, -Inf}, TVec{Inf, Inf}, 0);
    EXPECT_EQ(r.iterations, 1);
    EXPECT_EQ(r.reason, OptResMaxIter);
    r = Minimise(Rosenbrock, TVec{-1.2, 1.0}, TVec{-Inf, -Inf}, TVec{Inf, Inf}, 300, 0.0);
    EXPECT_EQ(r.iterations, 301);
    EXPECT_EQ(r.reason, OptResMaxIter);
    // A NaN start coordinate ends the run after one iteration, not converged.
    auto ignoresX = [](const TVec &x, const TVec &, const TObjectArray &) { return (x[1] - 2.0) * (x[1] - 2.0); };
    r = Minimise(ignoresX, TVec{NaN, 1.0}, TVec{-Inf, -Inf}, TVec{Inf, Inf}, 300);
    EXPECT_EQ(r.iterations, 1);
    EXPECT_EQ(r.reason, OptResNotFound);
}

TEST(Simplex, ConvergingOnTheLastAllowedIterationIsConverged)
{
    const SimplexRun free = Minimise(Rosenbrock, TVec{-1.2, 1.0}, TVec{-Inf, -Inf}, TVec{Inf, Inf}, 5000, 1e-6);
    ASSERT_EQ(free.reason, OptResConverged);
    ASSERT_GT(free.iterations, 1);
    // The limit test follows the increment: a limit of k - 1 still runs k.
    const SimplexRun last =
        Minimise(Rosenbrock, TVec{-1.2, 1.0}, TVec{-Inf, -Inf}, TVec{Inf, Inf}, free.iterations - 1, 1e-6);
    EXPECT_EQ(last.iterations, free.iterations);
    EXPECT_EQ(last.reason, OptResConverged);
    const SimplexRun short_ =
        Minimise(Rosenbrock, TVec{-1.2, 1.0}, TVec{-Inf, -Inf}, TVec{Inf, Inf}, free.iterations - 2, 1e-6);
    EXPECT_EQ(short_.reason, OptResMaxIter);
}

TEST(Simplex, CancelStopsAfterTheCurrentIteration)
{
    TOptControl control;
    int calls = 0;
    auto f = [&](const TVec &x, const TVec &k, const TObjectArray &o) {
        if (++calls == 20)
            control.Cancel = true;
        return Rosenbrock(x, k, o);
    };
    const SimplexRun r = Minimise(f, TVec{-1.2, 1.0}, TVec{-Inf, -Inf}, TVec{Inf, Inf}, 100000, 1e-12, &control);
    EXPECT_EQ(r.reason, OptResMaxIter);
    EXPECT_LE(calls, 22);
    EXPECT_EQ(control.StopReason(), OptResMaxIter);

    // A cancel already pending at the start: one iteration runs, and the
    // progress count is left alone once a cancel is requested.
    TOptControl pending;
    pending.SetIterationCount(42);
    pending.Cancel = true;
    const SimplexRun once = Minimise(Rosenbrock, TVec{-1.2, 1.0}, TVec{-Inf, -Inf}, TVec{Inf, Inf}, 100000, 1e-12,
                                     &pending);
    EXPECT_EQ(once.iterations, 1);
    EXPECT_EQ(once.reason, OptResMaxIter);
    EXPECT_EQ(pending.IterationCount(), 42);

    // From another thread, as the user interface does it.
    TOptControl threaded;
    std::atomic<int> evaluations{0};
    auto slow = [&](const TVec &x, const TVec &k, const TObjectArray &o) {
        ++evaluations;
        return Rosenbrock(x, k, o);
    };
    SimplexRun result;
    std::thread fit([&] { result = Minimise(slow, TVec{-1.2, 1.0}, TVec{-Inf, -Inf}, TVec{Inf, Inf},
                                            std::numeric_limits<int>::max() - 1, -1.0, &threaded); });
    while (evaluations < 1000)
        std::this_thread::yield();
    EXPECT_GE(threaded.IterationCount(), 0);
    threaded.Cancel = true;
    fit.join();
    EXPECT_EQ(result.reason, OptResMaxIter);
}

TEST(Simplex, MismatchedLimitsAndFailingObjective)
{
    TVec pars{1.0, 2.0};
    double fmin;
    TOptStopReason reason;
    try {
        BoundedSimplex(Rosenbrock, pars, TVec(), TObjectArray(), TVec{0.0}, TVec{1.0, 2.0}, fmin, reason,
                       10, 1e-6, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EOptimizationError &e) {
        EXPECT_STREQ(e.what(), "Simplex: Lengths of n, LB and UB do not match!");
    }
    TOptControl control;
    auto failing = [](const TVec &, const TVec &, const TObjectArray &) -> double {
        throw std::runtime_error("model failed");
    };
    EXPECT_THROW(BoundedSimplex(failing, pars, TVec(), TObjectArray(), TVec{0.0, 0.0}, TVec{5.0, 5.0}, fmin,
                                reason, 10, 1e-6, &control),
                 std::runtime_error);
    EXPECT_EQ(control.StopReason(), OptResNotFound);
}

TEST(OptControl, MessagesSortedWithoutCaseDuplicates)
{
    TOptControl control;
    IMessageSink &sink = control;
    sink.AddMessage("[Warning] b");
    sink.AddMessage("[Error] a");
    sink.AddMessage("[WARNING] B");
    sink.AddMessage("[Message] c");
    EXPECT_EQ(control.StatusMessages(), (QStringList{"[Error] a", "[Message] c", "[Warning] b"}));
    control.Lock();
    control.SetIterationCount(5); // the lock is recursive
    control.UnLock();
    EXPECT_EQ(control.IterationCount(), 5);
    control.ClearStatusMessages();
    EXPECT_TRUE(control.StatusMessages().isEmpty());
}

} // namespace
} // namespace brv
