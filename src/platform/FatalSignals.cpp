#include "platform/FatalSignals.h"

#include "platform/Files.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

namespace signage::FatalSignals {

namespace {

constexpr int fatalSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE};

struct Text {
    std::size_t length = 0;
    char bytes[longestText];
};

/// The one state that the handler needs, so it is global. A publish fills one text while the
/// handler may read the other, and swaps them over by a single store. Only a handler still copying
/// a text when two more have been published could read it torn, and the copy of `longestText`
/// bytes takes nanoseconds: callers publish a change of what they are busy with, not a stream.
struct State {
    std::atomic<int> file{-1};
    Text texts[2];
    std::atomic<const Text*> published{nullptr};
    std::atomic_flag dying;
    /// A stack overflow leaves no room on the stack for the handler. This one is the main
    /// thread's alone: a thread has its own, and libmpv's threads do not take one, so an overflow
    /// there ends the process unrecorded.
    alignas(16) char alternateStack[1 << 16];
};

State state;

std::size_t putNumber(char* at, int number) {
    char digits[12];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    for (std::size_t digit = 0; digit < count; ++digit)
        at[digit] = digits[count - 1 - digit];
    return count;
}

// Only calls that are safe in a signal handler: no allocation, no stdio, no lock.
void onFatalSignal(int signal) {
    if (state.dying.test_and_set()) {
        // Another thread is noting its own death, which ends the process soon.
        for (;;)
            pause();
    }
    if (const int file = state.file.load(); file >= 0) {
        char line[sizeof(Text::bytes) + 16];
        std::size_t length = putNumber(line, signal);
        line[length++] = ' ';
        if (const Text* text = state.published.load(std::memory_order_acquire)) {
            std::memcpy(line + length, text->bytes, text->length);
            length += text->length;
        }
        line[length++] = '\n';
        // One write, so that the line lands whole at the end of the file.
        [[maybe_unused]] const ssize_t written = write(file, line, length);
    }
    // The handler was reset on entry; the signal stays blocked until it returns, and then ends the
    // process by its default action.
    raise(signal);
}

} // namespace

void install(const QString& file) {
    const int descriptor =
        open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw FileError(file, QString::fromLocal8Bit(std::strerror(errno)), errno);
    state.file.store(descriptor);

    stack_t stack{};
    stack.ss_sp = state.alternateStack;
    stack.ss_size = sizeof state.alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    // A fault in the handler itself then ends the process at once, rather than waiting for ever.
    sigemptyset(&action.sa_mask);
    for (const int signal : fatalSignals)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : fatalSignals)
        sigaction(signal, &action, nullptr);
}

void publish(std::string_view text) {
    const Text* current = state.published.load(std::memory_order_relaxed);
    Text& next = current == &state.texts[0] ? state.texts[1] : state.texts[0];
    text = text.substr(0, text.find('\n'));
    next.length = std::min(text.size(), sizeof next.bytes);
    // An empty view may have no bytes at all to copy from.
    if (next.length > 0)
        std::memcpy(next.bytes, text.data(), next.length);
    state.published.store(&next, std::memory_order_release);
}

} // namespace signage::FatalSignals
