#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>

namespace signage {

/// The operator's view of the process: lines on stderr.
class Diagnostics {
public:
    using Sink = std::function<void(const QString& line)>;
    using MonotonicTime = std::function<std::chrono::milliseconds()>;

    /// Writes to stderr unless given another sink.
    explicit Diagnostics(MonotonicTime elapsed, Sink sink = {});

    /// Writes one line, with control characters blanked.
    void print(const QString& line);

    /// Writes a failure that the player survives. The same line is not written again until it has
    /// stayed away for ten minutes.
    void report(const QString& line);

    /// Runs `work`; an exception that escapes it is reported after `context`. True on success.
    template <typename Work>
    bool attempt(const char* context, Work&& work) {
        try {
            work();
            return true;
        } catch (const std::exception& error) {
            report(QString::fromUtf8(context) + ": " + QString::fromUtf8(error.what()));
            return false;
        }
    }

private:
    MonotonicTime elapsed;
    Sink sink;
    QHash<QString, std::chrono::milliseconds> lastSeen;
};

} // namespace signage
