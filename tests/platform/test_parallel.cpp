// Work over the usable cores: the count follows the affinity mask (not the
// machine), a fixed count for tests and benchmarks, and the loops that run
// every task once and hand the first error back.
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace brv {
namespace {

TEST(Parallel, UsableCoresFollowTheAffinityMask)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(UsableCores(), CPU_COUNT(&all));
    // Pinned to the first one or two of them, as taskset would.
    cpu_set_t few;
    CPU_ZERO(&few);
    int pinned = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && pinned < 2; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &few);
            ++pinned;
            ASSERT_EQ(sched_setaffinity(0, sizeof few, &few), 0);
            EXPECT_EQ(UsableCores(), pinned);
            EXPECT_EQ(WorkerThreads(), pinned);
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

TEST(Parallel, SmallWorkStaysOnOneThreadUnlessACountIsFixed)
{
    const int usable = UsableCores();
    EXPECT_EQ(WorkerThreads(false), 1); // work too small to split
    {
        ScopedWorkerThreads three(3);
        EXPECT_EQ(WorkerThreads(), 3);
        EXPECT_EQ(WorkerThreads(false), 3);
        {
            ScopedWorkerThreads none(0); // at least one
            EXPECT_EQ(WorkerThreads(), 1);
        }
        EXPECT_EQ(WorkerThreads(), 3);
    }
    EXPECT_EQ(WorkerThreads(), usable);
}

TEST(Parallel, EveryTaskAndEveryItemOnce)
{
    for (int threads : {1, 3, 16}) {
        SCOPED_TRACE(threads);
        std::vector<std::atomic<int>> runs(10);
        RunTasks(10, threads, [&](int t) { ++runs[std::size_t(t)]; });
        for (const auto &r : runs)
            EXPECT_EQ(r.load(), 1);
        // Blocks are consecutive, numbered in order and cover 0 .. 999.
        const int blocks = BlockCount(1000, threads);
        EXPECT_EQ(blocks, threads == 1 ? 1 : threads * 4);
        std::vector<std::pair<int, int>> spans(std::size_t(blocks), {-1, -1});
        RunBlocks(1000, threads, [&](int b, int from, int to) { spans[std::size_t(b)] = {from, to}; });
        int next = 0;
        for (const auto &[from, to] : spans) {
            EXPECT_EQ(from, next);
            EXPECT_GT(to, from);
            next = to;
        }
        EXPECT_EQ(next, 1000);
    }
    // Fewer items than threads: one block per item; none for no items.
    EXPECT_EQ(BlockCount(3, 8), 3);
    EXPECT_EQ(BlockCount(0, 8), 0);
    RunBlocks(0, 8, [](int, int, int) { FAIL(); });
}

TEST(Parallel, TheFirstErrorComesBackAndNoFurtherTaskStarts)
{
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        std::atomic<int> started{0};
        EXPECT_THROW(RunTasks(1000, threads,
                              [&](int t) {
                                  ++started;
                                  if (t == 2)
                                      throw std::runtime_error("task 2");
                              }),
                     std::runtime_error);
        // One thread stops right after the failing task (several finish
        // what they had begun).
        if (threads == 1) {
            EXPECT_EQ(started.load(), 3);
        }
    }
}

// Helpers wait for the next loop instead of ending: a fit runs hundreds of
// loops, and threads started anew for each would be seen by the hundred.
// A loop inside a task runs every one of its tasks once as well, with or
// without a helper to spare.
TEST(Parallel, HelpersServeLoopAfterLoopAndLoopsWithinTasks)
{
    // A thread's first task here finds its own flag unset (a thread id
    // could be that of an ended thread, a flag of its own cannot).
    std::atomic<int> threadsSeen{0};
    const std::thread::id caller = std::this_thread::get_id();
    for (int loop = 0; loop < 200; ++loop) {
        std::vector<std::atomic<int>> runs(32);
        RunTasks(32, 4, [&](int t) {
            ++runs[std::size_t(t)];
            thread_local bool seen = false;
            if (!seen && std::this_thread::get_id() != caller) {
                seen = true;
                ++threadsSeen;
            }
        });
        for (const auto &r : runs)
            ASSERT_EQ(r.load(), 1) << loop;
    }
    // At most as many as the largest loop of this file asks for (16 threads).
    EXPECT_LE(threadsSeen.load(), 15);

    std::vector<std::atomic<int>> inner(8 * 50);
    RunTasks(8, 8, [&](int outer) {
        RunTasks(50, 3, [&](int t) { ++inner[std::size_t(outer * 50 + t)]; });
    });
    for (const auto &r : inner)
        EXPECT_EQ(r.load(), 1);
}

