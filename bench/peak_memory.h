#pragma once
// The peak resident memory of the benchmark's process so far. It only ever
// grows, so a benchmark that reports it has a program of its own.
#include <sys/resource.h>

namespace brv::bench {

/// In kilobytes (getrusage's unit on Linux).
inline long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace brv::bench
