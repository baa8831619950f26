#pragma once

#include <unistd.h>

#include <chrono>

namespace signage {

/// What a process has used and holds at one moment.
struct Usage {
    std::chrono::steady_clock::time_point taken;
    /// User and system time of all its threads, past and present.
    double cpuSeconds = 0;
    /// The same apart, as the kernel splits them, to a tick.
    double userSeconds = 0;
    double systemSeconds = 0;
    /// Proportional set size, in units of 1,048,576 bytes like the next.
    double pssMegabytes = 0;
    double peakResidentMegabytes = 0;
    int descriptors = 0;
    int threads = 0;

    /// Raises `std::runtime_error` when the process is gone.
    static Usage of(pid_t process = getpid());

    /// The sum over the processes of a group, as they are at this moment. The peak resident size
    /// is that of the largest. Raises `std::runtime_error` when no process is left in it.
    static Usage ofGroup(pid_t group);

    /// User and system time of one thread of `process`, to a tick. Raises `std::runtime_error` when
    /// it is gone.
    static double threadSeconds(pid_t process, pid_t thread);

    /// The share of one core used since `earlier`, in per cent.
    double cpuPercentSince(const Usage& earlier) const;
};

} // namespace signage
