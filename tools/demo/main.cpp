/*
 * Runs the demo server: it builds the sample content, serves it on loopback and prints what a
 * player reports as playing. The request callback does the live part, as it sends commands when a
 * player starts and watches the command polls for the current media ID. Standard output carries
 * the address line first, so nothing else may be printed before it.
 */
#include "demo/SampleContent.h"
#include "standin/LoopbackServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <iostream>

using namespace signage::standin;

namespace {

void say(const QString& line) {
    // `std::endl` flushes, so a program reading through a pipe gets each line at once.
    std::cout << line.toStdString() << std::endl;
}

/// Empty while nothing plays.
QString describe(const Content& content, int mediaID) {
    constexpr int alertID = -100;
    if (mediaID == alertID)
        return "a public alert";
    // An unknown ID yields a null pointer. A field that is missing or no number reads as 0, which
    // no sample item uses.
    const Media* media = content.placedMedia().value(mediaID);
    if (!media)
        return {};
    const QString overlay =
        media->feedType == "null" ? QString() : " under the " + media->feedType + " overlay";
    return media->type + ' ' + media->file.name + overlay;
}

void attend(ContentServer& server) {
    // The request log would otherwise grow for as long as the demo runs, with a poll every second.
    server.recording = false;
    // The lambda is `mutable` because `announced` and `playing` live in it from one request to the
    // next.
    server.onRequest = [&server, announced = false,
                        playing = QString()](const Request& request) mutable {
        // A player asks for its display info at every start, and has no condition data by then.
        if (request.path.contains("getDisplayInfo")) {
            server.commands.push_back({"CONDITIONS", "UPDATE"});
            // The exchange yields false only the first time, so the content is announced once,
            // however often players restart.
            if (!std::exchange(announced, true))
                server.announceContent();
        } else if (request.path.endsWith("getCommands.php")) {
            const QString item = describe(server.content, request.field("mediaID").toInt());
            // The new item is stored even when it is empty. After a gap, the same item is
            // therefore reported again.
            if (std::exchange(playing, item) != item && !item.isEmpty())
                say(QTime::currentTime().toString() + " Now playing: " + item);
        }
    };
}

} // namespace

int main(int argc, char** argv) try {
    // Qt reads this when the application object is built, so it must be set first. It lets the
    // demo draw without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Serves sample content on loopback. The first line printed is the server's host and the "
        "display's serial ID; later lines tell what the player is showing.");
    const QCommandLineOption itemSeconds("item-seconds", "Plays every item this long.", "seconds");
    parser.addOption(itemSeconds);
    parser.addHelpOption();
    parser.process(application);

    const double playLength = parser.value(itemSeconds).toDouble();
    // Text that is no number converts to 0. The negated comparison also turns down NaN, which
    // `playLength <= 0` would let through.
    if (parser.isSet(itemSeconds) && !(playLength > 0))
        throw std::runtime_error("--item-seconds must be a number above 0");

    Content content = sampleContent();
    // Only the items' play lengths change; the steps inside doodles keep their timing.
    if (parser.isSet(itemSeconds)) {
        for (Schedule& schedule : content.schedules) {
            for (Media& media : schedule.package.media)
                media.playLength = playLength;
        }
    }

    LoopbackServer loopback(content);
    loopback.with(attend);
    say(loopback.host() + ' ' + content.serialID);
    return QGuiApplication::exec();
} catch (const std::exception& failure) {
    // Failures while the sample is made, such as ffmpeg not starting, end up here as well.
    std::cerr << "demo-server: " << failure.what() << '\n';
    return 1;
}
