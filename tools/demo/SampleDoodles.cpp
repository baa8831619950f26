#include "demo/SampleArt.h"
#include "demo/SampleContent.h"

#include <QPainter>

namespace signage::standin {

namespace {

Media townNews() {
    const QRect screen({}, demoSize);
    const QByteArray band =
        picture({1, 1}, [](QPainter& painter) { painter.fillRect(0, 0, 1, 1, QColor(0xffd166)); });
    Media media = doodle(
        20,
        {{.type = "image",
          .box = screen,
          .file = {"news-ground.png", landscape(night, "Town news", "Straight from an RSS feed")}},
         {.type = "image", .box = {0, 600, screen.width(), 80}, .file = {"news-band.png", band}},
         {.type = "CustomFeed",
          .box = {0, 612, screen.width(), 64},
          .fields = {{"feedID", 1},
                     {"value", newsFeedPath},
                     {"scrolling", 1},
                     {"scrollSpeed", 9},
                     {"fontSize", 44},
                     {"bold", 1},
                     {"fontColor", 0x050a24}}}},
        12);
    media.file.name = "town-news.png";
    return media;
}

} // namespace

std::vector<Media> sampleDoodles() {
    return {townNews()};
}

} // namespace signage::standin
