#include "content/ScreenConfiguration.h"

#include "graphics/Stage.h"
#include "platform/Diagnostics.h"
#include "platform/SqlConnection.h"
#include "screen/DisplayObjects.h"

#include <algorithm>

namespace signage {

namespace {

constexpr int longestSide = 32'767;
constexpr double largestArea = 8192.0 * 8192;

bool isUsable(QSizeF size) {
    const auto usable = [](double side) { return side >= 1 && side <= longestSide; };
    return usable(size.width()) && usable(size.height()) &&
           size.width() * size.height() <= largestArea;
}

int offsetOf(const SqlValue& value) {
    return std::clamp(value.toInt(), -longestSide, longestSide);
}

} // namespace

void applyDisplayGeometry(SqlConnection& connection, bool fullScreen,
                          DisplayObjects& displayObjects, Diagnostics& diagnostics) {
    const SqlRows rows = connection.query("SELECT * FROM displayInfo LIMIT 1");
    if (rows.empty())
        return;
    // A damaged or incomplete table may lack a column, whose setting then keeps its default, as it
    // does when the display info is read.
    const auto column = [&row = rows.front()](std::string_view name) {
        const SqlValue* value = row.find(name);
        return value ? *value : SqlValue();
    };

    const double scale = 1.0 + column("virtualMode").toInt();
    QSizeF size(column("displayWidth").toReal() * scale, column("displayHeight").toReal() * scale);
    if (!fullScreen && !isUsable(size)) {
        diagnostics.report(QString("The display size %1 x %2 is unusable; the whole screen is used")
                               .arg(numberText(size.width()), numberText(size.height())));
        fullScreen = true;
    }
    if (fullScreen)
        size = displayObjects.stage.screenSize();
    const QPoint offset(offsetOf(column("offsetX")), offsetOf(column("offsetY")));

    displayObjects.imageDisplays[0].setSize(size);
    displayObjects.videoDisplays[0].setSize(size);
    displayObjects.acknowledgementImage.setSize(size);
    displayObjects.acknowledgementImage.setPos(offset);
    displayObjects.acknowledgementVideo.setSize(size);
    displayObjects.acknowledgementVideo.setPos(offset);
    displayObjects.setupBrightnessControl(size);
    displayObjects.updateGroupSize(offset, size);
}

std::optional<QString> storedScheduleType(SqlConnection& connection) {
    const SqlRows rows = connection.query("SELECT scheduleType FROM displayInfo");
    return rows.empty() ? std::nullopt : rows.front()["scheduleType"].text();
}

} // namespace signage
