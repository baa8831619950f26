/*
 * Loads picture files into an ImageView on a stage and checks the rendered pixels and the notices
 * it sends. Decoding runs beside the event loop, so a test sets a source, waits for the decoders
 * and only then looks. The cases cover replaced sources, unusable files, sampling, a change of
 * scale and destruction in the middle of a load.
 */
#include "graphics/ImageView.h"

#include "StageFixture.h"

#include <QUrl>

#include <sys/stat.h>

namespace signage {
namespace {

using testing::ElementsAre;

struct ImageViewTest : StageFixture {
    ImageViewTest() { view.setSize(100, 50); }

    // Returns once decoding is over, so the notices and pixels of this source can be checked right
    // away.
    void load(const QString& source) {
        view.setSource(source);
        awaitDecoders(stage);
    }

    ImageView view{context, &surface};
    QStringList notices;
    // The subscriptions are declared after the view and the list they write to, so they are
    // destroyed before both.
    Subscription onReady = view.ready.connect([this] { notices.append("ready"); });
    Subscription onFailed = view.failed.connect([this] { notices.append("failed"); });
};

TEST_F(ImageViewTest, DecodesByContentAndStretchesToTheView) {
    const QByteArray redGif =
        QByteArray::fromHex("474946383961 0100 0100 800000 ff0000 000000 2c 00000000 01000100 00"
                            "02 02 4401 00 3b");
    const QByteArray files[] = {imageBytes(red), imageBytes(red, {900, 30}, "jpeg"),
                                imageBytes(red, {300, 300}, "webp"), redGif};
    // All four contents get the same misleading ending, so the format has to be found from the
    // bytes. Clearing the view first makes sure that the red seen afterwards belongs to the new
    // file; the empty source itself sends no notice.
    for (const QByteArray& content : files) {
        load({});
        EXPECT_TRUE(inkBounds().isEmpty());
        load(QUrl::fromLocalFile(folder.write("a clip.bmp", content)).toString());
        EXPECT_EQ(inkBounds(), QRect(0, 0, 100, 50));
        EXPECT_TRUE(nearColour(shownAt(99, 49), red));
    }
    EXPECT_THAT(notices, ElementsAre("ready", "ready", "ready", "ready"));
}

TEST_F(ImageViewTest, KeepsItsPictureUntilTheLatestSourceIsReady) {
    load(folder.write("red", imageBytes(red)));
    view.setSource(folder.write("green", imageBytes(green)));
    // Lets the green file get under way before blue replaces it. Until blue is ready an earlier
    // picture has to stay, so the view must not turn black.
    QCoreApplication::processEvents();
    view.setSource(folder.write("blue", imageBytes(blue)));
    EXPECT_TRUE(view.loading());
    EXPECT_NE(shownAt(5, 5), black);

    notices.clear();
    awaitDecoders(stage);
    EXPECT_EQ(shownAt(5, 5), blue);
    EXPECT_FALSE(view.loading());
    // Setting the source that is already shown loads nothing, so the one "ready" in the list is
    // that of blue.
    load(view.source());
    EXPECT_THAT(notices, ElementsAre("ready"));
}

TEST_F(ImageViewTest, ABadFileIsReportedAndShowsBlack) {
    QByteArray huge = imageBytes(red, {4, 4}, "bmp");
    // Bytes 18 to 25 of a BMP hold its width and height, here 15000 each in little-endian order.
    // In the JPEG the size lies five bytes after the start of the frame marker and becomes 65280
    // each way. Both files still carry the data of 4 x 4 pixels.
    huge.replace(18, 8, QByteArray::fromHex("983a0000 983a0000"));
    QByteArray hugeJpeg = imageBytes(red, {4, 4}, "jpeg");
    hugeJpeg.replace(hugeJpeg.indexOf("\xFF\xC0") + 5, 4, QByteArray::fromHex("ff00 ff00"));
    // Opening a pipe that has no writer would block the reader for good.
    ASSERT_EQ(mkfifo(qPrintable(folder.path("pipe")), 0600), 0);
    const QString good = folder.write("good", imageBytes(red));

    for (const QString& source :
         {folder.path("missing"), folder.path("pipe"), folder.write("empty.png", {}),
          folder.write("text.png", "<html>"), folder.write("cut.png", imageBytes(red).left(40)),
          folder.write("huge.bmp", huge), folder.write("huge.jpg", hugeJpeg)}) {
        SCOPED_TRACE(source.toStdString());
        // A good picture comes first, so the black below must be the result of the failure.
        // Sampling over white tells a black picture from none at all, which would give white.
        load(good);
        notices.clear();
        load(source);
        EXPECT_THAT(notices, ElementsAre("failed"));
        EXPECT_EQ(view.pixelAt({5, 5}, white), black);
        EXPECT_TRUE(stderrLines.join('\n').contains(source));
    }

    load(good);
    load(ImageView::blackImage);
    EXPECT_EQ(notices.last(), "ready");
    EXPECT_EQ(view.pixelAt({5, 5}, white), black);
}

TEST_F(ImageViewTest, SamplesPixelsOverABackground) {
    EXPECT_EQ(view.pixelAt({1, 1}, white), white);

    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, 0xFF0000FF);
    // Red with alpha 0x80 over white keeps 255 in red and leaves 255 - 128 = 127, or 7F, in green
    // and blue. The two pixels are stretched over 100, so x = 1 samples the first and x = 99 the
    // second. x = 100 is outside and gives the background.
    picture.setPixel(1, 0, 0x80FF0000);
    picture.save(folder.path("two.png"));
    view.setVisible(false);
    load(folder.path("two.png"));
    EXPECT_EQ(view.pixelAt({1, 1}, white), blue);
    EXPECT_EQ(view.pixelAt({99, 49}, white), 0xFF7F7Fu);
    EXPECT_EQ(view.pixelAt({100, 1}, green), green);
}

TEST_F(ImageViewTest, IsDecodedAgainAtTheSizeItGrowsTo) {
    QImage stripes(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y) {
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, x % 2 ? white : black);
    }
    stripes.save(folder.path("stripes.png"));
    load(folder.path("stripes.png"));
    // At half size each pixel covers one black and one white column and turns grey. Stretched by
    // two, the view has a pixel for each of the 200 columns: even ones are black, odd ones white.
    // The second decoding must not announce "ready" again.
    EXPECT_TRUE(nearColour(shownAt(11, 5), 0x808080));

    surface.setStretch(2, 2);
    awaitDecoders(stage);
    EXPECT_EQ(shownAt(10, 5), black);
    EXPECT_EQ(shownAt(11, 5), white);
    EXPECT_THAT(notices, ElementsAre("ready"));
}

TEST_F(ImageViewTest, MayBeDestroyedWhileLoadingOrByItsListener) {
    const QString file = folder.write("red", imageBytes(red));
    auto early = std::make_unique<ImageView>(context, &surface);
    auto late = std::make_unique<ImageView>(context, &surface);
    // The listener deletes the view while that view is still sending the signal. That late is null
    // at the end proves the listener ran.
    const auto destroyer = late->ready.connect([&] { late.reset(); });
    early->setSource(file);
    late->setSource(file);
    QCoreApplication::processEvents();
    early.reset();
    awaitDecoders(stage);
    EXPECT_EQ(late, nullptr);
}

} // namespace
} // namespace signage
