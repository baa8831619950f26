#include "bench/support/Usage.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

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

/// The fifth field of /proc/<pid>/stat. The second, the program's name, is in parentheses and may
/// hold blanks, so the counting starts after it.
std::optional<pid_t> groupOf(const fs::path& process) {
    std::ifstream in(process / "stat");
    std::string stat;
    std::getline(in, stat);
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string state;
    pid_t parent = 0;
    pid_t group = 0;
    fields >> state >> parent >> group;
    return fields ? std::optional(group) : std::nullopt;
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

Usage Usage::ofGroup(pid_t group) {
    Usage sum{.taken = std::chrono::steady_clock::now()};
    bool found = false;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (!std::ranges::all_of(name, [](char c) { return std::isdigit(c) != 0; }) ||
            groupOf(entry.path()) != group)
            continue;
        Usage member;
        try {
            member = of(static_cast<pid_t>(std::stol(name)));
        } catch (const std::exception&) {
            continue; // It ended while being read.
        }
        found = true;
        sum.cpuSeconds += member.cpuSeconds;
        sum.pssMegabytes += member.pssMegabytes;
        sum.peakResidentMegabytes =
            std::max(sum.peakResidentMegabytes, member.peakResidentMegabytes);
        sum.descriptors += member.descriptors;
        sum.threads += member.threads;
    }
    if (!found)
        throw std::runtime_error("process group " + std::to_string(group) + " is gone");
    return sum;
}

double Usage::cpuPercentSince(const Usage& earlier) const {
    const std::chrono::duration<double> elapsed = taken - earlier.taken;
    return 100 * (cpuSeconds - earlier.cpuSeconds) / elapsed.count();
}

} // namespace signage
