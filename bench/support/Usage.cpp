#include "bench/support/Usage.h"

#include <ctime>
#include <filesystem>
#include <fstream>

namespace signage {

namespace {

namespace fs = std::filesystem;

double numberAfter(const std::string& label, const fs::path& file) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(label))
            return std::stod(line.substr(label.size()));
    }
    throw std::runtime_error(file.string() + " has no " + label);
}

int entriesIn(const fs::path& folder) {
    return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
}

} // namespace

Usage Usage::of(pid_t process) {
    clockid_t cpuClock = 0;
    timespec cpu{};
    if (clock_getcpuclockid(process, &cpuClock) != 0 || clock_gettime(cpuClock, &cpu) != 0)
        throw std::runtime_error("process " + std::to_string(process) + " is gone");

    const fs::path proc = fs::path("/proc") / std::to_string(process);
    return {.taken = std::chrono::steady_clock::now(),
            .cpuSeconds = static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9,
            .pssMegabytes = numberAfter("Pss:", proc / "smaps_rollup") / 1024,
            .peakResidentMegabytes = numberAfter("VmHWM:", proc / "status") / 1024,
            .descriptors = entriesIn(proc / "fd"),
            .threads = entriesIn(proc / "task")};
}

double Usage::cpuPercentSince(const Usage& earlier) const {
    const std::chrono::duration<double> elapsed = taken - earlier.taken;
    return 100 * (cpuSeconds - earlier.cpuSeconds) / elapsed.count();
}

} // namespace signage
