/*
 * Builds small XML replies from compact field strings, runs them through parseMasterReply and
 * checks the records that come out. item() makes one element, list() wraps several of them in a
 * container, and parse() puts the containers under one root and hands over the fixture's storage,
 * clock and log. One reply often mixes usable and unusable entries, so a test shows both what is
 * kept and what is dropped. Messages meant for the server are read back from the log, which
 * collects the entries of every parse within a test.
 */
#include "sync/parsers/Parsers.h"

#include "support/StoreFixture.h"

namespace signage {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Turns "a=1;b=2" into <name><a>1</a><b>2</b></name>.
QString item(const QString& name, const QString& fields) {
    // Only the first '=' ends a field's name and nothing is escaped, so a value may hold '=',
    // CDATA or nested markup, but no ';'.
    QString markup;
    for (const QString& field : fields.split(';', Qt::SkipEmptyParts))
        markup += QString("<%1>%2</%1>").arg(field.section('=', 0, 0), field.section('=', 1));
    return QString("<%1>%2</%1>").arg(name, markup);
}

QString list(const QString& container, const QString& name, const QStringList& items) {
    QString markup;
    for (const QString& fields : items)
        markup += item(name, fields);
    return QString("<%1>%2</%1>").arg(container, markup);
}

class Parsers : public StoreFixture {
public:
    ContentLoad parse(const QString& lists) {
        const XmlElement reply = XmlElement::parse(("<data>" + lists + "</data>").toUtf8());
        return parseMasterReply(reply, properties.storage, clock.now(), log).value();
    }

