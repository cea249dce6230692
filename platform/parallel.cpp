#include "platform/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace brv {

namespace {

std::atomic<int> g_fixedThreads{0};
std::atomic<const std::function<void(int)> *> g_startFailure{nullptr};

int affinityCores()
{
    // The mask may be larger than the default set on machines with very
    // many CPUs; grow it until the kernel accepts it.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
        cpu_set_t *set = CPU_ALLOC(cpus);
        if (!set)
            break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const bool ok = sched_getaffinity(0, size, set) == 0;
        const int count = ok ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (ok)
            return count;
        if (errno != EINVAL)
            break;
    }
    return int(std::thread::hardware_concurrency());
}

// One parallel loop: its tasks, handed out in order to the threads that
// work on it, and how they ended. The caller and its helpers share it, so it
// lives as long as the last of them holds it; the caller waits on the count
// of ended tasks.
struct Loop {
    const std::function<void(int)> *task = nullptr;
    int tasks = 0;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::atomic<int> ended{0};
    std::mutex lock; // over failure
    std::exception_ptr failure;
    int room = 0; // helpers it may still take; under the pool's lock

    // Called in a catch block: the first exception wins, and no task that
    // has not begun yet will.
    void Fail()
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (!failure)
            failure = std::current_exception();
        failed = true;
    }
    // Whether a thread that joins now could still find a task to begin.
    bool Joinable() const
    {
        return next.load(std::memory_order_relaxed) < tasks && !failed.load(std::memory_order_relaxed);
    }
    // Takes tasks until none is left.
    void Work()
    {
        for (;;) {
            const int t = next.fetch_add(1, std::memory_order_relaxed);
            if (t >= tasks)
                return;
            // Task is only touched for a task that the caller still waits
            // for; after a failure the rest are passed over.
            if (!failed.load(std::memory_order_relaxed)) {
                try {
                    (*task)(t);
                } catch (...) {
                    Fail();
                }
            }
            if (ended.fetch_add(1, std::memory_order_acq_rel) + 1 == tasks)
                ended.notify_all();
        }
    }
    // Waits until every task has ended.
    void Wait()
    {
        for (int e = ended.load(std::memory_order_acquire); e != tasks; e = ended.load(std::memory_order_acquire))
            ended.wait(e, std::memory_order_acquire);
    }
};

// Helper threads kept for the next parallel loop, and shared by the loops
// that run at the same time. Starting a thread costs tens of microseconds,
// a good part of a loop of a millisecond such as the forward model of a fit
// runs hundreds of times; a helper that waits here is woken instead.
//
// A loop is open to helpers while it has tasks that have not begun and room
// for more of them (as many as its thread count leaves beside its caller).
// A helper that runs out of tasks in one loop joins the oldest open loop
// before it waits again: the contour map runs its lines and its colours side
// by side, each a loop of its own, and the helpers that the shorter one
// frees join the longer one rather than wait while it ends on fewer cores.
// A loop wakes waiting helpers and starts new ones for the rest, up to as
// many as the largest loop so far has asked for; beyond that it goes with
// those that come free, or none (its caller works on every loop). Without
// the bound, loops within loops, or a busy machine on which a woken helper
// has not run yet when the next loop asks, would start threads anew.
//
// The pool's lock is held only while a loop is opened, closed or picked,
// never while a task runs, so that loops of several threads (the fit
// thread's and the user interface's) hardly wait for each other here. The
// threads wait until the process ends, and the pool is never destroyed, so
// that no helper can wake into a pool that static destruction has taken
// away.
class HelperPool {
public:
    // Makes the loop open to `room` helpers.
    void Open(const std::shared_ptr<Loop> &loop, int room)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_limit = std::max(m_limit, room);
        loop->room = room;
        m_open.push_back(loop);
    }

    // Wakes a waiting helper or starts a new one for the open loops; false
    // when the loop has no room left or there is none to spare. A thread
    // that the system refuses throws std::system_error.
    bool Request(const Loop &loop)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        if (loop.room <= 0)
            return false;
        if (m_idle > 0) {
            --m_idle;
            guard.unlock();
            m_wakes.fetch_add(1, std::memory_order_release);
            m_wakes.notify_one();
            return true;
        }
        if (m_started >= std::min(m_limit, MaxHelpers))
            return false;
        ++m_started;
        try {
            std::thread([this] { serve(); }).detach();
        } catch (...) {
            --m_started;
            throw;
        }
        return true;
    }

    // The loop takes no helper any more (all its tasks have begun).
    void Close(const std::shared_ptr<Loop> &loop)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        const auto at = std::find(m_open.begin(), m_open.end(), loop);
        if (at != m_open.end())
            m_open.erase(at);
    }

