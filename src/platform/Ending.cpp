#include "platform/Ending.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace signage {

bool teardownMayHang() {
    return QGuiApplication::platformName().startsWith("wayland");
}

void endAtOnce(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace signage
