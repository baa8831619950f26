/*
 * Paints the artwork of a demo in code: a backdrop, event cards, icons, parts of an ice cream, a
 * price badge and a looping video of boats at sea. The still pictures are each a painting function
 * handed to picture(), while the video is painted frame by frame and passed to videoFile() as raw
 * pixels. Small helpers supply the paths, glows and text, and nothing is kept between calls.
 * Within a picture the order of painting matters, as later shapes cover, clip to or erase earlier
 * ones.
 */
#include "demo/DoodleArt.h"

#include "demo/SampleArt.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace signage::standin {

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

// The colour literals here have no alpha byte, and QColor made from a QRgb alone is opaque, so
// translucent colours have to be made this way. Alpha runs from 0 to 255.
QColor faint(QRgb colour, int alpha) {
    return {qRed(colour), qGreen(colour), qBlue(colour), alpha};
}

// Fades to the same colour at alpha 0, and beyond the radius that last stop carries on. A glow can
// therefore fill a whole scene without showing an edge. An alpha of 220 has dropped to 73 halfway
// out.
QRadialGradient glow(QPointF centre, double radius, QRgb colour, int alpha) {
    QRadialGradient gradient(centre, radius);
    gradient.setStops(
        {{0, faint(colour, alpha)}, {0.5, faint(colour, alpha / 3)}, {1, faint(colour, 0)}});
    return gradient;
}

QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The outline need not return to its first corner, as filling closes it.
QPainterPath polygon(const QPolygonF& corners) {
    QPainterPath path;
    path.addPolygon(corners);
    return path;
}

// `side` gives only the horizontal alignment, as the text is always centred vertically. The font
// and pen stay set on the painter afterwards.
void write(QPainter& painter, const QRect& box, Qt::Alignment side, const QString& text, int size,
           QFont::Weight weight, QRgb colour) {
    QFont font("Liberation Sans");
    font.setPixelSize(size);
    font.setWeight(weight);
    painter.setFont(font);
    painter.setPen(QColor(colour));
    painter.drawText(box, int(side | Qt::AlignVCenter), text);
}

/// `keel` is the middle of its waterline; the mast is 100 high at a scale of 1.
void paintBoat(QPainter& painter, QPointF keel, double scale, double roll, QRgb jibColour) {
    painter.save();
    // Moving the origin to the keel first makes the boat grow and roll about its waterline. `roll`
    // is in degrees.
    painter.translate(keel);
    painter.scale(scale, scale);
    painter.rotate(roll);
    QPainterPath mainsail({-2, -104});
    mainsail.quadTo({-30, -62}, {-42, -17});
    mainsail.lineTo(-2, -15);
    painter.fillPath(mainsail, QColor(0xfff6e8));
    QPainterPath jib({2, -96});
    jib.cubicTo({32, -76}, {50, -46}, {42, -15});
    jib.quadTo({20, -22}, {3, -15});
    painter.fillPath(jib, QColor(jibColour));
    // Its foot, at -8, lies just below the deck at about -11, so the hull painted next covers the
    // joint.
    painter.fillRect(QRectF(-1, -108, 2, 100), QColor(navy));
    painter.fillPath(polygon({{{-46, -10}, {52, -12}, {34, 8}, {-38, 8}}}), QColor(navy));
    painter.restore();
}

