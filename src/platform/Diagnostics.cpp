/*
 * Writes lines to a sink and holds back repeats by remembering when each reported line last came.
 */
#include "platform/Diagnostics.h"

#include <cstdio>

namespace signage {

namespace {

constexpr std::chrono::minutes quietPeriod(10);
constexpr qsizetype maxRemembered = 256;

void writeToStderr(const QString& line) {
    std::fputs((line + '\n').toUtf8().constData(), stderr);
}

} // namespace

Diagnostics::Diagnostics(MonotonicTime elapsed, Sink sink)
    : elapsed(std::move(elapsed)), sink(sink ? std::move(sink) : Sink(writeToStderr)) {}

void Diagnostics::print(const QString& line) {
    // Lines quote the server and the socket, which must not forge lines or drive a terminal.
    QString safe = line;
    for (QChar& character : safe) {
        if (character.category() == QChar::Other_Control)
            character = ' ';
    }
    sink(safe);
}

void Diagnostics::report(const QString& line) {
    const auto now = elapsed();
    const auto seen = lastSeen.constFind(line);
    if (seen == lastSeen.cend() || now - *seen > quietPeriod)
        print(line);
    // Dropping everything bounds the memory, at the price that a recent line may be written again
    // early.
    if (lastSeen.size() >= maxRemembered)
        lastSeen.clear();
    // Stored even for a line held back, so each repeat renews the quiet period: after reports at
    // minutes 0, 8 and 16, one at 20 is still held back.
    lastSeen.insert(line, now);
}

} // namespace signage
