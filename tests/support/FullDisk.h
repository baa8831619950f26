#pragma once

#include <sys/resource.h>

#include <csignal>

namespace signage {

/// Makes every write of this process to a file fail for as long as it lives. That includes the
/// test's own output when it goes to a file, so assert afterwards.
class FullDisk {
public:
    FullDisk() : previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previousLimit);
        const rlimit none{0, previousLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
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
