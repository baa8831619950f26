#pragma once

namespace signage {

/// Whether Qt's teardown of the window system, as the application object goes, can hang. A program
/// that finds so ends with std::_Exit once everything of its own is gone.
///
/// Under Wayland, Qt has one thread read the compositor's events and another its frame callbacks,
/// and the main thread prepares each read of the first for it. When the first is stopped before it
/// has taken up such a read, it ends without cancelling it; the second then waits in its next read
/// for that reader for ever, and the main thread for the second. Seen with Qt 6.4 and 6.8, in about
/// one teardown in seven hundred.
bool teardownMayHang();

/// Flushes the standard streams and ends the process with `status`, running no destructor. In the
/// sanitised build it looks for leaks first, and ends with the sanitiser's status if it finds any.
[[noreturn]] void endAtOnce(int status);

} // namespace signage
