#include "app/QVAndroid_Prototype.h"
#include "core/VersionWriter.h"
#include "platform/Ending.h"
#include "platform/FatalSignals.h"
#include "platform/Files.h"
#include "platform/Heap.h"
#include "platform/SystemPlatform.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using namespace signage;

struct Options {
    Settings settings;
    bool windowed = false;
};

Settings loadSettings(const QString& file) try {
    Settings settings = Settings::load(file);
    StorageFolder(settings.storageFolder).prepare(file);
    return settings;
} catch (const SettingsError& error) {
    throw SettingsError(file + ": " + error.what());
}

/// Needs no display. It ends the process after `--help`, `--version` and a mistake in the
/// arguments, and raises `SettingsError`.
Options readOptions(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QCommandLineOption help({"h", "help"}, "Displays this help.");
    const QCommandLineOption config(
        "config", "Reads the settings from FILE instead of " + Settings::defaultFile() + '.',
        "FILE", Settings::defaultFile());
    const QCommandLineOption windowed("windowed", "Opens a window instead of filling the screen.");

    QCommandLineParser parser;
    parser.setApplicationDescription("Plays the content of one display of a signage network.");
    parser.addOptions({config, windowed, help});
    parser.addVersionOption();
    parser.process(application);
    if (parser.isSet(help))
        parser.showHelp();
    if (!parser.positionalArguments().isEmpty())
        throw SettingsError("unexpected argument; the settings file is named with --config");

    return {loadSettings(parser.value(config)), parser.isSet(windowed)};
}

void report(const std::exception& error) {
    std::fprintf(stderr, "signage-player: %s\n", error.what());
}

/// Once the application object exists, a failure ends the process at once, with the player as it
/// stands: unwinding would take the windows and the window system down with it, whose teardown can
/// wait for ever, and a player that hangs is never restarted.
int play(const Options& options) {
    std::optional<SystemPlatform> system;
    std::optional<QVAndroid_Prototype> shell;
    try {
        system.emplace();
        shell.emplace(system->platform(), options.settings);
        // Only now: the player has read the deaths recorded so far, and marked this run's start in
        // the record. Without a record, on a full disk for one, it plays all the same.
        try {
            FatalSignals::install(
                shell->player.playerProperties.getNewFileLocation(SetAsideMedia::recordFile));
        } catch (const FileError& error) {
            report(error);
        }
        if (options.windowed)
            shell->showWindowed();
        else
            shell->showFullScreen();
        return QApplication::exec();
    } catch (const std::exception& error) {
        report(error);
        endAtOnce(EXIT_FAILURE);
    }
}

int run(int argc, char** argv, const Options& options) {
    // The display's size and offsets are true pixels, whatever scale a desktop asks for.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    const QApplication application(argc, argv);
    const int status = play(options);
    if (teardownMayHang())
        endAtOnce(status);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Before any thread or large block exists.
    setUpHeap();
    QCoreApplication::setApplicationName("signage-player");
    QCoreApplication::setApplicationVersion(versionNumber());
    try {
        return run(argc, argv, readOptions(argc, argv));
    } catch (const std::exception& error) {
        report(error);
        return EXIT_FAILURE;
    }
}
