#pragma once

#include <sys/resource.h>

#include <csignal>

namespace signage {

/// Makes every write of this process past the first `room` bytes of a file fail for as long as it
/// lives. That includes the test's own output when it goes to a file, so assert afterwards.
class FullDisk {
public:
    explicit FullDisk(rlim_t room = 0) : previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previousLimit);
        const rlimit tight{room, previousLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    void (*previousHandler)(int);
    rlimit previousLimit{};
};

} // namespace signage
