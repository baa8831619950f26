#include "platform/Ending.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

namespace signage {
namespace {

#ifdef SIGNAGE_SANITIZE
/// Leaks many blocks, so that some are unreachable whatever the registers and stale stack slots
/// still hold.
[[gnu::noinline]] void leakBlocks() {
    [[maybe_unused]] static void* volatile last = nullptr;
    for (int block = 0; block < 100; ++block)
        last = new char[64];
    last = nullptr;
}
#endif

// The process ends from the middle of whatever holds it, yet what it said is not lost, the
// supervisor still reads its status, and the sanitised build still finds what leaked before.
TEST(Ending, AtOnceKeepsWhatWasSaidAndTheStatusAndStillFindsLeaks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Held back, as in a pipe or a file.
    const auto say = [] {
        static char buffer[BUFSIZ];
        std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        std::fputs("last words\n", stderr);
    };
    EXPECT_EXIT(
        {
            say();
            endAtOnce(3);
        },
        testing::ExitedWithCode(3), "last words");
#ifdef SIGNAGE_SANITIZE
    EXPECT_EXIT(
        {
            leakBlocks();
            endAtOnce(0);
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; },
        "LeakSanitizer: detected memory leaks");
#endif
}

} // namespace
} // namespace signage
