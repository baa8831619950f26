#pragma once

#include "content/Database.h"
#include "graphics/Stage.h"
#include "playback/BasicDisplayHandler.h"
#include "screen/DisplayObjects.h"
#include "services/IPAWSHandler.h"
#include "services/reporting/ReportingDatabaseORM.h"
#include "support/Pictures.h"
#include "support/StoreFixture.h"

namespace signage {

inline constexpr QRgb black = 0x000000;
inline constexpr QRgb red = 0xFF0000;
inline constexpr QRgb green = 0x00FF00;
inline constexpr QRgb blue = 0x0000FF;

struct StoredMedia {
    int mediaID;
    /// In seconds.
    double playLength;
    const char* mediaType = "image";
    /// The local file. An empty one is not written.
    QByteArray content = imageBytes(red);
    std::optional<QString> feedType;
};

/// A display loop on real stores and a shown stage, for a reporting display of 160 by 90.
class LoopFixture : public PropertiesFixture {
public:
    explicit LoopFixture(QSize size = {160, 90});

    /// Seconds of the day, both ends excluded.
    struct DayWindow {
        int start = -1;
        int end = 86'400;
    };

    /// Schedules a package for every day, as the instance 1000 + `packageID`, open in `windows`.
    void addPackage(int packageID, const std::vector<StoredMedia>& media,
                    const char* playStyle = "full_linear", std::vector<DayWindow> windows = {{}});
    void addEndorsement(int index, const QByteArray& content);
    /// Puts one alert in effect and switches alerts on.
    void addAlert(const QString& description);

    /// Takes every schedule, package, media and doodle layer away.
    void emptySchedule();

    /// Builds the loop and runs its first tick.
    void start();
    /// Starts anew, as the player does, with the list of items set aside read again, and tells how
    /// many plays were stored before.
    qsizetype startAnew();

    /// Runs until another media is on screen, for `limit` at most, and tells how many seconds that
    /// took.
    double secondsToNextMedia(Millis limit = 20min);

    /// The colour in the middle of the window, as it is now or once the decoders have finished.
    QRgb colourShown();
    QRgb settledColour();

    /// One text for each stored play, oldest first.
    QStringList plays(const std::string& expression = "media_id");

    int playing() const { return properties.currentMediaIDPlaying; }

    Database database{platform, properties};
    Stage stage{clock, diagnostics};
    DisplayObjects layers{stage, random};
    IPAWSHandler alerts{platform, properties};
    std::optional<ReportingDatabaseORM> reports;
    /// Read from the storage folder by `start`, unless made before.
    std::optional<SetAsideMedia> setAside;
    std::optional<BasicDisplayHandler> loop;
};

} // namespace signage
