#include "platform/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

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

// Helper threads kept for the next parallel loop. Starting a thread costs
// tens of microseconds, a good part of a loop of a millisecond such as the
// forward model of a fit runs hundreds of times; a helper that waits here
// is woken instead. A helper is handed the shared state of one loop, works
// on it as a newly started thread would (a loop that has ended leaves it
// nothing to do) and waits again.
//
// The pool starts a thread when a loop asks for a helper and none waits,
// up to as many as the largest loop so far has asked for; beyond that the
// work waits in line for the next free helper. On a busy machine a woken
// helper may not have run yet when the next loop asks: without the bound
// every such loop would start threads anew. Loops inside tasks need no
// thread of their own either, since every loop's caller works on it. The
// threads wait until the process ends, and the pool is never destroyed, so
// that no helper can wake into a pool that static destruction has taken away.
class HelperPool {
public:
    using Work = std::function<void()>;

    // Hands work to a helper, for a loop that wants `wanted` of them; a
    // thread that the system refuses throws std::system_error and leaves
    // nothing queued.
    void Post(Work work, int wanted)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_limit = std::max(m_limit, wanted);
        m_queue.push_back(std::move(work));
        if (m_idle >= m_queue.size() || m_threads >= m_limit) {
            guard.unlock();
            m_wake.notify_one();
            return;
        }
        try {
            std::thread([this] { serve(); }).detach();
        } catch (...) {
            m_queue.pop_back();
            throw;
        }
        ++m_threads;
    }

private:
    void serve()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        for (;;) {
            ++m_idle;
            m_wake.wait(guard, [this] { return !m_queue.empty(); });
            --m_idle;
            Work work = std::move(m_queue.front());
            m_queue.pop_front();
            guard.unlock();
            work();
            work = nullptr; // the loop's state goes before the helper waits
            guard.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Work> m_queue;
    std::size_t m_idle = 0; // helpers waiting for work
    int m_threads = 0;      // helpers started
    int m_limit = 0;        // the most helpers one loop has asked for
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
    // that comes too late finds no task left and goes back to the pool.
    // Helpers share this state with the caller, so it lives as long as the
    // last of them holds it.
    struct Shared {
        const std::function<void(int)> *task = nullptr;
        int tasks = 0;
        std::atomic<int> next{0};
        std::atomic<bool> failed{false};
        std::mutex lock;
        std::condition_variable allEnded;
        int ended = 0;
        std::exception_ptr failure;
    };
    auto shared = std::make_shared<Shared>();
    shared->task = &Task;
    shared->tasks = Tasks;
    // Called in a catch block: the first exception wins, and no task that
    // has not begun yet will.
    const auto fail = [](Shared &s) {
        const std::lock_guard<std::mutex> guard(s.lock);
        if (!s.failure)
            s.failure = std::current_exception();
        s.failed = true;
    };
    const auto work = [fail](Shared &s) {
        for (;;) {
            const int t = s.next.fetch_add(1, std::memory_order_relaxed);
            if (t >= s.tasks)
                return;
            // Task is only touched for a task that the caller still waits
            // for; after a failure the rest are passed over.
            if (!s.failed.load(std::memory_order_relaxed)) {
                try {
                    (*s.task)(t);
                } catch (...) {
                    fail(s);
                }
            }
            const std::lock_guard<std::mutex> guard(s.lock);
            if (++s.ended == s.tasks)
                s.allEnded.notify_all();
        }
    };
    // A helper thread the system refuses (the pool had none waiting, and a
    // new one could not start) leaves its share to the others. Anything
    // else (no memory for the thread's state, say) must not leave this frame
    // while the helpers already started run tasks that refer to it: it ends
    // the work like a failed task, and goes to the caller after the wait.
    try {
        for (int w = 1; w < threads; ++w) {
            if (const auto *startFailure = g_startFailure.load(std::memory_order_acquire))
                (*startFailure)(w);
            helpers().Post([shared, work] { work(*shared); }, threads - 1);
        }
    } catch (const std::system_error &) {
    } catch (...) {
        fail(*shared);
    }
    work(*shared);
    std::unique_lock<std::mutex> guard(shared->lock);
    shared->allEnded.wait(guard, [&] { return shared->ended == shared->tasks; });
    if (shared->failure)
        std::rethrow_exception(shared->failure);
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
