#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace signage {

/// The one source of chance. The same seed gives the same draws on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine(seed) {}

    /// A real in [0, 1).
    double uniform() { return static_cast<double>(engine() >> 11) * 0x1p-53; }

    /// A whole number from `low` to `high`, both included.
    int between(int low, int high) { return low + static_cast<int>(uniform() * (high - low + 1)); }

    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t left = items.size(); left > 1; --left)
            std::swap(items[left - 1], items[between(0, static_cast<int>(left) - 1)]);
    }

private:
    std::mt19937_64 engine;
};

} // namespace signage
