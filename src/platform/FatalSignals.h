#pragma once

#include <QString>

#include <string_view>

/// Notes which item the process was busy with when a fatal signal (SIGABRT, SIGSEGV, SIGBUS,
/// SIGILL, SIGFPE) ended it, for the next run to read. The signal then takes its default course, so
/// that the process ends as it would have without this, core dump and all.
namespace signage::FatalSignals {

/// From now on, such a death appends one line to `file`: the signal's number, a blank and the text
/// last published. Call it once, on the main thread. Raises `FileError`.
void record(const QString& file);

/// Takes the text that a death would note, up to its first line break and at most 1023 bytes. For
/// one thread at a time; the handler may read it on any.
void publish(std::string_view text);

/// Empties the file, for an orderly end. Does nothing before `record`.
void forget();

} // namespace signage::FatalSignals
