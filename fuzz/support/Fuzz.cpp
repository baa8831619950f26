#include "fuzz/support/Fuzz.h"

#include "platform/Files.h"
#include "support/TimeZone.h"

#include <QApplication>
#include <QFontMetrics>

#include <sanitizer/lsan_interface.h>

#include <cstdint>

namespace signage {

namespace {

void writeSeedsIfAsked() {
    const QString option = "--seeds=";
    for (const QString& argument : QApplication::arguments()) {
        if (!argument.startsWith(option))
            continue;
        for (int number = 0; const QByteArray& seed : seeds())
            replaceFile(argument.mid(option.size()) + "/seed-" + QString::number(++number), seed);
    }
}

/// Qt 6.8 drops the main thread's font cache and FreeType data unfreed at exit, once the thread
/// storage that held them is gone. Made here, they and all they come to hold count as reachable.
void settleFonts() {
    const __lsan::ScopedDisabler unchecked;
    QFontMetrics(QFont()).horizontalAdvance('x');
}

} // namespace

void require(bool holds, const QString& promise) {
    if (!holds)
        qFatal("Does not hold: %s", qPrintable(promise));
}

void requireNoEscapedException(const QStringList& stderrLines) {
    for (const QString& line : stderrLines) {
        for (const char* lastResort : {"Handling a reply failed", "A timer failed",
                                       "A socket message failed", "The display loop failed"})
            require(!line.startsWith(lastResort), "no exception escapes. " + line);
    }
}

} // namespace signage

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const signage::ScopedTimeZone zone("America/New_York");
    // Never destroyed: libFuzzer ends the process from the middle of its loop.
    new QApplication(*argc, *argv);
    signage::settleFonts();
    signage::writeSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    signage::fuzzOne(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}

// Fontconfig reaches its lists through offsets, which the leak check cannot follow.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
