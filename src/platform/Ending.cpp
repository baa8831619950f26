#include "platform/Ending.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#ifdef SIGNAGE_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

namespace signage {

bool teardownMayHang() {
    return QGuiApplication::platformName().startsWith("wayland");
}

void endAtOnce(int status) {
    std::fflush(nullptr);
#ifdef SIGNAGE_SANITIZE
    // It would otherwise run at exit, which std::_Exit skips.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

} // namespace signage

#ifdef SIGNAGE_SANITIZE
// Fontconfig and D-Bus hold blocks that the leak check cannot trace while they are in use (the
// former reaches its lists through offsets); only the teardown that ending at once skips frees
// them. Weak, so that a program may keep a list of its own.
extern "C" [[gnu::weak]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus-1\n";
}
#endif