/// The scene is 600 by 340. Every movement in it repeats when `phase` has made a full turn.
void paintSea(QPainter& painter, double phase) {
    constexpr double horizon = 208;
    const QPointF sun(400, 168);
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setStops({{0, QColor(0x4a2c85)}, {0.55, QColor(0xe8608a)}, {1, QColor(0xffc178)}});
    painter.fillRect(0, 0, 600, 340, sky);
    painter.fillRect(0, 0, 600, 340, glow(sun, 220, 0xffe2a0, 220));
    // The disc reaches down to 222, below the horizon at 208. The waters painted later hide that
    // part, so the sun seems to be setting.
    painter.fillPath(circle(sun, 54), QColor(0xfff3cf));

    QPainterPath headland({0, 150});
    headland.cubicTo({60, 140}, {90, 186}, {150, 190});
    headland.quadTo({210, 196}, {250, horizon + 8});
    // Ends 8 below the horizon, so that no sky shows between land and sea where the first wave
    // dips.
    headland.lineTo(0, horizon + 8);
    painter.fillPath(headland, QColor(0x9b4a86));

    painter.setPen(QPen(QColor(0x3a2168), 1.8, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF gull : {QPointF(478, 58), QPointF(514, 80), QPointF(536, 46)}) {
        // A whole multiple of the phase, so the wings are back where they began after a full turn.
        // The position only shifts the beat, which keeps the gulls out of step.
        const double flap = 3.5 * std::sin(4 * phase + gull.x());
        QPainterPath wings(gull + QPointF(-10, flap - 2));
        wings.quadTo(gull + QPointF(-4, -6), gull);
        wings.quadTo(gull + QPointF(4, -6), gull + QPointF(10, flap - 2));
        painter.drawPath(wings);
    }

    constexpr QRgb waters[] = {0xd8739a, 0xa4569b, 0x71439a, 0x483588, 0x2a276b, 0x191c4d};
    for (int row = 0; row < std::ssize(waters); ++row) {
        // Rows come nearer as they go down, with wider spacing and higher, longer waves. Row 0
        // lies at 208 and moves by 0.8; row 5 lies at 208 + 5 * 22 = 318 and moves by 8.3, still
        // above the bottom edge at 340.
        const auto level = [&](double x) {
            return horizon + row * (11 + 2.2 * row) +
                   (0.8 + 1.5 * row) * std::sin(x / (14 + 7 * row) + phase + 2.4 * row);
        };
        const auto sail = [&](double x, double scale, QRgb jib) {
            paintBoat(painter, {x, level(x) - 1}, scale, 4 * std::cos(phase + x), jib);
        };
        // A boat is painted before the wave of its own row, which then covers the hull below the
        // water. The nearer the row, the larger the boat.
        if (row == 1)
            sail(520, 0.45, 0xfff6e8);
        else if (row == 2)
            sail(372, 0.8, 0x2ec4b6);
        else if (row == 4)
            sail(190, 1.75, amber);
        // Runs from the bottom left along the surface to the bottom right, so the fill reaches
        // down to the edge of the scene.
        QPainterPath wave({0, 340});
        for (int x = 0; x <= 600; x += 4)
            wave.lineTo(x, level(x));
        wave.lineTo(600, 340);
        painter.fillPath(wave, QColor(waters[row]));
    }
}

} // namespace

QByteArray boardBackdrop(const QRect& window, const QRect& tickerLabel) {
    return picture(demoSize, [&](QPainter& painter) {
        const QRect screen({}, demoSize);
        painter.fillRect(screen, QColor(navy));
        painter.fillRect(screen, glow(window.center(), 760, 0x8a3a9c, 170));
        painter.fillRect(screen, glow({60, 620}, 620, 0x12708f, 120));
        painter.fillRect(0, tickerLabel.y(), screen.width(), tickerLabel.height(),
                         faint(0x040818, 215));
        painter.fillRect(tickerLabel, QColor(amber));
        write(painter, tickerLabel, Qt::AlignHCenter, "NEWS", 26, QFont::Bold, navy);

        constexpr double corner = 20;
        // Twelve faint layers build a soft shadow: all of them overlap close to the window and
        // only the widest reaches its rim. Moved down by 8, it extends 32 below the window but
        // only 16 above.
        for (int spread = 2; spread <= 24; spread += 2) {
            painter.fillPath(
                rounded(window.adjusted(-spread, 8 - spread, spread, 8 + spread), corner + spread),
                faint(0, 7));
        }
        // Erases to transparency whatever the brush colour, including the shadow layers inside the
        // window. It has to come last, since anything painted in this mode would erase as well.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(rounded(window, corner), Qt::black);
    });
}

