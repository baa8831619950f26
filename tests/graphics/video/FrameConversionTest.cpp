#include "graphics/video/FrameConversion.h"

#include "support/Pictures.h"

#include <QSysInfo>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace signage {
namespace {

/// Stands in for libmpv's conversion of a red frame into Qt's 32-bit words on a little-endian
/// machine. Into a format that fills the fourth byte it writes `alpha`, or leaves the byte as it
/// was where `alpha` is empty, as a converter that ignores the clip's alpha would.
FrameConversion::Render redFrame(std::optional<uchar> alpha) {
    return [alpha](uchar* pixels, QSize size, qsizetype stride, const char* format) {
        const bool filled = std::string_view(format) == "bgra";
        for (int y = 0; y < size.height(); ++y) {
            uchar* pixel = pixels + y * stride;
            for (int x = 0; x < size.width(); ++x, pixel += 4) {
                pixel[0] = 0;
                pixel[1] = 0;
                pixel[2] = 0xFF;
                if (filled && alpha)
                    pixel[3] = *alpha;
            }
        }
    };
}

// libswscale converts only the matrix, so only clips whose curve a screen has, and whose primaries
// are taken for the screen's, may take it; a curve that is not known here goes to zimg.
TEST(FrameConversionTest, OnlyAScreensCurveAndPrimariesTakeLibswscale) {
    struct Case {
        const char* primaries;
        const char* transfer;
        bool zimg;
    };
    const Case cases[] = {
        {"", "", false},
        {"auto", "auto", false},
        {"bt.709", "bt.1886", false},
        {"bt.709", "srgb", false},
        {"bt.601-525", "gamma2.2", false},
        {"bt.601-625", "gamma2.8", false},
        {"bt.709", "linear", true},
        {"bt.709", "pq", true},
        {"bt.709", "hlg", true},
        {"bt.709", "s-log2", true},
        {"bt.709", "st428", true},
        {"bt.709", "gamma1.8", true},
        {"bt.709", "a-curve-of-later-releases", true},
        {"bt.2020", "bt.1886", true},
        {"dci-p3", "auto", true},
    };
    for (const auto& [primaries, transfer, zimg] : cases) {
        SCOPED_TRACE(std::string(primaries) + " " + transfer);
        EXPECT_EQ(FrameConversion(ReportedFormat{"yuv420p", primaries, transfer}).takesZimg(),
                  zimg);
    }
}

// A clip's alpha is blended only where the converter has been seen to write it; one that leaves the
// byte as it was shows the clip's colours opaque, and only clips of that kind stop being drawn
// straight into a window with alpha. The source formats are made up, so that no other test has
// judged them before.
TEST(FrameConversionTest, AClipsAlphaIsBlendedOnlyWhereTheConverterWritesIt) {
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        GTEST_SKIP() << "the stand-in converter writes little-endian words";
    struct Case {
        const char* source;
        std::optional<uchar> alpha;
        QRgb shown;
        bool drawnStraight;
    };
    const Case cases[] = {
        {"untouched-alpha", std::nullopt, 0xFF0000, false},
        // Wholly transparent, which a converter that writes nothing would leave too over zeros.
        {"transparent", 0x00, 0x000000, true},
        {"half", 0x80, 0x800000, true},
    };
    const QSize size(64, 4);
    for (const auto& [source, alpha, shown, drawnStraight] : cases) {
        SCOPED_TRACE(source);
        const FrameConversion conversion(ReportedFormat{source, "bt.709", "bt.1886", true});
        // Converted twice: once as the verdict is reached, and once by the verdict.
        for (int turn = 0; turn < 2; ++turn) {
            QImage window(size, QImage::Format_ARGB32);
            window.fill(0x12345678);
            conversion.convert(redFrame(alpha), window.bits(), size, window.bytesPerLine(),
                               window.format(), FourthByte::Opaque);
            const QRgb pixel = window.pixel(3, 2);
            EXPECT_EQ(qAlpha(pixel), 255);
            EXPECT_TRUE(nearColour(pixel & 0xFFFFFF, shown, 1)) << std::hex << pixel;
        }
        EXPECT_EQ(conversion.drawsInto(QImage::Format_ARGB32, size.width()), drawnStraight);
        EXPECT_TRUE(conversion.drawsInto(QImage::Format_RGB32, size.width()));
    }
}

} // namespace
} // namespace signage
