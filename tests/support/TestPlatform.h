#pragma once

#include "support/TestScreen.h"

namespace signage {

/// The Qt platform on which a test program draws, as SIGNAGE_TEST_PLATFORM names it: "offscreen"
/// when it is unset, "wayland" or "xcb" on a screen of its own that lives as long as this, or any
/// other platform that Qt takes, such as "vnc:depth=16". No desktop session is ever used.
class TestPlatform {
public:
    /// Before the application object is made.
    TestPlatform();

    /// SIGNAGE_TEST_PLATFORM's value, or "offscreen".
    static QString chosen();

    /// Ends the process with `status` while the application object is still there, for where its
    /// teardown can hang. The screen's files go first; its server ends with the process.
    [[noreturn]] void endNow(int status);

private:
    std::unique_ptr<TestScreen> screen;
};

} // namespace signage
