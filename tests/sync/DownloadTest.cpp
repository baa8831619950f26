/*
 * Gives a MediaCompiler lists of media to fetch from a simulated network, and checks the requests,
 * the files on disk, the log and the outcome reported for a list. A file is written under a
 * temporary name and moved into place when it is whole; a failed transfer is usually tried again,
 * up to ten times. A list of which nothing is missing leads to a sweep of unlisted files instead.
 * Waiting, retries and time limits all run on the simulated clock, which compile() advances after
 * handing over the list.
 */
#include "support/FullDisk.h"
#include "support/ReadOnlyFolder.h"
#include "sync/MediaCompiler.h"
#include "sync/SyncFixture.h"

namespace signage {
namespace {

using Outcome = SimulatedReply::Outcome;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr auto complete = MediaCompilerEvent::ALL_LOADING_COMPLETE;
constexpr auto failed = MediaCompilerEvent::LOADING_FAILED;

// Media 1 named "a.png" is asked for as /a.png and stored as 1.png. The extension is everything
// after the first dot, so a name without a dot gives a location that ends in one, such as
// "app-storage:/4.".
Media item(int id, const QString& fileName) {
    return {.mediaID = static_cast<double>(id),
            .fileName = fileName,
            .fileLocation = QString("app-storage:/%1.%2").arg(id).arg(fileName.section('.', 1)),
            .remoteFileLocation = "http://cdn.test/"};
}

class Download : public SyncFixture {
public:
    Download() {
        // Answers paths that have no reply of their own with a text that names the path, so a
        // file's content tells which request it came from.
        network.fallback = [](const SentRequest& request) {
            return SimulatedReply{"bytes of " + request.path.toUtf8()};
        };
    }

    // The wait is simulated time. Five seconds suffice for replies without a delay; tests of time
    // limits pass a longer one.
    void compile(std::vector<Media> list, Millis wait = 5s) {
        compiler.compileMedia(std::move(list));
        clock.advance(wait);
    }

    QStringList requestedPaths() const {
        QStringList paths;
        for (const SentRequest& request : network.sent())
            paths.append(request.path);
        return paths;
    }

