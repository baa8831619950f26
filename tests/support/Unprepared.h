#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace signage {

/// Whether the tests run for CI, which sets `CI` to anything but empty, 0, false, no or off.
inline bool underCI() {
    const QByteArray value = qgetenv("CI").toLower();
    return !value.isEmpty() && value != "0" && value != "false" && value != "no" && value != "off";
}

} // namespace signage

/// Ends a test that cannot set up the fault that it tries, with the reason. It is skipped, except
/// under CI: CTest counts a skip as a pass, so there the fault would go untried unnoticed.
#define SKIP_UNLESS_CI(reason)                                                                     \
    do {                                                                                           \
        if (::signage::underCI())                                                                  \
            GTEST_FAIL() << (reason) << " (CI is set, where every test must run)";                 \
        else                                                                                       \
            GTEST_SKIP() << (reason);                                                              \
    } while (false)
