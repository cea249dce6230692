#include "platform/parallel.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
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
// A loop takes the helpers that wait and starts new ones for the rest, up
// to as many as the largest loop so far has asked for; beyond that it goes
// without, which RunTasks allows for (its caller works on every loop). On a
// busy machine a woken helper may not have run yet when the next loop
// asks: without the bound every such loop would start threads anew.
//
// Each helper is handed its work through an atomic state of its own rather
// than a shared queue under a lock, so that loops of several threads (the
// fit thread's and the user interface's) never wait for each other here,
// and no work is left in line for a loop that has ended. The threads wait
// until the process ends, and the pool is never destroyed, so that no
// helper can wake into a pool that static destruction has taken away.
class HelperPool {
public:
    using Work = std::function<void()>;

    // Hands work to a waiting helper or to a new one, for a loop that wants
    // `wanted` of them; false when there is none to spare. A thread that
    // the system refuses throws std::system_error.
    bool Post(Work &&work, int wanted)
    {
        int limit = m_limit.load(std::memory_order_relaxed);
        while (limit < wanted && !m_limit.compare_exchange_weak(limit, wanted, std::memory_order_relaxed)) {
        }
        const int started = std::min(m_started.load(std::memory_order_acquire), MaxHelpers);
        for (int h = 0; h < started; ++h) {
            Helper *helper = m_helpers[h].load(std::memory_order_acquire);
            int idle = Idle;
            if (helper && helper->State.compare_exchange_strong(idle, Claimed, std::memory_order_acquire)) {
                helper->Task = std::move(work);
                helper->State.store(Busy, std::memory_order_release);
                helper->State.notify_one();
                return true;
            }
        }
        if (started >= std::min(m_limit.load(std::memory_order_relaxed), MaxHelpers))
            return false;
        const int slot = m_started.fetch_add(1, std::memory_order_acq_rel);
        if (slot >= MaxHelpers)
            return false;
        auto *helper = new Helper;
        helper->Task = std::move(work);
        helper->State.store(Busy, std::memory_order_release);
        try {
            std::thread([helper] { serve(*helper); }).detach();
        } catch (...) {
            delete helper; // the slot stays empty
            throw;
        }
        m_helpers[slot].store(helper, std::memory_order_release);
        return true;
    }

private:
    static constexpr int MaxHelpers = 256;
    enum : int { Idle, Claimed, Busy };
    struct Helper {
        std::atomic<int> State{Idle};
        Work Task;
    };

    static void serve(Helper &helper)
    {
        for (;;) {
            int state = helper.State.load(std::memory_order_acquire);
            while (state != Busy) {
                helper.State.wait(state, std::memory_order_acquire);
                state = helper.State.load(std::memory_order_acquire);
            }
            helper.Task();
            helper.Task = nullptr; // the loop's state goes before the helper waits
            helper.State.store(Idle, std::memory_order_release);
        }
    }

    std::atomic<int> m_limit{0};   // the most helpers one loop has asked for
    std::atomic<int> m_started{0}; // slots taken, MaxHelpers at the most counted
    std::array<std::atomic<Helper *>, MaxHelpers> m_helpers{};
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
            // none to spare: the work goes on with the helpers it has
            if (!helpers().Post([shared, work] { work(*shared); }, threads - 1))
                break;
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
