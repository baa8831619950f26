#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

/// Notes what the process was busy with when a fatal signal (SIGABRT, SIGSEGV, SIGBUS, SIGILL,
/// SIGFPE) ended it, for the next run to read. The signal then takes its default course, so that
/// the process ends as it would have without this, core dump and all.
namespace signage::FatalSignals {

/// The longest text that a death notes; what the process publishes is a short key.
inline constexpr std::size_t longestText = 64;

/// Installs the handler: from now on, such a death appends one line to `file`, the signal's number,
/// a blank and the text last published. Call it once, on the main thread. Raises `FileError`.
void install(const QString& file);

/// Takes the text that a death would note, up to its first line break and at most `longestText`
/// bytes. For one thread at a time, and for a change of what it is busy with, not a stream: the
/// handler may read it on any thread.
void publish(std::string_view text);

} // namespace signage::FatalSignals