    // Declared before the compiler, whose callback writes into it, and so destroyed after it.
    std::vector<MediaCompilerEvent> outcomes;
    MediaCompiler compiler{platform, properties, database.logDatabase,
                           [this](MediaCompilerEvent outcome) { outcomes.push_back(outcome); }};
    const MediaLoadInformation& progress = *properties.mediaLoadInformation.get();
};

TEST_F(Download, FetchesEachMissingOrEmptyFileOnceAndSweepsNothing) {
    Media doodleFile = item(1, "d.png");
    doodleFile.isDoodleMedia = true;
    putFile("2.png", "");
    putFile("3.png", "present");
    putFile("stale.png", "stale");

    // The two last items of media 1 share a temporary name.
    compile({item(2, "empty.png"), item(3, "c.png"), item(4, "nameless"), doodleFile,
             item(1, "a.png"), item(1, "a.png"), item(1, "b.jpg")});

    EXPECT_THAT(outcomes, ElementsAre(complete));
    // Media 2 is fetched since its file is empty, media 3 is not since its file has content, and
    // the repeated a.png is asked for once. The name without an extension causes no request and no
    // failure.
    EXPECT_THAT(requestedPaths(), ElementsAre("/empty.png", "/d.png", "/a.png", "/b.jpg"));
    EXPECT_THAT(files(), ElementsAre("1.jpg", "1.png", "2.png", "3.png",
                                     "doodlesMedia/doodle_1.png", "stale.png"));
    EXPECT_EQ(readFile(pathOf("1.png")), "bytes of /a.png");
    // 1.png and 1.jpg both pass through 1.tmp, so each must be moved away before the next is
    // begun. Mixed up, one would hold the other's bytes.
    EXPECT_EQ(readFile(pathOf("1.jpg")), "bytes of /b.jpg");
    EXPECT_THAT(logged(1132), SizeIs(5));
    // A compressed transfer would announce its compressed length, which could not be compared with
    // the number of bytes saved.
    EXPECT_THAT(network.sent()[0].raw.headers,
                testing::Contains(testing::Pair("Accept-Encoding", "identity")));
}

TEST_F(Download, SweepsWhenNothingIsMissing) {
    for (const char* name : {"1.png", "1.tmp", "old.mp4", "notes.txt", "doodlesMedia/doodle_9.png",
                             "endorsements/7.png"})
        putFile(name, "x");

    // Called without advancing the clock: with nothing to fetch, the outcome and the sweep come at
    // once.
    compiler.compileMedia({item(1, "a.png")});

    EXPECT_THAT(outcomes, ElementsAre(complete));
    // Unlisted media, doodles and temporary files go. A text file and the endorsements folder are
    // not the sweep's business.
    EXPECT_THAT(files(), ElementsAre("1.png", "endorsements/7.png", "notes.txt"));
}

TEST_F(Download, AFileWhoseExtensionIsTmpIsNeverPartialAndSurvivesTheSweep) {
    serveInMemory(server, network);
    content.addSchedule({{1, "video", {"clip.tmp.mp4", "whole"}}});
    server.faults["/clip.tmp.mp4"] = {standin::Fault::CutOff};
    EXPECT_FALSE(load());
    const QString path = select("SELECT androidFileLocation FROM media").at(0);
    EXPECT_FALSE(QFile::exists(path));

    server.faults.clear();
    EXPECT_TRUE(load());
    // The file is present now, so this load fetches nothing and sweeps. The file must not be taken
    // for a partial download.
    EXPECT_TRUE(load());
    EXPECT_EQ(readFile(path), "whole");
}

struct BadReply {
    const char* name;
    SimulatedReply reply;
    int code;
    const char* firstReport;