QByteArray eventCard(QSize size, QRgb accent, const QString& day, const QString& time,
                     const QString& title, const QString& place) {
    return picture(size, [&](QPainter& painter) {
        // The half pixel puts the middle of the one-pixel border on pixel centres, so it stays
        // sharp and within the picture.
        const QPainterPath card = rounded(QRectF({}, size).adjusted(0.5, 0.5, -0.5, -0.5), 16);
        painter.fillPath(card, faint(0xffffff, 20));
        painter.strokePath(card, QPen(faint(0xffffff, 36), 1));
        const int middle = size.height() / 2;
        const QRect tile(16, 16, size.height() - 24, size.height() - 32);
        painter.fillPath(rounded(tile, 10), QColor(accent));
        // QRect::right() is the last column inside the tile, so 17 columns stay free. On a card 96
        // high the tile ends at column 87 and the text starts at 105.
        const int textLeft = tile.right() + 18;
        write(painter, {tile.x(), middle - 26, tile.width(), 22}, Qt::AlignHCenter, day, 16,
              QFont::Bold, navy);
        write(painter, {tile.x(), middle - 6, tile.width(), 32}, Qt::AlignHCenter, time, 25,
              QFont::Bold, navy);
        // The box reaches beyond the card, so a long title is cut at the picture's edge instead of
        // wrapping early.
        write(painter, {textLeft, middle - 30, size.width(), 32}, Qt::AlignLeft, title, 26,
              QFont::Bold, 0xffffff);
        write(painter, {textLeft, middle + 4, size.width(), 24}, Qt::AlignLeft, place, 19,
              QFont::Normal, 0xb9c2e6);
    });
}

QByteArray sailingVideo(QSize size) {
    constexpr int frames = 120;
    QByteArray pixels;
    // Four bytes a pixel leave no padding at the end of a row, so the frames can be joined as they
    // are. At 600 by 340 a frame takes 816,000 bytes, and all 120 about 98 MB.
    QImage frame(size, QImage::Format_RGBX8888);
    for (int index = 0; index < frames; ++index) {
        // A new painter for each frame starts without a transform; on a shared one the scaling
        // would multiply. The frame needs no clearing, as the opaque sky covers all of it.
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size.width() / 600.0, size.height() / 340.0);
        // The last frame stops one step short of a full turn, which would equal the first frame,
        // so the four-second loop closes without a stutter.
        paintSea(painter, fullTurn * index / frames);
        pixels.append(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
    }
    // Raw pixels carry no header, so the size, pixel format and rate given here must match the
    // frames.
    return videoFile(
        pixels, QString("-f rawvideo -pix_fmt rgb0 -s %1x%2 -r 30 -i - -pix_fmt yuv444p -crf 12")
                    .arg(size.width())
                    .arg(size.height())
                    .split(' '));
}

QByteArray sunIcon(int side) {
    return picture({side, side}, [&](QPainter& painter) {
        painter.translate(side / 2.0, side / 2.0);
        painter.fillPath(circle({}, side * 0.22), QColor(amber));
        painter.setPen(QPen(QColor(amber), side * 0.07, Qt::SolidLine, Qt::RoundCap));
        for (int ray = 0; ray < 8; ++ray) {
            painter.drawLine(QLineF(side * 0.34, 0, side * 0.44, 0));
            // The turns add up, so each ray is drawn with the same coordinates. Eight turns of 45
            // degrees make the full circle.
            painter.rotate(45);
        }
    });
}

