/*
 * Builds the XML replies as strings from the content, which it leaves unchanged. Escaping rests on
 * two functions: `elements` escapes the values it writes, while `wrap` puts a tag around markup
 * that is already finished. The master reply is a set of flat lists whose records refer to each
 * other by id, so an id must be written alike wherever it appears. File addresses are built on the
 * origin that the caller passes in.
 */
#include "standin/Replies.h"

namespace signage::standin {

namespace {

// Suits flat records only, since markup passed as a field's value would come out escaped.
QString record(const QString& name, const Fields& fields) {
    return wrap(name, elements(fields));
}

QString scheduleRecord(const Schedule& schedule, int position) {
    Fields fields{{"scheduleID", schedule.id},
                  {"position", position},
                  {"startDateTime", schedule.startDateTime},
                  {"endDateTime", schedule.endDateTime},
                  {"virtualDisplay", 1},
                  {"rotationFrequency", schedule.rotationFrequency},
                  {"loops", schedule.loops},
                  {"lastUpdated", schedule.lastUpdated},
                  {"type", schedule.type},
                  {"sponsor", schedule.sponsor ? 1 : 0}};
    for (const QString day : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"}) {
        // For "mon" this gives "mon", "monStartTime" and "monEndTime". The hours are the same for
        // the whole week and are written for days off too, so only the 0 marks a day as off.
        fields[day] = schedule.days.contains(day) ? 1 : 0;
        fields[day + "StartTime"] = schedule.dayStart;
        fields[day + "EndTime"] = schedule.dayEnd;
    }
    return record("schedule", fields);
}

QString placementRecords(const Package& package) {
    QString records;
    int position = 0;
    for (const Media& media : package.media) {
        // Positions start at 1 and restart in each package: media 5 and 9 get 1 and 2. Media
        // listed twice gets two records that differ in position.
        records += record("mediaPackageAsset", {{"mediaID", media.id},
                                                {"packageID", package.id},
                                                {"mediaPosition", ++position},
                                                {"playLength", media.playLength}});
    }
    return records;
}

QString conditionRecords(const Package& package) {
    QString records;
    for (const Condition& condition : package.conditions) {
        // The package id is what ties a condition to its package, because the master reply puts
        // the conditions of all packages into one list.
        records += record("condition", {{"conditionID", condition.id},
                                        {"packageID", package.id},
                                        {"conditionComparator", condition.comparator},
                                        {"conditionValue", condition.value}});
    }
    return records;
}

QString mediaRecord(const Media& media, const QString& origin) {
    // The location is only the folder, with its closing slash; the name travels in a field of its
    // own.
    return record("media", {{"mediaID", media.id},
                            {"mediaType", media.type},
                            {"fileName", media.file.name},
                            {"fileLocation", origin + "/media/"},
                            {"feedType", media.feedType},
                            {"width", media.size.width()},
                            {"height", media.size.height()},
                            {"mediaLastUpdated", media.lastUpdated}});
}

QString doodleAssetRecord(const Media& doodle, int index, const QString& origin) {
    const DoodleAsset& asset = doodle.doodleAssets[index];
    // Asset 2 of doodle 7 gets 702. The ids stay distinct only while a doodle has at most 100
    // assets: index 100 of doodle 7 would give 800, the same as index 0 of doodle 8.
    const int entityID = doodle.id * 100 + index;

    QString animations;
    double timelineLength = 0;
    int position = 0;
    for (const Animation& step : asset.animations) {
        ++position;
        // The steps' lengths add up to the asset's timeline, so steps of 1.5 and 2 give 3.5. An
        // asset without steps gets 0.
        timelineLength += step.playLength;
        // The animation ids restart at 1 for each asset, so a step is identified only together
        // with its "doodleAssetID".
        animations += record("animation", {{"animationID", position},
                                           {"position", position},
                                           {"identifier", step.identifier},
                                           {"name", step.identifier},
                                           {"category", static_cast<int>(step.category)},
                                           {"playLength", step.playLength},
                                           {"doodleAssetID", entityID},
                                           {"doodleID", doodle.id}});
    }

    // A player drops the first character of the text.
    const QString text =
        QString("_" + asset.text).replace('<', "|||LT|||").replace('>', "|||GT|||");
    // Defaults that the asset's own fields may replace below. Layers count down, so of three
    // assets the first gets layer 3 and the last layer 1. The color is written in decimal, as
    // 16777215. The text already has its angle brackets replaced, so "a<b" goes out as
    // "_a|||LT|||b" and `elements` finds none left to escape.
    Fields fields{{"entityID", entityID},
                  {"mediaID", doodle.id},
                  {"layerID", static_cast<int>(doodle.doodleAssets.size()) - index},
                  {"type", asset.type},
                  {"formatVersion", 4},
                  {"x", asset.box.x()},
                  {"y", asset.box.y()},
                  {"width", asset.box.width()},
                  {"height", asset.box.height()},
                  {"boundsX", asset.box.x()},
                  {"boundsY", asset.box.y()},
                  {"boundsWidth", asset.box.width()},
                  {"boundsHeight", asset.box.height()},
                  {"opacity", 1},
                  {"blendMode", "normal"},
                  {"text", text},
                  {"textSplitType", "letter"},
                  {"fontFamily", "arial"},
                  {"fontSize", 64},
                  {"fontColor", 0xffffff},
                  {"mediaFileName", asset.file.name},
                  {"mediaFileLocation", origin + "/media/"},
                  {"videoAutoPlay", 1},
                  {"videoRepeats", 1},
                  {"timelinePlayLength", timelineLength}};
    // Must come after the defaults, since on a shared name the inserted value wins. An invalid
    // value removes the element altogether, because `elements` skips it.
    fields.insert(asset.fields);
    // Has to follow the insertion, because no default is called "value". A path such as "/feed"
    // gets the origin in front; other text, or no value at all, is left alone.
    if (const QString value = fields.value("value").toString(); value.startsWith('/'))
        fields["value"] = origin + value;
    // The animations are finished markup, so they are joined on here and not passed through
    // `elements`.
    return wrap("doodleAsset", elements(fields) + wrap("animations", animations));
}

// Shared by the base pie and the transitory ones, which keeps the element names the same in both.
Fields shares(const Pie& pie) {
    return {{"schoolPercentage", pie.school},
            {"cityPercentage", pie.city},
            {"sponsorPercentage", pie.sponsor},
            {"adminPercentage", pie.admin}};
}

} // namespace

// Escapes nothing, so text from the content must go through `elements` first. Empty markup still
// gives a pair of tags, which is how an empty list appears in a reply.
QString wrap(const QString& name, const QString& markup) {
    return '<' + name + '>' + markup + "</" + name + '>';
}

QString elements(const Fields& fields) {
    QString markup;
    for (const auto& [name, value] : fields.asKeyValueRange()) {
        // An invalid value leaves its element out, whereas an empty string is valid and gives an
        // empty element.
        if (value.isValid())
            markup += wrap(name, value.toString().toHtmlEscaped());
    }
    return markup;
}

QString masterReply(const Content& content, const QString& origin) {
    QString schedules, packages, placements, conditions, files, doodleAssets, endorsements;
    int position = 0;
    for (const Schedule& schedule : content.schedules) {
        schedules += scheduleRecord(schedule, ++position);
        // Carries both ids and so links a schedule to its package; the placements then lead from
        // the package to its media.
        packages += record("mediaPackage", {{"scheduleID", schedule.id},
                                            {"packageID", schedule.package.id},
                                            {"playStyle", schedule.package.playStyle}});
        placements += placementRecords(schedule.package);
        conditions += conditionRecords(schedule.package);
    }
    // Files are listed from the placed media and not inside the loop over schedules, so their
    // records carry no schedule or package id.
    for (const Media* media : content.placedMedia()) {
        files += mediaRecord(*media, origin);
        // The index is passed along with the doodle because the asset's id and layer are both
        // derived from it.
        for (int index = 0; index < std::ssize(media->doodleAssets); ++index)
            doodleAssets += doodleAssetRecord(*media, index, origin);
    }
    int index = 0;
    for (const Endorsement& endorsement : content.endorsements) {
        // Endorsements bring their own file name and location, so they do not depend on a record
        // among the media files. Their index starts at 1.
        endorsements += record("endorsement", {{"endorsementIndex", ++index},
                                               {"mediaID", endorsement.mediaID},
                                               {"type", endorsement.type},
                                               {"fileName", endorsement.file.name},
                                               {"fileLocation", origin + "/media/"},
                                               {"timeStamp", "2024-01-01 08:00:00"}});
    }
    return wrap("data", wrap("schedules", schedules) + wrap("packages", packages) +
                            wrap("mediaFiles", files) + wrap("mediaPackageAssets", placements) +
                            wrap("conditions", conditions) + wrap("doodleAssets", doodleAssets) +
                            wrap("endorsements", endorsements));
}

QString scheduleListReply(const Content& content) {
    QString records;
    for (const Schedule& schedule : content.schedules) {
        // Gives the ids and update times that the master reply also carries, but under the names
        // "instanceID" and "lastUpdate".
        records += record("advertisement",
                          {{"instanceID", schedule.id}, {"lastUpdate", schedule.lastUpdated}});
    }
    return wrap("schedule", records);
}

QString piesReply(const Content& content) {
    QString records;
    int entryID = 0;
    for (const Pie& pie : content.transitoryPies) {
        Fields fields{
            {"entryID", ++entryID}, {"startTime", pie.startTime}, {"endTime", pie.endTime}};
        // Adds the four shares to the entry's number and times. The names do not overlap, so
        // nothing is replaced.
        fields.insert(shares(pie));
        records += record("pie", fields);
    }
    return record("basePie", shares(content.basePie)) + wrap("pies", records);
}

QString conditionDataReply(const Content& content) {
    QString records;
    // Gives the value that belongs to a condition id, while the master reply gives the comparator
    // and the value to compare with. Both lists are called "conditions", but their records have
    // different names.
    for (const auto& [id, name, value] : content.conditionData)
        records += record("conditionData", {{"conditionID", id}, {"name", name}, {"value", value}});
    return wrap("conditions", records);
}

QString alertsReply(const Content& content) {
    QString records;
    for (const Alert& alert : content.alerts) {
        // Only the event id, the description and the two times come from the alert. Its effective
        // time serves as timestamp and onset as well; the remaining texts are the same for each
        // alert.
        records += record("alert", {{"eventID", alert.eventID},
                                    {"messageType", "Alert"},
                                    {"event", "Civil Emergency Message"},
                                    {"responseType", "Monitor"},
                                    {"urgency", "Immediate"},
                                    {"severity", "Severe"},
                                    {"certainty", "Observed"},
                                    {"headline", "Public alert"},
                                    {"description", alert.description},
                                    {"instruction", "Follow the advice of the authorities."},
                                    {"timestamp", alert.effective},
                                    {"effective", alert.effective},
                                    {"onset", alert.effective},
                                    {"expires", alert.expires}});
    }
    return wrap("ipaws", records);
}

QString brightnessReply(const Content& content) {
    QString records;
    for (const auto& [time, value] : content.brightness.asKeyValueRange())
        records += record("schedule", {{"startingTime", time}, {"value", value}});
    // The chart is fixed, with two points: brightness 20 at 0 lux and 100 at 10000 lux. Only the
    // schedule beside it comes from the content.
    const QString luxChart = record("data", {{"lux", 0}, {"brightness", 20}}) +
                             record("data", {{"lux", 10000}, {"brightness", 100}});
    return wrap("brightnessData",
                wrap("brightnessSchedule", records) + wrap("displayLuxChart", luxChart));
}

QString weatherReply(const Content& content, const QString& categories) {
    QString markup;
    // A search within the text, so one string such as "observation,forecasts" asks for both parts,
    // in any order and with any separator. If neither word occurs, the reply is an empty "data"
    // element.
    if (categories.contains("observation"))
        markup += record("observation", content.observation);
    if (categories.contains("forecasts")) {
        QString records;
        for (const Fields& forecast : content.forecasts)
            records += record("forecast", forecast);
        markup += wrap("forecasts", records);
    }
    return wrap("data", markup);
}

} // namespace signage::standin
