/*
 * Plays short clips in a VideoView and follows them through its notices and the rendered pixels.
 * Playback takes real time, so tests pump the event loop until a notice or colour appears. Setting
 * a source prepares the first frame, and play() runs from there to "completed". The remaining
 * cases cover looping, several views at once, sound alone, files that must fail and replaced
 * sources.
 */
#include "graphics/VideoView.h"

#include "StageFixture.h"

#include <QProcess>
#include <QTcpServer>

namespace signage {
namespace {

using testing::ElementsAre;

struct VideoViewTest : StageFixture {
    VideoViewTest() { view.setSize(101, 50); }

    // The options are split at single spaces, so none of them may contain one. The path is added
    // afterwards and may. The tool itself has to be installed where the test runs.
    QString madeByFfmpeg(const QString& name, const QString& options) {
        const QStringList arguments = ("-v error -f lavfi " + options).split(' ');
        EXPECT_EQ(QProcess::execute("ffmpeg", arguments + QStringList(folder.path(name))), 0);
        return folder.path(name);
    }

    // Makes 0.3 s of red followed by 0.3 s of blue, so the colour tells how far playback has come.
    QString redThenBlue() {
        return madeByFfmpeg("two.mp4", "-i color=red:32x16:d=0.3[a];color=blue:32x16:d=0.3[b];"
                                       "[a][b]concat -pix_fmt yuv420p");
    }

    bool awaitColour(QRgb colour) {
        // This is the last pixel of the 101 x 50 view, so the frame has to fill the odd width as
        // well.
        return pumpUntil([&] { return nearColour(shownAt(100, 49), colour); });
    }

    bool awaitNotice(const QString& notice) {
        return pumpUntil([&] { return notices.contains(notice); });
    }

    Subscription note(Signal<>& signal, const char* name) {
        return signal.connect([this, name] { notices.append(name); });
    }

    VideoView view{context, &surface};
    QStringList notices;
    // Declared after the view and the notices, and therefore destroyed before them.
    Subscription subscriptions[4] = {note(view.ready, "ready"), note(view.firstFrame, "frame"),
                                     note(view.completed, "completed"),
                                     note(view.failed, "failed")};
};

TEST_F(VideoViewTest, WaitsOnItsFirstFramePlaysAndKeepsTheLast) {
    view.setSource(redThenBlue());
    EXPECT_TRUE(view.loading());
    awaitDecoders(stage);
    // Nothing has been played yet; the first frame appears just from setting the source.
    EXPECT_THAT(notices, ElementsAre("ready", "frame"));
    EXPECT_TRUE(nearColour(shownAt(0, 0), red));
    EXPECT_EQ(inkBounds(), QRect(0, 0, 101, 50));
    EXPECT_FALSE(view.playing());

    // The second round starts from the finished clip: play() has to begin again, without another
    // "ready" or "frame".
    for (int round = 0; round < 2; ++round) {
        notices.clear();
        view.play();
        EXPECT_TRUE(view.playing());
        ASSERT_TRUE(awaitNotice("completed"));
        EXPECT_THAT(notices, ElementsAre("completed"));
        EXPECT_FALSE(view.playing());
        EXPECT_TRUE(awaitColour(blue));
    }

    view.stop();
    EXPECT_TRUE(awaitColour(red));
    view.setSource({});
    EXPECT_TRUE(inkBounds().isEmpty());
}

TEST_F(VideoViewTest, LoopsUntilToldNotTo) {
    view.setAutoPlay(true);
    view.setLooping(true);
    view.setSource(redThenBlue());
    ASSERT_TRUE(awaitColour(blue));
    // Red after blue shows that the clip has started over. Wrapping round sends no "completed";
    // that comes only once looping is switched off and the running pass ends.
    ASSERT_TRUE(awaitColour(red));
    EXPECT_THAT(notices, ElementsAre("ready", "frame"));

    view.setLooping(false);
    EXPECT_TRUE(awaitNotice("completed"));
}

TEST_F(VideoViewTest, SeveralPlayAtOnceAndBlend) {
    view.setSource(folder.write("clip.final", videoBytes({.colour = blue, .sound = true})));
    view.play();
    auto above = std::make_unique<VideoView>(context, &surface);
    above->setSize(20, 20);
    above->setOpacity(0.5);
    above->setSource(folder.write("clip.txt", videoBytes({.colour = red})));
    awaitDecoders(stage);
    // Half of red over blue gives 0x80 in each of the two channels. The file names end in "final"
    // and "txt", so the ending must not decide whether a clip plays.
    EXPECT_TRUE(nearColour(shownAt(10, 10), 0x800080));

    // The upper view is deleted by its own signal. Its notices are not recorded, so the
    // "completed" awaited below is that of the lower view, which has to play on undisturbed.
    const auto destroyer = above->completed.connect([&] { above.reset(); });
    above->play();
    EXPECT_TRUE(pumpUntil([&] { return !above && notices.contains("completed"); }));
}

TEST_F(VideoViewTest, SoundAlonePlaysOverBlack) {
    view.setSource(madeByFfmpeg("tone.wav", "-i sine=d=0.2"));
    view.play();
    ASSERT_TRUE(awaitNotice("completed"));
    // A file without pictures still sends "frame", so whoever waits for that notice is not left
    // hanging.
    EXPECT_THAT(notices, ElementsAre("ready", "frame", "completed"));
}

TEST_F(VideoViewTest, ABadFileOrADisguisedPlaylistFailsAndReachesNothingElse) {
    // The server only listens. A playlist that was followed would leave a connection pending here,
    // which is checked after each source.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray address =
        "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/a.ts\n";
    // A clip that can be played, so the joined list cannot fail merely because the file it names
    // is missing.
    folder.write("other.mp4", videoBytes());

    for (const QString& source : {
             folder.path("missing"),
             QString::fromUtf8(address).trimmed(),
             folder.write("empty.mp4", {}),
             folder.write("cut.mp4", videoBytes().left(300)),
             folder.write("list.mp4", "#EXTM3U\n" + address),
             folder.write("stream.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" +
                                             address + "#EXT-X-ENDLIST\n"),
             folder.write("joined.mp4", "ffconcat version 1.0\nfile other.mp4\n"),
             folder.write("huge.mp4", "YUV4MPEG2 W16000 H16000 F25:1 C420\nFRAME\nabc"),
         }) {
        SCOPED_TRACE(source.toStdString());
        notices.clear();
        view.setSource(source);
        // Called before loading has ended, so the failure also has to cancel the wish to play.
        view.play();
        awaitDecoders(stage);
        // Some files may be found bad only after "ready", but none may get as far as a frame.
        EXPECT_THAT(notices, testing::AnyOf(ElementsAre("failed"), ElementsAre("ready", "failed")));
        EXPECT_FALSE(view.playing() || view.loading());
        EXPECT_TRUE(stderrLines.join('\n').contains(source));
        EXPECT_FALSE(server.hasPendingConnections());
    }
}

TEST_F(VideoViewTest, OnlyTheLatestSourceIsHeard) {
    const QString first = folder.write("first", videoBytes({.colour = red}));
    for (int round = 0; round < 10; ++round) {
        // Leaves work of the first clip under way. Anything it still reported after the list is
        // cleared would show up as an extra notice, and its picture would be red.
        view.setSource(first);
        QCoreApplication::processEvents();
    }
    notices.clear();
    view.setSource(folder.write("second", videoBytes({.colour = green})));
    awaitDecoders(stage);
    EXPECT_THAT(notices, ElementsAre("ready", "frame"));
    EXPECT_TRUE(nearColour(shownAt(5, 5), green));
}

} // namespace
} // namespace signage
