#include "platform/Ending.h"

#include <QGuiApplication>

namespace signage {

bool teardownMayHang() {
    return QGuiApplication::platformName().startsWith("wayland");
}

} // namespace signage