    // The file and the placement share the ID 123, because a record comes from a placement and is
    // filled from the file with its ID.
    std::vector<Media> parsePlacementOf(const QString& fields) {
        return parse(list("mediaFiles", "media", {"mediaID=123;" + fields}) +
                     list("mediaPackageAssets", "mediaPackageAsset", {"mediaID=123"}))
            .media;
    }
};

TEST_F(Parsers, AScheduleGivesOneRecordPerWeekdayUpToItsFirstBrokenDay) {
    const QString period = "startDateTime=2024-01-01 00:00:00;endDateTime=2024-12-31 23:59:59;";
    const QString dated = period + "lastUpdated=2020-09-13 12:26:40;";
    const QString monday = "mon=1;monStartTime=08:30:00;monEndTime=17:00:00;";
    // Schedule 1 gives Monday and Friday: 08:30:00 is 8 * 3600 + 30 * 60 = 30600, while "8:30"
    // lacks its seconds and counts as 0. Schedule 2 stops at Wednesday, which has no start time,
    // so Sunday is lost and Monday stays. Schedules 3 to 5 give nothing, having no weekday, an
    // unreadable update time and no period.
    const ContentLoad load = parse(
        list("schedules", "schedule",
             {"scheduleID=1;tue=0;fri=true;friStartTime=8:30;friEndTime=8:30:0;" + dated + monday,
              "scheduleID=2;wed=1;wedEndTime=17:00:00;sun=1;sunStartTime=1;sunEndTime=2;" + dated +
                  monday,
              "scheduleID=3;" + dated, "scheduleID=4;lastUpdated=13/09/2020;" + period + monday,
              "scheduleID=5;lastUpdated=2020-09-13 12:26:40;" + monday}) +
        list("packages", "mediaPackage",
             {"scheduleID=1;packageID=10", "scheduleID=1;packageID=11"}));

    QStringList records;
    for (const Schedule& day : load.schedules) {
        records.append(QString::asprintf("%d %s %d-%d package %d", day.instanceID,
                                         qPrintable(day.weekday), day.dayStartingTime,
                                         day.dayEndingTime, day.packageID));
    }
    // Days come in week order, although Friday's fields precede Monday's in the text. The first of
    // two packages wins, and -1 stands for no package.
    EXPECT_THAT(records, ElementsAre("1 MON 30600-61200 package 10", "1 FRI 0-30600 package 10",
                                     "2 MON 30600-61200 package -1"));
    EXPECT_THAT(log.waitingUploads(), IsEmpty());
}

TEST_F(Parsers, APlacementTakesTheFirstFileWithItsID) {
    // Four placements give two records. File 2 has no update time and file 3 does not exist, so
    // both are dropped; the unreadable time "x" is enough to keep file 1. The ID 1.9 is read as 1.
    const ContentLoad load = parse(
        list("mediaFiles", "media",
             {"mediaID=1;fileName=first.png;mediaLastUpdated=x",
              "mediaID=1;fileName=second.png;mediaLastUpdated=x", "mediaID=2;fileName=a.png"}) +
        list("mediaPackageAssets", "mediaPackageAsset",
             {"mediaID=1;packageID=10", "mediaID=2", "mediaID=3", "mediaID=1.9;packageID=11"}));

    ASSERT_EQ(load.media.size(), 2U);
    EXPECT_EQ(load.media[0].fileName, "first.png");
    EXPECT_EQ(load.media[0].feedType, std::nullopt);
    EXPECT_EQ(load.media[1].packageID, 11);
}

TEST_F(Parsers, LocalNamesStayInsideTheStorageFolder) {
    // The local name is the media ID, the update time in milliseconds and the piece of the file
    // name between its first and second dot. A "tmp" piece gets ".media" appended. Without such a
    // piece, or with a slash, backslash or line break in it, there is no local name.
    const std::pair<QString, QString> cases[] = {
        {"clip.mp4", "123_1600014400000.mp4"},
        {"clip.final.mp4", "123_1600014400000.final"},
        {".mp4", "123_1600014400000.mp4"},
        {"clip.tmp.mp4", "123_1600014400000.tmp.media"},
        {"clip", ""},
        {"", ""},
        {"a./etc/passwd", ""},
        {"a.b\\c", ""},
        {"a.b\nc", ""},
    };
    for (const auto& [fileName, local] : cases) {
        SCOPED_TRACE(fileName.toStdString());
        const Media media =
            parsePlacementOf("mediaLastUpdated=2020-09-13 12:26:40;fileName=" + fileName).at(0);
        // The fallback equals the bare folder, so an absent location matches the cases whose local
        // name is empty.
        EXPECT_EQ(media.fileLocation.value_or("app-storage:/"), "app-storage:/" + local);
        EXPECT_EQ(media.androidFileLocation.value_or(properties.storage.resolve("")),
                  properties.storage.resolve(local));
    }
    // An unreadable update time drops the stamp and its underscore, but not the record.
    EXPECT_EQ(parsePlacementOf("mediaLastUpdated=13/09/2020;fileName=clip.mp4").at(0).fileLocation,
              "app-storage:/123.mp4");
}

TEST_F(Parsers, DoodleAssetsAreDecodedAndOnlyExactImagesAndVideosAreDownloaded) {
    const ContentLoad load = parse(
        list("doodleAssets", "doodleAsset",
             {"type=text;text=<![CDATA[x5 |||LT||| 7 &RIGHTPAR 3, it's]]>;textSplitType=letter",
              "type=Background;layerID=2;text=x", "type=Image;entityID=4;mediaFileName=logo.png",
              "type=image;entityID=5;mediaFileName=logo.png", "entityID=6",
              "type=text;doodleID=9;animations=<other>1</other>"}));

    ASSERT_EQ(load.doodles.size(), 4U);
    // The first character of the text is cut off, the two placeholders become "<" and ">", and the
    // apostrophe becomes "&apos" without a semicolon.
    EXPECT_EQ(load.doodles[0].text, "5 < 7 > 3, it&aposs");
    EXPECT_EQ(load.doodles[0].textSplitType.get(), "chars");
    EXPECT_EQ(load.doodles[0].videoRepeats, 0);
    // The background's text was the single character "x", so nothing is left after the cut. Its
    // layer becomes 1000 whatever the reply says, here 2.
    EXPECT_EQ(load.doodles[1].text, "");
    EXPECT_EQ(load.doodles[1].layerID, 1000);
    EXPECT_THAT(waitingMessages(log, 1131),
                ElementsAre("Doodle Parser - No Animations to Parse on Doodle: 9"));

    const std::vector<Media> downloads = load.downloadList(true);
    // The type is compared with its case: "image" is downloaded and "Image" is not. The local name
    // comes from the entity ID and the extension.
    ASSERT_EQ(downloads.size(), 1U);
    EXPECT_EQ(downloads[0].fileLocation, "app-storage:/doodlesMedia/doodle_5.png");
}

TEST_F(Parsers, AnEndorsementNeedsATimeStampButNotAReadableOne) {
    const ContentLoad load = parse(
        list("endorsements", "endorsement",
             {"mediaID=76;fileName=a.png", "mediaID=77;fileName=promo.mp4;timeStamp=yesterday"}));

    // Entry 76 has no time stamp and is dropped. Entry 77 has an unreadable one and is kept with
    // its time left empty.
    ASSERT_EQ(load.endorsements.size(), 1U);
    EXPECT_EQ(load.endorsements[0].fileLocation, properties.storage.resolve("endorsements/77.mp4"));
    EXPECT_FALSE(load.endorsements[0].timeStamp);
}

TEST_F(Parsers, AContainerOfSomethingElseIsReportedAndAnEmptyOneIsNot) {
    const auto foreign = [](const QString& name) { return item(name, "other=1"); };
    // Schedules and packages are reported only when both hold something else, and so are media
    // files and their placements. Conditions, doodle assets and endorsements are each reported
    // alone, the first and last under the same code, 1130.
    const std::pair<QString, std::vector<int>> cases[] = {
        {"<schedules/><packages/><mediaFiles/><conditions> </conditions>", {}},
        {foreign("schedules"), {}},
        {foreign("schedules") + foreign("packages"), {1136, 1135}},
        {list("schedules", "schedule", {"scheduleID=1"}) + foreign("packages"), {}},
        {foreign("mediaFiles"), {}},
        {foreign("mediaFiles") + foreign("mediaPackageAssets"), {1155}},
        {foreign("conditions") + foreign("doodleAssets") + foreign("endorsements"),
         {1130, 1131, 1130}},
        {"<conditions><condition>text</condition></conditions>", {}},
    };
    for (const auto& [lists, expected] : cases) {
        // The log keeps the entries of earlier cases, so only those added after this point belong
        // to the current one.
        const std::size_t before = log.waitingUploads().size();
        EXPECT_THAT(parse(lists).conditions, IsEmpty());
        std::vector<int> codes;
        for (std::size_t index = before; index < log.waitingUploads().size(); ++index)
            codes.push_back(log.waitingUploads()[index].logID);
        EXPECT_EQ(codes, expected) << lists.toStdString();
    }
}

} // namespace
} // namespace signage
