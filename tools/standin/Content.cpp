/*
 * Builds media and the default display settings, and looks things up in a `Content`. Schedules own
 * their packages and media, while the lookups hand out pointers into them. `findFile` goes through
 * `placedMedia`, so both follow the same rule for media that share an ID. Changing the schedules
 * can leave earlier pointers dangling.
 */
#include "standin/Content.h"

namespace signage::standin {

Media image(int id, const QByteArray& bytes, double playLength) {
    return {id, "image", {QString("image%1.png").arg(id), bytes}, playLength};
}

Media video(int id, const QByteArray& bytes, double playLength) {
    return {id, "video", {QString("video%1.mp4").arg(id), bytes}, playLength};
}

Media doodle(int id, std::vector<DoodleAsset> assets, double playLength) {
    // A player insists on the doodle's own file, although it shows it only in the old formats.
    Media media{id, "doodle", {QString("doodle%1.png").arg(id), "never shown"}, playLength};
    media.doodleAssets = std::move(assets);
    return media;
}

Fields ordinaryDisplay() {
    // The zip code is a string, as a number would lose its leading zero.
    return {{"displayID", 42},
            {"displayAlias", "Test Display"},
            {"displayWidth", 1920},
            {"displayHeight", 1080},
            {"offsetX", 0},
            {"offsetY", 0},
            {"virtualMode", "Physical"},
            {"fullScreen", 0},
            {"scheduleType", "basic"},
            {"playerMode", "actual"},
            {"company", 7},
            {"zip", "02139"},
            {"feedFormats", "MM-dd-yyyy,hh:mm a,F"},
            {"commandsDelay", 2},
            {"brightnessDelay", 900},
            {"reportingDelay", 600},
            {"displayInfoDelay", 3600},
            {"checkInDelay", 60},
            {"forceSecureConnection", 0},
            {"reporting", 1},
            {"sendHourlyReport", 0},
            {"verifySchedule", 1},
            {"endorsement", 0},
            {"demoConditions", 0},
            {"lightSensor", 0},
            {"holdFullVideo", 0},
            {"scheduleCatchUp", 0},
            {"maxCatchUpPercent", 0},
            {"ipawsEnabled", false},
            {"ipawsDelay", 5},
            {"ipawsScrollMethod", 1},
            {"ipawsHScrollSpeed", 1},
            {"ipawsHFontSize", 64}};
}

// Numbering continues from the last schedule: after one with ID 4 comes 5, with package 105. The
// returned reference holds only until the next schedule is added, when the vector may move its
// elements.
Schedule& Content::addSchedule(std::vector<Media> media) {
    const int id = schedules.empty() ? 1 : schedules.back().id + 1;
    return schedules.emplace_back(Schedule{id, {100 + id, std::move(media)}});
}

// The result is sorted by ID, not by playing order. If an ID is placed twice, the media in the
// earlier schedule wins.
QMap<int, const Media*> Content::placedMedia() const {
    QMap<int, const Media*> placed;
    for (const Schedule& schedule : schedules) {
        for (const Media& media : schedule.package.media) {
            if (!placed.contains(media.id))
                placed.insert(media.id, &media);
        }
    }
    return placed;
}

// The search goes through media by rising ID, each one's own file before those of its assets, and
// then through the endorsements. The first match wins, and the result is null when there is none.
// The pointer leads into this `Content`, not into the temporary map.
const File* Content::findFile(const QString& name) const {
    for (const Media* media : placedMedia()) {
        if (media->file.name == name)
            return &media->file;
        for (const DoodleAsset& asset : media->doodleAssets) {
            if (asset.file.name == name)
                return &asset.file;
        }
    }
    for (const Endorsement& endorsement : endorsements) {
        if (endorsement.file.name == name)
            return &endorsement.file;
    }
    return nullptr;
}

} // namespace signage::standin