// Loops that run at the same time share the helpers: one that comes free in
// one loop joins another whose tasks have not all begun. The contour map
// runs its lines and its colours so, and the longer of the two would end on
// the threads it found at its start. Here every helper the pool may start
// is held in a first loop while a second starts and finds none to spare;
// the second's tasks wait until as many threads as it asks for have joined
// it, which they can only once the first loop lets its helpers go. The wait
// is bounded so that a pool that does not share fails instead of hanging.
TEST(Parallel, AHelperThatComesFreeJoinsALoopStillRunning)
{
    // As many threads as the largest loop of this file asks for: the pool
    // may start no more helpers than such a loop takes.
    constexpr int holders = 16;
    constexpr int threads = 4;
    std::atomic<int> holding{0};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        RunTasks(holders, holders, [&](int) {
            ++holding;
            while (!release.load())
                std::this_thread::yield();
        });
    });
    // Every task of the holding loop has begun: the pool has no helper to
    // spare and may start no more.
    while (holding.load() < holders)
        std::this_thread::yield();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::mutex lock;
    std::set<std::thread::id> joined;
    std::vector<std::atomic<int>> runs(4 * threads);
    RunTasks(int(runs.size()), threads, [&](int t) {
        release = true;
        std::size_t seen = 0;
        {
            const std::lock_guard<std::mutex> guard(lock);
            joined.insert(std::this_thread::get_id());
        }
        while (seen < std::size_t(threads) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            const std::lock_guard<std::mutex> guard(lock);
            seen = joined.size();
        }
        ++runs[std::size_t(t)];
    });
    holder.join();
    EXPECT_EQ(joined.size(), std::size_t(threads));
    for (const auto &r : runs)
        EXPECT_EQ(r.load(), 1);
}

// Two loops side by side, each with loops of its own inside, as the contour
// map's lines and colours: every task runs once and the results are those
// of one thread, for any thread count.
TEST(Parallel, LoopsSideBySideWithinLoopsGiveTheResultsOfOneThread)
{
    const auto run = [](int threads) {
        std::vector<long> sums(2 * 100);
        RunTasks(2, std::min(threads, 2), [&](int side) {
            const int inner = side == 0 ? 100 : 20; // a long and a short loop
            RunBlocks(100, threads, [&](int, int from, int to) {
                for (int i = from; i < to; ++i) {
                    long sum = 0;
                    for (int k = 0; k < inner * (i + 1); ++k)
                        sum += (k * 7919L + i) % 1009;
                    sums[std::size_t(side * 100 + i)] = sum;
                }
            });
        });
        return sums;
    };
    const std::vector<long> one = run(1);
    for (int threads = 2; threads <= 8; ++threads)
        for (int repeat = 0; repeat < 10; ++repeat)
            ASSERT_EQ(run(threads), one) << threads << " threads, run " << repeat;
}

// The second of three helpers cannot be started while the first is in its
// task. Refused by the system, the work goes on without it; any other
// failure ends the work, and reaches the caller only after the task begun
// has ended, since tasks refer to the caller's frame.
TEST(Parallel, AThreadThatCannotStartLeavesNoTaskRunningBehindTheCaller)
{
    const struct {
        const char *name;
        bool refusedBySystem;
    } cases[] = {{"refused", true}, {"no memory", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int tasks = 100;
        std::atomic<int> begun{0};
        std::atomic<int> running{0};
        std::vector<std::atomic<int>> runs(tasks);
        const ScopedThreadStartFailure failure([&](int helper) {
            if (helper != 2)
                return;
            while (begun.load() == 0)
                std::this_thread::yield();
            if (c.refusedBySystem)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            throw std::bad_alloc();
        });
        const auto task = [&](int t) {
            ++running;
            // The first task, on the first helper, lasts well beyond the
            // failed start.
            if (begun++ == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ++runs[std::size_t(t)];
            --running;
        };
        int ran = 0;
        if (c.refusedBySystem) {
            EXPECT_NO_THROW(RunTasks(tasks, 4, task));
        } else {
            EXPECT_THROW(RunTasks(tasks, 4, task), std::bad_alloc);
        }
        EXPECT_EQ(running.load(), 0);
        for (const auto &r : runs) {
            EXPECT_LE(r.load(), 1);
            ran += r.load();
        }
        if (c.refusedBySystem) {
            EXPECT_EQ(ran, tasks);
        } else {
            EXPECT_LT(ran, tasks); // the tasks not yet begun are passed over
        }
    }
}

} // namespace
} // namespace brv
