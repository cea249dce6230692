#pragma once
// Work split over the cores this process may run on. The count comes from
// the process's CPU affinity, not from the machine: under taskset, a
// container's cpuset or a batch scheduler the program may own fewer cores
// than the machine has, and more threads than cores only share them.
//
// Callers cut their work into numbered tasks whose results do not depend
// on which thread ran them or in which order, so that the outcome is the
// same for any number of threads.
#include <functional>

namespace brv {

/// The cores the calling thread may run on (its affinity mask), at least 1.
int UsableCores();

/// The threads for work that can be split: UsableCores() when the work is
/// Worth splitting, else 1; while a ScopedWorkerThreads is in force, its
/// count whatever the work.
int WorkerThreads(bool Worth = true);

/// Runs every parallel loop with a fixed number of threads while it lives,
/// small work too (tests compare 1 thread with several, benchmarks
/// reproduce a count).
class ScopedWorkerThreads {
public:
    explicit ScopedWorkerThreads(int threads);
    ~ScopedWorkerThreads();
    ScopedWorkerThreads(const ScopedWorkerThreads &) = delete;
    ScopedWorkerThreads &operator=(const ScopedWorkerThreads &) = delete;

private:
    int m_previous;
};

/// Runs Task(0) .. Task(Tasks - 1), each once, on at most Threads threads,
/// the calling thread being one of them; tasks are handed out in order as
/// threads become free. Helper threads are kept waiting for the next call
/// once they have been started, and are shared by the calls that run at the
/// same time: a helper that one call leaves without a task joins another
/// whose tasks have not all begun, within that call's Threads. Returns when
/// all have ended (a helper thread that has not begun by then does no task). After a task throws, no further
/// task starts and the first exception is rethrown. A helper thread that
/// the system refuses leaves its share to the others; any other exception
/// while one is started ends the work in the same way, once the tasks
/// already begun have ended.
void RunTasks(int Tasks, int Threads, const std::function<void(int)> &Task);

/// For tests: while it lives, Fail(n) is called before RunTasks starts its
/// n-th helper thread (1, 2, ...) or wakes one that an earlier call left
/// waiting, and what it throws stands for the start failing; nothing is
/// called otherwise.
class ScopedThreadStartFailure {
public:
    explicit ScopedThreadStartFailure(std::function<void(int Helper)> Fail);
    ~ScopedThreadStartFailure();
    ScopedThreadStartFailure(const ScopedThreadStartFailure &) = delete;
    ScopedThreadStartFailure &operator=(const ScopedThreadStartFailure &) = delete;

private:
    std::function<void(int)> m_fail;
    const std::function<void(int)> *m_previous;
};

/// How many blocks RunBlocks cuts Count items into for Threads threads: one
/// for a single thread, else a few per thread (at most Count).
int BlockCount(int Count, int Threads);

/// Cuts the items 0 .. Count - 1 into BlockCount consecutive blocks and runs
/// Body(block, from, to) for each through RunTasks; block b holds the items
/// from Count x b / blocks up to (not including) Count x (b + 1) / blocks.
void RunBlocks(int Count, int Threads, const std::function<void(int Block, int From, int To)> &Body);

} // namespace brv
