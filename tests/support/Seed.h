#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <iostream>

namespace signage {

/// The seed of a test that draws its faults: SIGNAGE_TEST_SEED, or 1. It is printed at once, so
/// that it stands in the output of a test that crashes as well as of one that fails.
inline std::uint64_t testSeed() {
    bool given = false;
    const std::uint64_t chosen = qgetenv("SIGNAGE_TEST_SEED").toULongLong(&given);
    const std::uint64_t seed = given ? chosen : 1;
    std::cout << "SIGNAGE_TEST_SEED=" << seed << std::endl;
    return seed;
}

} // namespace signage