private:
    static constexpr int MaxHelpers = 256;

    // The oldest open loop with room, its room taken by one; the loops that
    // have no task left to begin are dropped on the way.
    std::shared_ptr<Loop> take()
    {
        for (auto at = m_open.begin(); at != m_open.end();) {
            if (!(*at)->Joinable()) {
                at = m_open.erase(at);
            } else if ((*at)->room > 0) {
                --(*at)->room;
                return *at;
            } else {
                ++at;
            }
        }
        return nullptr;
    }

    void serve()
    {
        for (;;) {
            std::shared_ptr<Loop> loop; // let go of before the helper waits
            {
                const std::lock_guard<std::mutex> guard(m_lock);
                loop = take();
                if (!loop)
                    ++m_idle;
            }
            if (loop) {
                loop->Work();
                continue;
            }
            // A wake that a loop posted, whichever helper it was meant for.
            int wakes = m_wakes.load(std::memory_order_acquire);
            while (wakes <= 0 || !m_wakes.compare_exchange_weak(wakes, wakes - 1, std::memory_order_acquire)) {
                if (wakes <= 0) {
                    m_wakes.wait(wakes, std::memory_order_acquire);
                    wakes = m_wakes.load(std::memory_order_acquire);
                }
            }
        }
    }

    std::mutex m_lock; // over all below but m_wakes
    std::vector<std::shared_ptr<Loop>> m_open; // oldest first
    int m_idle = 0;    // helpers waiting that no loop has woken yet
    int m_started = 0; // helper threads started
    int m_limit = 0;   // the most helpers one loop has asked for
    std::atomic<int> m_wakes{0}; // wakes posted and not yet taken by a helper
};

HelperPool &helpers()
{
    static HelperPool *const pool = new HelperPool;
    return *pool;
}

} // namespace

int UsableCores() { return std::max(1, affinityCores()); }

int WorkerThreads(bool Worth)
{
    const int fixed = g_fixedThreads.load(std::memory_order_relaxed);
    return fixed > 0 ? fixed : Worth ? UsableCores() : 1;
}

ScopedWorkerThreads::ScopedWorkerThreads(int threads) : m_previous(g_fixedThreads.exchange(std::max(1, threads))) {}

ScopedWorkerThreads::~ScopedWorkerThreads() { g_fixedThreads.store(m_previous); }

ScopedThreadStartFailure::ScopedThreadStartFailure(std::function<void(int)> Fail)
    : m_fail(std::move(Fail)), m_previous(g_startFailure.exchange(&m_fail))
{}

ScopedThreadStartFailure::~ScopedThreadStartFailure() { g_startFailure.store(m_previous); }

void RunTasks(int Tasks, int Threads, const std::function<void(int)> &Task)
{
    if (Tasks <= 0)
        return;
    const int threads = std::clamp(Threads, 1, Tasks);
    if (threads == 1) {
        for (int t = 0; t < Tasks; ++t)
            Task(t);
        return;
    }
    // On a busy machine a new thread may wait milliseconds for its first
    // turn. The calling thread therefore works too and waits only for tasks
    // that have begun, never for a helper that has not started yet: a helper
    // that comes too late finds no task left and goes on to another loop or
    // back to the pool.
    auto loop = std::make_shared<Loop>();
    loop->task = &Task;
    loop->tasks = Tasks;
    // A helper thread the system refuses (the pool had none waiting, and a
    // new one could not start) leaves its share to the others. Anything
    // else (no memory for the thread's state, say) must not leave this frame
    // while the helpers already started run tasks that refer to it: it ends
    // the work like a failed task, and goes to the caller after the wait.
    try {
        helpers().Open(loop, threads - 1);
        for (int w = 1; w < threads; ++w) {
            if (const auto *startFailure = g_startFailure.load(std::memory_order_acquire))
                (*startFailure)(w);
            // none to spare: the work goes on with the helpers it has
            if (!helpers().Request(*loop))
                break;
        }
    } catch (const std::system_error &) {
    } catch (...) {
        loop->Fail();
    }
    loop->Work();
    helpers().Close(loop);
    loop->Wait();
    std::exception_ptr failure;
    {
        const std::lock_guard<std::mutex> guard(loop->lock);
        failure = loop->failure;
    }
    if (failure)
        std::rethrow_exception(failure);
}

int BlockCount(int Count, int Threads)
{
    // Several blocks per thread, so that a core that is busy with something
    // else holds up only a small part of the work.
    constexpr int blocksPerThread = 4;
    return Threads <= 1 ? std::min(Count, 1) : std::min(Count, Threads * blocksPerThread);
}

void RunBlocks(int Count, int Threads, const std::function<void(int Block, int From, int To)> &Body)
{
    const int blocks = BlockCount(Count, Threads);
    RunTasks(blocks, Threads,
             [&](int b) { Body(b, int(long(Count) * b / blocks), int(long(Count) * (b + 1) / blocks)); });
}

} // namespace brv
