#include "core/ArrayUtil.h"
#include "core/Media.h"
#include "core/MediaUtil.h"
#include "core/VersionWriter.h"
#include "platform/Files.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using namespace testing;

using SharedStateTest = PropertiesFixture;

TEST_F(SharedStateTest, OnlyRealChangesAreAnnounced) {
    std::vector<std::string_view> names;
    Subscription listening = properties.propertyChange.connect([&](const PropertyChange& change) {
        names.push_back(change.name);
        if (change.name == "playerOnline") {
            EXPECT_TRUE(properties.playerOnline && std::any_cast<bool>(change.newValue) &&
                        !std::any_cast<bool>(change.oldValue));
        }
    });
    for (int twice = 0; twice < 2; ++twice) {
        properties.playerMode = "actual";
        properties.playerOnline = true;
        properties.lastSuccessfulVerify = clock.now();
    }
    listening.reset();
    properties.playerOnline = false;
    EXPECT_THAT(names, ElementsAre("playerOnline", "lastSuccessfulVerify", "lastSuccessfulVerify"));
}

TEST_F(SharedStateTest, TheCommunicationMinuteCoversOneToFiftyNine) {
    std::set<int> minutes;
    for (int run = 0; run < 2000; ++run)
        minutes.insert(Properties({}, clock, random).communicationMinute);
    EXPECT_EQ(minutes.size(), 59u);
    EXPECT_EQ(*minutes.begin(), 1);
    EXPECT_EQ(*minutes.rbegin(), 59);
}

TEST_F(SharedStateTest, AddressesFollowTheConnectionState) {
    const Media media{.fileName = "a.png", .remoteFileLocation = "http://cdn.test/http://x/"};
    EXPECT_EQ(properties.serviceLocationFor(Endpoint::CHECK_IN_SERVICE),
              "https://cms.test/php/dravo/checkIn.php");
    EXPECT_EQ(MediaUtil::getFileURL(properties.availableConnection, media),
              "https://cdn.test/http://x/a.png");
    properties.availableConnection = SecureStatus::UNSECURE;
    EXPECT_EQ(properties.serviceLocationFor(Endpoint::GET_KAV_BASIC_SCHEDULE),
              "http://cms.test/php/KAV/newGetBasicSchedule.php");
}

TEST_F(SharedStateTest, TheSweepTakesUnnamedEmptyAndUnfinishedMediaOnly) {
    for (const char* name :
         {"playerDB.db", "logDB.db-journal", "playerMonitoring.txt", "clip.DB", "noPoint", "1.png",
          "2.tmp", "doodlesMedia/doodle_3.png", "doodlesMedia/doodle_4.png", "endorsements/5.mp4"})
        folder.write(QString("storage/") + name, "x");
    folder.write("storage/6.png", "");
    QSet<QString> named;
    for (const char* name : {"1.png", "2.tmp", "doodlesMedia/doodle_3.png", "6.png"})
        named << StorageFolder::locatorOf(name);

    QStringList doomed;
    for (const FileEntry& file : MediaUtil::getListOfLocalFilesToDelete(
             MediaUtil::getListOfLocalMediaFiles(properties.storage), named))
        doomed << QDir(properties.storage.path()).relativeFilePath(file.path);
    EXPECT_THAT(doomed, UnorderedElementsAre("clip.DB", "noPoint", "2.tmp", "6.png",
                                             "doodlesMedia/doodle_4.png"));
}

TEST_F(SharedStateTest, AStorageFolderIsPrivateAndNeverSomebodyElses) {
    const QString settingsFile = folder.write("config/player.ini", "");
    const StorageFolder fresh(folder.path("new/storage"));
    fresh.prepare(settingsFile);
    EXPECT_FALSE(QFile::permissions(fresh.path()).testAnyFlags(QFile::ReadGroup | QFile::ExeOther));
    fresh.prepare(settingsFile);

    folder.write("new/storage/holiday.jpg", "x");
    EXPECT_THROW(fresh.prepare(settingsFile), SettingsError);
    folder.write("new/storage/logDB.db", "");
    fresh.prepare(settingsFile);
    EXPECT_THROW(fresh.prepare(folder.write("new/storage/player.ini", "")), SettingsError);
}

TEST_F(SharedStateTest, TheVersionFileHoldsTheMajorNumberAlone) {
    VersionWriter(properties, diagnostics).outputVersionData();
    const QString written = readFile(folder.path("documents/player.txt")).value_or("");
    EXPECT_TRUE(versionNumber().startsWith(written + '.')) << written.toStdString();
    EXPECT_FALSE(written.contains('.'));
}

TEST(DoodleAssetLists, CompareByPositionAndValueWithEqualNaNs) {
    const DoodleAsset plain;
    DoodleAsset animated;
    animated.animations.push_back(Animation::produceBlankHideEffect());
    EXPECT_FALSE(ArrayUtil::isDifferentArrays({plain, animated}, {plain, animated}));
    EXPECT_TRUE(ArrayUtil::isDifferentArrays({plain, animated}, {animated, plain}));
}

} // namespace
} // namespace signage
