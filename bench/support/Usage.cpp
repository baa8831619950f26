/*
 * Reads what processes use from the kernel: a CPU clock for the precise total, and the text files
 * under /proc for the rest. A group is measured by scanning /proc for its members and adding up
 * their single readings. The CPU times are running totals, so a caller takes one reading before
 * and one after and subtracts, whereas memory, descriptors and threads are as they stand. A
 * process may end between two reads: a reading of it alone then raises, while a group's reading
 * leaves it out.
 */
#include "bench/support/Usage.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace signage {

namespace {

namespace fs = std::filesystem;

// The label has to begin the line. The conversion skips the blanks after it and stops at the unit,
// so "VmHWM:   20480 kB" gives 20480.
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

/// The fields of /proc/<pid>/stat from the third on, counted from 1 as proc(5) counts them. The
/// second, the program's name, is in parentheses and may hold blanks, so the reading starts after
/// it.
class StatFields {
public:
    explicit StatFields(const fs::path& process) {
        std::ifstream in(process / "stat");
        std::string stat;
        std::getline(in, stat);
        // The last parenthesis is sought because the name may hold one itself: in "42 (a) b) S 7
        // 42" the words start at S, which is field 3, and field 5 is the second 42.
        const size_t nameEnd = stat.rfind(')');
        std::istringstream words(nameEnd == std::string::npos ? "" : stat.substr(nameEnd + 1));
        for (std::string word; words >> word;)
            fields.push_back(word);
    }

    // A file that could not be read leaves no fields, so a process that has ended gives an empty
    // result here rather than an error.
    std::optional<long long> number(size_t field) const {
        constexpr size_t first = 3;
        if (field < first || field - first >= fields.size())
            return std::nullopt;
        return std::stoll(fields[field - first]);
    }

private:
    std::vector<std::string> fields;
};

enum StatField { GroupField = 5, UserTicks = 14, SystemTicks = 15 };

std::optional<pid_t> groupOf(const fs::path& process) {
    const std::optional<long long> group = StatFields(process).number(GroupField);
    return group ? std::optional(static_cast<pid_t>(*group)) : std::nullopt;
}

} // namespace

Usage Usage::of(pid_t process) {
    clockid_t cpuClock = 0;
    timespec cpu{};
    // The clock counts in nanoseconds, finer than the ticks of the stat file. Asking it first also
    // finds out a process that is gone before its folder is read.
    if (clock_getcpuclockid(process, &cpuClock) != 0 || clock_gettime(cpuClock, &cpu) != 0)
        throw std::runtime_error("process " + std::to_string(process) + " is gone");

    const fs::path proc = fs::path("/proc") / std::to_string(process);
    const StatFields stat(proc);
    // Ticks in a second: at 100 of them, a field of 250 means 2.5 s.
    const auto ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return {.taken = std::chrono::steady_clock::now(),
            .cpuSeconds = static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9,
            .userSeconds = static_cast<double>(stat.number(UserTicks).value_or(0)) / ticks,
            .systemSeconds = static_cast<double>(stat.number(SystemTicks).value_or(0)) / ticks,
            .pssMegabytes = numberAfter("Pss:", proc / "smaps_rollup") / 1024,
            .peakResidentMegabytes = numberAfter("VmHWM:", proc / "status") / 1024,
            .descriptors = entriesIn(proc / "fd"),
            .threads = entriesIn(proc / "task")};
}

double Usage::threadSeconds(pid_t process, pid_t thread) {
    // A thread's stat file is laid out like a process's, so the same field numbers serve.
    const StatFields stat(fs::path("/proc") / std::to_string(process) / "task" /
                          std::to_string(thread));
    const std::optional<long long> user = stat.number(UserTicks);
    const std::optional<long long> system = stat.number(SystemTicks);
    if (!user || !system)
        throw std::runtime_error("thread " + std::to_string(thread) + " is gone");
    return static_cast<double>(*user + *system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Usage Usage::ofGroup(pid_t group) {
    Usage sum{.taken = std::chrono::steady_clock::now()};
    bool found = false;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only folders named in digits belong to processes. One that has ended has no group, and
        // an empty value differs from the group sought, so it is passed over.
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
        sum.userSeconds += member.userSeconds;
        sum.systemSeconds += member.systemSeconds;
        // Proportional sizes can be added, since a page shared by several processes is divided
        // among them. Peaks cannot, as each may have come at a different moment, so the largest is
        // kept.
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
    // Three seconds of processor time within two seconds gives 150: threads on several cores go
    // past 100.
    return 100 * (cpuSeconds - earlier.cpuSeconds) / elapsed.count();
}

} // namespace signage
