#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

namespace signage {

/// The middle one of the values that `figure` reads off each of `turns`, which are not empty.
template <typename Turn, typename Figure>
double medianOf(const std::vector<Turn>& turns, Figure figure) {
    std::vector<double> values;
    std::ranges::transform(turns, std::back_inserter(values), figure);
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Prints measured figures, one a line, each beside its target with "met" or "MISSED".
class Figures {
public:
    void atMost(const std::string& what, double value, double limit, const std::string& unit);
    /// Also prints whether `goal`, a stricter aim than the limit, is reached. Only the limit can
    /// fail the run.
    void atMost(const std::string& what, double value, double limit, double goal,
                const std::string& unit);
    void atLeast(const std::string& what, double value, double limit, const std::string& unit);

    /// A figure that has no target.
    void note(const std::string& what, double value, const std::string& unit);

    /// For `main` to return: not 0 once a target has been missed.
    int exitStatus() const { return missed ? 1 : 0; }

private:
    bool missed = false;
};

/// Has Google Benchmark run `body`, which loops over its state, and gives the real time of one
/// iteration in milliseconds.
double millisPerIteration(const std::function<void(benchmark::State&)>& body);

} // namespace signage
