#include "graphics/video/VideoDecoder.h"

#include "graphics/video/FrameConversion.h"
#include "support/Pictures.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace signage {
namespace {

using namespace std::chrono_literals;

/// The same pixels read with the fourth byte as alpha.
QImage withAlphaRead(QImage pixels) {
    if (pixels.format() == QImage::Format_RGB32)
        pixels.reinterpretAsFormat(QImage::Format_ARGB32);
    else if (pixels.format() == QImage::Format_RGBX8888)
        pixels.reinterpretAsFormat(QImage::Format_RGBA8888);
    return pixels;
}

/// A decoder with its first picture in hand, converting at the clip's own size.
class Decoding {
public:
    Decoding(const TempFolder& folder, QSize size)
        : decoder(folder.write(QString("red%1.mp4").arg(size.width()),
                               videoBytes({.colour = red, .size = size})),
                  {.size = size}, [&] { announced = true; }),
          running([&] { decoder.run(); }) {
        const auto started = std::chrono::steady_clock::now();
        while (!pictured && std::chrono::steady_clock::now() - started < 20s) {
            std::this_thread::sleep_for(1ms);
            pictured = announced.exchange(false) && !decoder.takeNews().frame.isNull();
        }
    }

    ~Decoding() {
        decoder.finish();
        running.join();
    }

    static constexpr QRgb red = 0xFF0000;
    std::atomic<bool> announced = false;
    bool pictured = false;
    VideoDecoder decoder;
    std::thread running;
};

// A window's pixels are drawn into straight only where the conversion writes their layout exactly,
// and fills the fourth byte wherever it is read: always where the format has alpha, since a
// compositor reads it.
TEST(VideoDecoderTest, DrawsEachFormatThatItAcceptsInItsColoursWithAlphaWhereItIsRead) {
    std::setlocale(LC_NUMERIC, "C");
    const TempFolder folder;
    const QSize size(64, 32);
    Decoding decoding(folder, size);
    ASSERT_TRUE(decoding.pictured);
    VideoDecoder& decoder = decoding.decoder;
    constexpr QRgb red = Decoding::red;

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
        EXPECT_EQ(decoder.drawsInto(format, size.width()), accepted);
        if (!accepted)
            continue;
        for (const auto alpha : {FourthByte::Undefined, FourthByte::Opaque}) {
            QImage pixels(size, format);
            std::memset(pixels.bits(), 0x40, std::size_t(pixels.sizeInBytes()));
            ASSERT_TRUE(decoder.draw(pixels.bits(), size, pixels.bytesPerLine(), format, alpha));
            const bool alphaRead = alpha == FourthByte::Opaque || pixels.hasAlphaChannel();
            const QImage read = withAlphaRead(pixels);
            int transparent = 0;
            int wrong = 0;
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    transparent += alphaRead && qAlpha(read.pixel(x, y)) != 255;
                    wrong += !nearColour(pixels.pixel(x, y) & 0xFFFFFF, red);
                }
            }
            EXPECT_EQ(transparent, 0);
            EXPECT_EQ(wrong, 0) << std::hex << pixels.pixel(0, 0);
        }
    }
}

// The view draws a frame of its own at each repaint that cannot be drawn in place. It lets go of
// the one before, which is then drawn into again rather than made afresh; while held, a frame is
// never written over. The start of Qt's cache key tells images apart, as memory freed and taken
// again may lie at the same address.
TEST(VideoDecoderTest, DrawsIntoAFrameAgainOnlyOnceItIsLetGo) {
    std::setlocale(LC_NUMERIC, "C");
    const TempFolder folder;
    const QSize size(200, 50);
    Decoding decoding(folder, size);
    ASSERT_TRUE(decoding.pictured);
    VideoDecoder& decoder = decoding.decoder;
    const auto identity = [](const QImage& image) { return image.cacheKey() >> 32; };

    QImage first = decoder.drawn(size);
    const QImage second = decoder.drawn(size);
    ASSERT_FALSE(first.isNull() || second.isNull());
    EXPECT_NE(identity(second), identity(first));
    EXPECT_NE(second.constBits(), first.constBits());

    const auto firstIdentity = identity(first);
    const uchar* firstMemory = first.constBits();
    first = {};
    QImage third = decoder.drawn(size);
    EXPECT_EQ(identity(third), firstIdentity);
    EXPECT_EQ(third.constBits(), firstMemory);
    EXPECT_TRUE(nearColour(third.pixel(10, 10) & 0xFFFFFF, Decoding::red));
    EXPECT_EQ(qAlpha(withAlphaRead(third).pixel(10, 10)), 255);

    // Drawing in place, the view needs no frame of its own, and those that it let go of go too.
    const auto thirdIdentity = identity(third);
    third = {};
    // Room up to the next multiple of 64 pixels in each row.
    QImage window(256, size.height(), QImage::Format_RGB32);
    ASSERT_TRUE(decoder.draw(window.bits(), size, window.bytesPerLine(), window.format(),
                             FourthByte::Undefined));
    EXPECT_NE(identity(decoder.drawn(size)), thirdIdentity);
    EXPECT_EQ(decoder.drawn({100, 50}).size(), QSize(100, 50));
}

// A window's rows end where the next begin, and its last row where its memory ends, which is
// aligned as libmpv needs to convert straight into it. Some releases of the conversion write whole
// blocks of pixels past the end of a row of other widths, which only the decoder's own frames leave
// room for: up to the next multiple of 64 pixels, and never further, whatever the width.
TEST(VideoDecoderTest, WritesNothingPastTheEndOfRowsThatItAccepts) {
    std::setlocale(LC_NUMERIC, "C");
    const TempFolder folder;
    constexpr qsizetype guard = 4096;
    for (const int width : {64, 200, 1000, 1024}) {
        SCOPED_TRACE(width);
        const QSize size(width, 50);
        Decoding decoding(folder, size);
        ASSERT_TRUE(decoding.pictured);
        const qsizetype stride = qsizetype(width) * 4;
        const auto bytes = std::size_t(stride * size.height() + guard);
        const std::unique_ptr<uchar, decltype(&std::free)> pixels(
            static_cast<uchar*>(std::aligned_alloc(64, (bytes + 63) / 64 * 64)), &std::free);
        std::memset(pixels.get(), 0x5A, bytes);
        ASSERT_TRUE(decoding.decoder.draw(pixels.get(), size, stride, QImage::Format_RGB32,
                                          FourthByte::Opaque));
        const uchar* end = pixels.get() + bytes;
        const auto untouched = [](uchar byte) { return byte == 0x5A; };
        const bool overrun = !std::all_of(end - guard, end, untouched);
        EXPECT_TRUE(!overrun || !decoding.decoder.drawsInto(QImage::Format_RGB32, width));
        const qsizetype roomInRow = qsizetype((width + 63) / 64 * 64) * 4;
        const uchar* reach = pixels.get() + stride * (size.height() - 1) + roomInRow;
        EXPECT_TRUE(std::all_of(reach, end, untouched));

        const QImage frame = decoding.decoder.drawn(size);
        ASSERT_FALSE(frame.isNull());
        EXPECT_TRUE(
            nearColour(frame.pixel(width - 1, size.height() - 1) & 0xFFFFFF, Decoding::red));
    }
}

} // namespace
} // namespace signage
