/*
 * Decodes a red clip on a second thread and has its frame drawn into plain memory in one pixel
 * format after another. The test first waits until a frame has been announced and taken, since
 * there is nothing to draw before that. It then checks each format for acceptance, colour and the
 * fourth byte, and finally stops the decoder and joins the thread.
 */
#include "graphics/VideoDecoder.h"

#include "support/Pictures.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <clocale>
#include <cstring>
#include <thread>

namespace signage {
namespace {

using namespace std::chrono_literals;

/// The same pixels read with the fourth byte as alpha.
QImage withAlphaRead(QImage pixels) {
    // Only the label of the format changes; the bytes stay as they were drawn, so the fourth one
    // can be read with qAlpha. Formats that have alpha already are returned as they are.
    if (pixels.format() == QImage::Format_RGB32)
        pixels.reinterpretAsFormat(QImage::Format_ARGB32);
    else if (pixels.format() == QImage::Format_RGBX8888)
        pixels.reinterpretAsFormat(QImage::Format_RGBA8888);
    return pixels;
}

// A window's pixels are drawn into straight only where the conversion writes their layout exactly,
// and fills the fourth byte wherever it is read: always where the format has alpha, since a
// compositor reads it.
TEST(VideoDecoderTest, DrawsEachFormatThatItAcceptsInItsColoursWithAlphaWhereItIsRead) {
    // The locale belongs to the whole process, so it is set before the second thread starts.
    std::setlocale(LC_NUMERIC, "C");
    const TempFolder folder;
    constexpr QRgb red = 0xFF0000;
    const QSize size(64, 32);
    // Atomic because the callback may set it on another thread while the loop below reads it.
    std::atomic<bool> announced = false;
    VideoDecoder decoder(folder.write("red.mp4", videoBytes({.colour = red, .size = size})),
                         {.size = size}, [&] { announced = true; });
    std::thread running([&] { decoder.run(); });
    const auto started = std::chrono::steady_clock::now();
    bool pictured = false;
    while (!pictured && std::chrono::steady_clock::now() - started < 20s) {
        std::this_thread::sleep_for(1ms);
        // The flag is cleared before the news is taken, so an announcement that arrives in between
        // is seen on the next turn. News can come without a frame, and then the wait goes on.
        pictured = announced.exchange(false) && !decoder.takeNews().frame.isNull();
    }
    ASSERT_TRUE(pictured);

    struct Case {
        QImage::Format format;
        bool accepted;
    };
    constexpr Case cases[] = {
        {QImage::Format_RGB32, true},
        {QImage::Format_ARGB32, true},
        {QImage::Format_ARGB32_Premultiplied, true},
        {QImage::Format_RGBX8888, true},
        {QImage::Format_RGBA8888, true},
        {QImage::Format_RGBA8888_Premultiplied, true},
        {QImage::Format_RGB16, false},
        {QImage::Format_RGB888, false},
        {QImage::Format_BGR30, false},
        {QImage::Format_RGBA64, false},
    };
    for (const auto& [format, accepted] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(VideoDecoder::drawsInto(format), accepted);
        if (!accepted)
            continue;
        for (const auto alpha : {VideoDecoder::Alpha::Undefined, VideoDecoder::Alpha::Opaque}) {
            QImage pixels(size, format);
            // Every byte starts as 0x40, so one that the drawing leaves alone shows up as alpha 64
            // instead of 255, or as a colour that is not red.
            std::memset(pixels.bits(), 0x40, std::size_t(pixels.sizeInBytes()));
            ASSERT_TRUE(decoder.draw(pixels.bits(), size, pixels.bytesPerLine(), format, alpha));
            // With Undefined, the fourth byte of a format without alpha may hold anything and is
            // not checked.
            const bool alphaRead = alpha == VideoDecoder::Alpha::Opaque || pixels.hasAlphaChannel();
            const QImage read = withAlphaRead(pixels);
            int transparent = 0;
            int wrong = 0;
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    transparent += alphaRead && qAlpha(read.pixel(x, y)) != 255;
                    // The mask removes alpha, since the expected red is written without it.
                    wrong += !nearColour(pixels.pixel(x, y) & 0xFFFFFF, red);
                }
            }
            EXPECT_EQ(transparent, 0);
            EXPECT_EQ(wrong, 0) << std::hex << pixels.pixel(0, 0);
        }
    }
    // The join waits for run() to return, so the decoder has to be told to finish first.
    decoder.finish();
    running.join();
}

} // namespace
} // namespace signage
