/*
 * Prints each figure as one line made in pieces: the measured value, then the verdict on its limit
 * if it has one, then the line's end, which flushes. A missed limit is remembered for the exit
 * status, and no later figure clears it. Timings come from Google Benchmark through a reporter
 * that keeps the number instead of printing it.
 */
#include "bench/support/Figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>

namespace signage {

namespace {

void print(const std::string& what, double value, const std::string& unit) {
    std::printf("%-64s %10.2f %-8s", what.c_str(), value, unit.c_str());
}

void endLine() {
    std::printf("\n");
    std::fflush(stdout);
}

bool printVerdict(const char* relation, double limit, bool met) {
    std::printf(" %-8s %-8g %s", relation, limit, met ? "met" : "MISSED");
    return met;
}

struct TimeKeeper final : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        // Time for one iteration, in the unit that the benchmark was registered with, here
        // milliseconds.
        millis = runs.front().GetAdjustedRealTime();
    }

    // Stays NaN when no run is reported. NaN compares false with any limit, so such a figure is
    // printed as MISSED.
    double millis = std::numeric_limits<double>::quiet_NaN();
};

} // namespace

void Figures::atMost(const std::string& what, double value, double limit, const std::string& unit) {
    print(what, value, unit);
    missed |= !printVerdict("at most", limit, value <= limit);
    endLine();
}

void Figures::atMost(const std::string& what, double value, double limit, double goal,
                     const std::string& unit) {
    print(what, value, unit);
    missed |= !printVerdict("at most", limit, value <= limit);
    std::printf(", goal %g %s", goal, value <= goal ? "reached" : "not reached");
    endLine();
}

void Figures::atLeast(const std::string& what, double value, double limit,
                      const std::string& unit) {
    print(what, value, unit);
    missed |= !printVerdict("at least", limit, value >= limit);
    endLine();
}

void Figures::note(const std::string& what, double value, const std::string& unit) {
    print(what, value, unit);
    endLine();
}

double millisPerIteration(const std::function<void(benchmark::State&)>& body) {
    benchmark::RegisterBenchmark("figure", body)->Unit(benchmark::kMillisecond)->UseRealTime();
    TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    // The registry is global: without this, the next call would run the earlier bodies again.
    benchmark::ClearRegisteredBenchmarks();
    return keeper.millis;
}

} // namespace signage
