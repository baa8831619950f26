#include "support/TestPlatform.h"

#include "platform/Ending.h"
#include "support/VirtualScreen.h"
#include "support/WaylandScreen.h"

namespace signage {

namespace {

// Larger than any window that a test opens, as a real screen would be.
constexpr QSize screenSize{1280, 720};

} // namespace

TestPlatform::TestPlatform() {
    const QString platform = chosen();
    if (platform == "wayland")
        screen = std::make_unique<WaylandScreen>(screenSize);
    else if (platform == "xcb")
        screen = std::make_unique<VirtualScreen>(screenSize);

    QProcessEnvironment environment;
    if (screen)
        screen->direct(environment);
    else
        environment.insert("QT_QPA_PLATFORM", platform);
    // A player's window is full screen and so undecorated. Decorated, a test's window would have
    // its rows inside the frame of its decorations, where no video is drawn straight into them.
    if (platform == "wayland")
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    // The program finds no screen but the chosen one.
    for (const char* name : {"QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (environment.contains(name))
            qputenv(name, environment.value(name).toUtf8());
        else if (std::string_view(name) != "XDG_RUNTIME_DIR")
            qunsetenv(name);
    }
}

QString TestPlatform::chosen() {
    const QString platform = qEnvironmentVariable("SIGNAGE_TEST_PLATFORM");
    return platform.isEmpty() ? "offscreen" : platform;
}

void TestPlatform::endNow(int status) {
    if (screen)
        screen->removeFiles();
    endAtOnce(status);
}

std::unique_ptr<TestScreen> openTestScreen(QSize size) {
    if (TestPlatform::chosen() == "wayland")
        return std::make_unique<WaylandScreen>(size);
    return std::make_unique<VirtualScreen>(size);
}

} // namespace signage