QByteArray sunburst(int side) {
    return picture({side, side}, [&](QPainter& painter) {
        constexpr int rays = 14;
        const double radius = side / 2.0;
        // Half the angle of a ray, which fills half of its share of the circle: with 14 rays,
        // about 12.9 of 25.7 degrees, leaving gaps as wide as the rays.
        const double halfWidth = radius * std::tan(fullTurn / rays / 4);
        painter.translate(radius, radius);
        painter.fillPath(circle({}, radius), glow({}, radius, 0xffe9a8, 235));
        for (int ray = 0; ray < rays; ++ray) {
            painter.fillPath(polygon({{{0, 0}, {radius, -halfWidth}, {radius, halfWidth}}}),
                             glow({}, radius, 0xffffff, 210));
            painter.rotate(360.0 / rays);
        }
    });
}

QByteArray waffleCone(QSize size) {
    return picture(size, [&](QPainter& painter) {
        const double width = size.width();
        const double height = size.height();
        QPainterPath cone({0, 0});
        cone.lineTo(width / 2 - 12, height - 12);
        // The control point lies below the picture, but the curve itself turns at height - 1, so
        // the rounded tip is not cut off.
        cone.quadTo({width / 2, height + 10}, {width / 2 + 12, height - 12});
        cone.lineTo(width, 0);
        QLinearGradient wafer(0, 0, width, 0);
        wafer.setStops({{0.2, QColor(0xf7c678)}, {0.9, QColor(0xd08a3c)}});
        painter.fillPath(cone, wafer);
        // Paints only where the cone already is, so the lattice can run across the whole picture
        // without spilling over.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.setPen(QPen(faint(0x9c5a1c, 130), 4));
        for (double y = -width; y < height; y += 38) {
            painter.drawLine(QLineF(0, y, width, y + width));
            painter.drawLine(QLineF(width, y, 0, y + width));
        }
    });
}

QByteArray scoop(QSize size, QRgb flavour) {
    return picture(size, [&](QPainter& painter) {
        painter.scale(size.width() / 100.0, size.height() / 80.0);
        QPainterPath shape;
        // The frills overlap the ball and each other. The default odd-even rule would leave holes
        // there.
        shape.setFillRule(Qt::WindingFill);
        shape.addEllipse(QRectF(6, 1, 88, 76));
        for (int frill = -2; frill <= 2; ++frill)
            shape.addEllipse(QPointF(50 + 18 * frill, 67 - 2 * frill * frill), 13, 12);
        QRadialGradient cream({34, 22}, 75);
        cream.setStops({{0, QColor(flavour).lighter(118)},
                        {0.5, QColor(flavour)},
                        {1, QColor(flavour).darker(122)}});
        painter.fillPath(shape, cream);
        painter.setPen(QPen(faint(0xffffff, 170), 3.5, Qt::SolidLine, Qt::RoundCap));
        // Angles count in sixteenths of a degree, counter-clockwise from three o'clock. The shine
        // runs from 112 to 156 degrees, at the upper left, where the gradient is lightest.
        painter.drawArc(QRectF(16, 10, 68, 60), 112 * 16, 44 * 16);
    });
}

QByteArray priceBadge(int side, const QString& price) {
    return picture({side, side}, [&](QPainter& painter) {
        QPolygonF rosette;
        // The radius swings between 0.45 and 0.49 of the side, 16 times round, which gives the
        // scalloped edge.
        for (double angle = 0; angle < fullTurn; angle += 0.02) {
            rosette << QPointF(side, side) / 2 + QPointF(std::cos(angle), std::sin(angle)) * side *
                                                     (0.47 + 0.02 * std::cos(16 * angle));
        }
        painter.fillPath(polygon(rosette), QColor(navy));
        write(painter, {0, side / 5, side, side / 6}, Qt::AlignHCenter, "ONLY", side / 8,
              QFont::Bold, 0xffffff);
        // The box starts at a seventh of the side and runs to the bottom, which puts the price
        // below the middle and leaves room for the word above: with a side of 140, it is centred
        // at 80.
        write(painter, {0, side / 7, side, side * 6 / 7}, Qt::AlignHCenter, price, side * 2 / 5,
              QFont::Bold, amber);
    });
}

} // namespace signage::standin
