#include "platform/Ending.h"
#include "support/TestPlatform.h"
#include "support/TimeZone.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    signage::TestPlatform platform;
    // A zone with clock changes and an offset, so that code which confuses UTC and local time
    // fails.
    const signage::ScopedTimeZone zone("America/New_York");
    const QApplication application(argc, argv);
    const int status = RUN_ALL_TESTS();
    if (signage::teardownMayHang())
        platform.endNow(status);
    return status;
}
