#pragma once

#include "platform/Platform.h"

#include <memory>

namespace signage {

/// The real platform, on Qt's event loop. It needs a `QCoreApplication` and must outlive its users.
class SystemPlatform {
public:
    SystemPlatform();
    ~SystemPlatform();

    Platform& platform();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace signage
