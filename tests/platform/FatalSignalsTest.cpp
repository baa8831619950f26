#include "platform/FatalSignals.h"

#include "platform/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <csignal>
#include <string>
#include <thread>

namespace signage {
namespace {

[[noreturn]] void faultOnAnotherThread() {
    // A page that may only be read: unlike a null pointer, no sanitiser stops the write before the
    // processor does.
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    std::thread([page] { *static_cast<volatile int*>(page) = 1; }).join();
    std::abort();
}

struct Death {
    const char* name;
    int signal;
    void (*die)();
};

constexpr Death deaths[] = {
    {"an abort on the main thread", SIGABRT, [] { std::abort(); }},
    {"a fault on a decoder's thread", SIGSEGV, faultOnAnotherThread},
};

/// Death tests fork without executing the test program again, here alone.
class FastDeathTests {
public:
    FastDeathTests() : before(GTEST_FLAG_GET(death_test_style)) {
        GTEST_FLAG_SET(death_test_style, "fast");
    }
    FastDeathTests(const FastDeathTests&) = delete;
    FastDeathTests& operator=(const FastDeathTests&) = delete;
    ~FastDeathTests() { GTEST_FLAG_SET(death_test_style, before); }

private:
    std::string before;
};

// The process dies of the signal as it would have without the record, which names what was
// published last.
TEST(FatalSignals, ADeathIsRecordedWithWhatWasShownAndStillEndsByItsSignal) {
    const FastDeathTests style;
    const TempFolder folder;
    const QString record = folder.path("record.txt");
    for (const Death& death : deaths) {
        SCOPED_TRACE(death.name);
        QFile::remove(record);
        EXPECT_EXIT(
            {
                FatalSignals::install(record);
                FatalSignals::publish("first.png");
                FatalSignals::publish("clip.mp4\ttrailing\nnot this");
                death.die();
            },
            testing::KilledBySignal(death.signal), "");
        EXPECT_EQ(readFile(record), QByteArray::number(death.signal) + " clip.mp4\ttrailing\n");
    }
}

// What a death notes is the last text published, cut at its first line break and at the longest
// text, or nothing at all where nothing shows.
TEST(FatalSignals, TheRecordHoldsTheLastTextPublishedCutToFit) {
    const FastDeathTests style;
    const TempFolder folder;
    const QString record = folder.path("record.txt");
    const std::string longest(FatalSignals::longestText, 'k');
    const std::pair<std::string, std::string> cases[] = {
        {longest + "beyond", longest},
        {"", ""},
        {"\nnone of this", ""},
    };
    for (const auto& [published, noted] : cases) {
        SCOPED_TRACE(published);
        QFile::remove(record);
        EXPECT_EXIT(
            {
                FatalSignals::install(record);
                FatalSignals::publish("clip.mp4");
                FatalSignals::publish(published);
                std::abort();
            },
            testing::KilledBySignal(SIGABRT), "");
        EXPECT_EQ(readFile(record), QByteArray::number(SIGABRT) + ' ' + noted.c_str() + '\n');
    }
}

} // namespace
} // namespace signage