    // Lets GoogleTest name the case in its messages instead of dumping the struct's bytes.
    friend void PrintTo(const BadReply& bad, std::ostream* out) { *out << bad.name; }
};

class BadDownload : public Download, public testing::WithParamInterface<BadReply> {};

TEST_P(BadDownload, IsTriedTenTimesAndNeverBecomesTheFile) {
    network.on("/bad.png", GetParam().reply);

    // Ten attempts of half an hour each take 300 minutes, so even a reply that never comes has
    // been given up ten times by then.
    compile({item(1, "bad.png"), item(2, "good.png")}, 301min);

    EXPECT_THAT(outcomes, ElementsAre(failed));
    EXPECT_THAT(network.sent("/bad.png"), SizeIs(10));
    EXPECT_FALSE(QFile::exists(pathOf("1.png")));
    // A bad item does not keep the next one from being fetched, though the list as a whole fails.
    EXPECT_TRUE(QFile::exists(pathOf("2.png")));
    ASSERT_THAT(logged(GetParam().code), SizeIs(10));
    // The first of the ten reports already says attempt 10 where it gives a number, so that number
    // is not a count of the attempts made so far.
    EXPECT_EQ(logged(GetParam().code)[0], GetParam().firstReport);
    EXPECT_THAT(logged(1133), ElementsAre("Failed To Download File: bad.png"));
    EXPECT_EQ(progress.mediaAlias.get(), "-none-");
}

// A 206 is refused like a 404, as it brings only a piece of the file. A cut connection is an EOF
// error if the length was announced and an IO error if not. A missing length counts as 0, so four
// bytes saved do not match it.
const BadReply badReplies[] = {
    {"NotFound",
     {"no such file", 404},
     1114,
     "Media Loader: Network Code [404] Received For Media [1]"},
    {"PartialContent",
     {"a piece", 206},
     1114,
     "Media Loader: Network Code [206] Received For Media [1]"},
    {"Empty", {""}, 1154, "Media Loader: Media [1] 0 Bytes Saved"},
    {"NoLength",
     {.body = "1234", .announceLength = false},
     1154,
     "Media Loader: Media [1] Size Validation Failed: 4 = Expected: 0"},
    {"CutOff",
     {.body = "1234", .outcome = Outcome::CutOff},
     1153,
     "Media Loader: EOF Error Received For Media [1] On Attempt [10]. Reason: Connection closed"},
    {"CutOffWithoutLength",
     {.body = "1234", .outcome = Outcome::CutOff, .announceLength = false},
     1153,
     "Media Loader: IO Error Received For Media [1] On Attempt [10]. Reason: Connection closed"},
    {"BadCertificate",
     {.outcome = Outcome::BadCertificate},
     1153,
     "Media Loader: Security Error Received For Media [1] On Attempt [10]. Reason: SSL handshake "
     "failed"},
    {"NoData",
     {.outcome = Outcome::Stall},
     1153,
     "Media Loader: IO Error Received For Media [1] On Attempt [10]. Reason: The request timed "
     "out"},
};

INSTANTIATE_TEST_SUITE_P(, BadDownload, testing::ValuesIn(badReplies));

TEST_F(Download, EachAttemptFollowsTheConnectionState) {
    // The first request is cut off and changes the connection state while it runs. The second
    // succeeds only over http, so the scheme must be chosen anew for each attempt and not once per
    // item.
    network.onRequest("/a.png", [this](const SentRequest& request) {
        properties.availableConnection = SecureStatus::UNSECURE;
        return SimulatedReply{.body = "1234",
                              .outcome =
                                  request.scheme == "http" ? Outcome::Complete : Outcome::CutOff};
    });

    compile({item(1, "a.png")});

    EXPECT_THAT(network.sent(), SizeIs(2));
    EXPECT_EQ(readFile(pathOf("1.png")), "1234");
}

TEST_F(Download, AStalledTransferStaysUnderItsTemporaryNameAndIsGivenUpAfterHalfAnHour) {
    network.on("/a.png", {.body = "123456", .outcome = Outcome::Stall});

    // Exactly at the limit the transfer is still waiting: half of its six bytes have arrived,
    // under the temporary name only. One second later it is given up.
    compile({item(1, "a.png")}, 30min);
    EXPECT_THAT(files(), ElementsAre("1.tmp"));
    EXPECT_EQ(progress.mediaAlias.get(), "a.png");
    EXPECT_EQ(progress.loadedSize.get(), 3);
    EXPECT_EQ(progress.totalSize.get(), 6);

    clock.advance(1s);
    EXPECT_THAT(outcomes, ElementsAre(failed));
    EXPECT_THAT(files(), IsEmpty());
    // A single report: unlike a reply without any data, a transfer that has used up its time is
    // not tried again.
    EXPECT_THAT(logged(1153), ElementsAre("Media Loader: Download exceeded wait time For Media [1] "
                                          "On Attempt [10]. Reason: The request timed out"));
    EXPECT_EQ(progress.totalSize.get(), 0);
}

TEST_F(Download, AnItemWithoutAWebAddressOrATemporaryFileFailsAtOnce) {
    Media noAddress = item(1, "a.png");
    noAddress.remoteFileLocation.reset();
    Media localAddress = item(2, "passwd.png");
    // An address that is not on the web must never be opened, or a local file would be copied into
    // the storage.
    localAddress.remoteFileLocation = "file:///etc/";
    compile({noAddress, localAddress});
    EXPECT_THAT(logged(1133), SizeIs(2));
    EXPECT_THAT(network.sent(), IsEmpty());

    // A folder of that name keeps the temporary file from being opened. The item fails after one
    // request, and the next item is still fetched.
    QDir().mkdir(pathOf("3.tmp"));
    compile({item(3, "c.png"), item(4, "d.png")});
    EXPECT_THAT(requestedPaths(), ElementsAre("/c.png", "/d.png"));
    EXPECT_THAT(logged(1134), ElementsAre("Media Compiler: Invalid Data For: c.png"));
    EXPECT_THAT(logged(1153), SizeIs(1));
    EXPECT_THAT(outcomes, ElementsAre(failed, failed));
}

TEST_F(Download, AFullDiskFailsTheItemAndGivesItsRoomBack) {
    putFile("stale.png", "stale");
    network.on("/big.mp4", {QByteArray(3'000'000, 'x')});
    {
        // The file's 3,000,000 bytes exceed this limit, which holds until the end of the block.
        const FullDisk fullDisk(2'000'000);
        compile({item(1, "big.mp4")});
    }
    // The partial file is gone, and the unlisted one is still there because a list with a missing
    // file does not sweep.
    EXPECT_THAT(files(), ElementsAre("stale.png"));
    EXPECT_TRUE(stderrLines.join('\n').contains("A download cannot be stored"));

    compile({item(1, "big.mp4")});
    EXPECT_THAT(outcomes, ElementsAre(failed, complete));
}

TEST_F(Download, AFileThatCannotBeMovedIntoPlaceIsReportedByTheCause) {
    Media refused = item(1, "a.png");
    refused.isDoodleMedia = true;
    putFile("doodlesMedia/doodle_1.tmp", "");
    // A folder with something in it stands where the file should go, so it can neither be taken
    // for the file nor be replaced by it.
    QDir().mkpath(pathOf("2.png/taken"));
    {
        // The folder takes no new name, but its temporary file can still be written.
        const ReadOnlyFolder locked(pathOf("doodlesMedia"));
        QFile(pathOf("doodlesMedia/doodle_1.tmp"))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        compile({refused, item(2, "b.png")});
    }

    EXPECT_THAT(outcomes, ElementsAre(failed));
    const QString reports[] = {
        "Media Loader: Security Error Received For Media [1] On Attempt [10]. Reason: " +
            pathOf("doodlesMedia/doodle_1.png") + ": Permission denied",
        "Media Loader: IO Error Received For Media [2] On Attempt [10]. Reason: " +
            pathOf("2.png") + ": Is a directory",
    };
    // The same step fails twice for different causes: a refused permission is a security error,
    // anything in the way an IO error.
    for (const QString& report : reports)
        EXPECT_THAT(logged(1153), testing::Contains(report));
}

TEST_F(Download, ALaterStepKeepsTheTransferThatItNeedsAndDropsTheRest) {
    network.on("/slow.png", {.body = "slow", .delay = 1min});
    compile({item(1, "slow.png"), item(2, "dropped.png")});
    // The slow reply is due after one minute and five seconds have passed, so it arrives 55
    // seconds into this wait.
    compile({item(3, "new.png"), item(1, "slow.png")}, 1min);

    // The replaced list reports nothing; the one outcome belongs to the second list.
    EXPECT_THAT(outcomes, ElementsAre(complete));
    // The running transfer is kept and not asked for again. The other file of the first list was
    // still waiting its turn, so it is never requested.
    EXPECT_THAT(requestedPaths(), ElementsAre("/slow.png", "/new.png"));
    EXPECT_THAT(files(), ElementsAre("1.png", "3.png"));
}

TEST_F(Download, ALaterStepAbandonsATransferThatItDoesNotNeed) {
    network.on("/old.jpg", {.body = "123456", .outcome = Outcome::Stall});
    compile({item(1, "old.jpg")});
    // Both files have media ID 1 and so the temporary name 1.tmp, but they are different
    // downloads. The hour is longer than the half-hour limit, so a stalled transfer left running
    // would have shown itself as a failure.
    compile({item(1, "new.png")}, 1h);

    EXPECT_THAT(outcomes, ElementsAre(complete));
    EXPECT_THAT(files(), ElementsAre("1.png"));
    EXPECT_EQ(readFile(pathOf("1.png")), "bytes of /new.png");
}

} // namespace
} // namespace signage
