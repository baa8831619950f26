#include "core/DateTimeFormatter.h"
#include "core/MediaUtil.h"
#include "support/Bystander.h"
#include "support/Seed.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using standin::Fault;
using testing::IsEmpty;

constexpr Millis week = 7 * 24h;
constexpr int opensAt = 6;
constexpr int closesAt = 23;

struct Display {
    const char* scheduleType;
    int sendHourlyReport;
    /// Three days before the clocks change.
    LocalTime firstDay;
    /// How long it may take to notice that its schedules have opened.
    Millis wakesWithin;
};

// GoogleTest finds this by argument lookup when it prints the parameter, so it has to stay in the
// namespace of Display. Without it the struct would appear as raw bytes.
void PrintTo(const Display& display, std::ostream* out) {
    *out << display.scheduleType;
}

std::string textOf(Instant instant) {
    return DateTimeFormatter::getSQLiteDateTime(instant).toStdString();
}

/// A display that meets one trouble after another, and has to get over each by itself.
class TroubledWeek : public PlayerFixture, public testing::WithParamInterface<Display> {
public:
    // strike returns once the trouble has run its course in simulated time, but may leave faults
    // set on the server. expectRecovery() clears them.
    struct Trouble {
        const char* name;
        std::function<void()> strike;
    };

    TroubledWeek() {
        random = Random(seed);
        // Ten in the morning lies within the opening hours, so the display has something to play
        // from the start.
        clock.setWallClock(fromLocal(GetParam().firstDay) + 10h);
        server.content.display.insert({{"scheduleType", GetParam().scheduleType},
                                       {"sendHourlyReport", GetParam().sendHourlyReport},
                                       {"endorsement", 1},
                                       {"endorsementPlayLength", 8},
                                       {"endorsementDelay", 1200},
                                       {"ipawsEnabled", true}});
        server.content.endorsements = {{900, {"thanks.png", "picture"}}};
        server.content.transitoryPies = {{60, 20, 10, 10, "15:00:00", "18:00:00"}};
        // These two stay all week, so that there is something to play whatever fails to arrive.
        addSchedule("city");
        addSchedule("school");
        // Keeps only the first two schedules and appends to them, so both lasting ones must be
        // there before this first call.
        changeContent();
        runLean();
        loadContent();
    }

    std::vector<Trouble> troubles() {
        // Returns a closure with its own copy of the fault, so the server is only disturbed when
        // the trouble strikes, not when the list is built.
        const auto everything = [this](Fault fault) {
            return [this, fault] {
                server.faults[""] = fault;
                changeContentWithin(4h);
            };
        };
        return {
            {"new content", [this] { changeContentWithin(2min); }},
            {"an outage", everything({Fault::Unreachable})},
            {"a silent server", everything({Fault::Silence})},
            {"a slow server", everything({.kind = Fault::Late, .delay = 25s})},
            {"replies that come too late", everything({.kind = Fault::Late, .delay = 70s})},
            {"nonsense for replies", everything({Fault::Nonsense})},
            {"broken replies", [this] { breakReplies(); }},
            {"broken downloads", [this] { breakDownloads(); }},
            {"no https", [this] { blockScheme("https"); }},
            {"no http", [this] { blockScheme("http"); }},
            {"a power cut among downloads", [this] { cutPower(); }},
            {"a format", [this] { formatBeforeAnOutage(); }},
            {"a public alert", [this] { raiseAlert(); }},
            {"the clock set forward", [this] { shiftClock(upTo(30h)); }},
            {"the clock set back", [this] { shiftClock(-upTo(30h)); }},
            {"the clock set back a little", [this] { shiftClock(-upTo(5min)); }},
            {"the clock lost", [this] { loseClock(); }},
        };
    }

    void breakReplies() {
        const char* paths[] = {"",         "checkIn.php",       "getCommands.php",    "_v4-0-2.php",
                               ".png",     "_v4-0-0.php",       "Reports_v1-0-0.php", "Reports.php",
                               "Pies.php", "ReportingCount.php"};
        // Each spell overwrites the fault of every path, so the mixture changes while the player
        // is still coping with the last one. Eight spells of at most 20 minutes last 160 minutes
        // at the longest.
        for (int spell = 0; spell < 8; ++spell) {
            for (const char* path : paths) {
                server.faults[path] = {
                    .kind = static_cast<Fault::Kind>(dice.between(0, Fault::Unreachable)),
                    .delay = upTo(40s),
                    .times = dice.between(1, 12)};
            }
            changeContentWithin(20min);
        }
    }

    void breakDownloads() {
        for (const Fault::Kind kind : {Fault::CutOff, Fault::Status, Fault::Stall}) {
            server.faults[".png"] = {kind};
            changeContentWithin(1h);
        }
    }

    void blockScheme(const QString& scheme) {
        server.unreachableSchemes = QStringList{scheme};
        int checkIns = 0;
        server.onRequest = [&](const standin::Request& request) {
            checkIns += request.path.endsWith("checkIn.php") ? 1 : 0;
        };
        // Both waits in here may come out near zero, so it is the 20 minutes after them that the
        // expected five check-ins can count on.
        changeContentWithin(2h);
        bystander.watch(20min);
        // The handler holds a reference to the local counter, so it has to go before this method
        // returns.
        server.onRequest = {};
        EXPECT_GE(checkIns, 5) << "over the other scheme";
    }

    void cutPower() {
        // Every picture takes 20 seconds to come, so a cut up to two minutes after the
        // announcement can fall among the downloads.
        server.faults[".png"] = {.kind = Fault::Late, .delay = 20s};
        changeContent();
        bystander.watch(upTo(2min));
        start();
    }

    void formatBeforeAnOutage() {
        // Raised before the command is queued, since playable() reads it: a gap during the format
        // is excused. From two minutes later the display has to play again, and to keep playing
        // through 80 minutes without a server.
        formatting = true;
        server.commands.push_back({"DISPLAY", dice.between(0, 1) ? "HARDFORMAT" : "SOFTFORMAT"});
        bystander.watch(2min);
        formatting = false;
        server.faults[""] = {Fault::Unreachable};
        bystander.watch(80min);
    }

    void raiseAlert() {
        server.content.alerts = {
            {.eventID = ++lastID,
             .description = "Flood warning",
             .expires = DateTimeFormatter::getSQLiteDateTime(clock.now() + 15min)}};
        server.commands.push_back({"IPAWS", "NEW"});
        bystander.watch(15min);
    }

    void shiftClock(Millis shift) {
        // Noted before the shift, because after a step back the clock no longer tells how far it
        // had come. settleTheBill() needs the latest time ever shown.
        latestTime = std::max(latestTime, clock.now());
        clock.setWallClock(clock.now() + shift);
        // The player learns of it at its next tick, and the bystander must not be quicker.
        closedUntil = clock.elapsed() + GetParam().wakesWithin;
        bystander.watch(10min);
    }

    /// As on a device without a battery, until it has heard from a time server.
    void loseClock() {
        // Adding the same difference back, rather than restoring a saved time, keeps the ten
        // minutes that pass in between: a clock lost at 14:00 returns at 14:10.
        const Millis error = clock.now() - fromLocal({1970, 1, 1, 12});
        shiftClock(-error);
        shiftClock(error);
    }

    void changeContentWithin(Millis longest) {
        // The change falls at a random point with the trouble in force before and after it. For
        // 4h, each wait is at most two hours.
        bystander.watch(upTo(longest / 2));
        changeContent();
        bystander.watch(upTo(longest / 2));
    }

    void changeContent() {
        // Drops what earlier changes added, so that with one to four new schedules there are three
        // to six in all.
        server.content.schedules.resize(2);
        for (int count = dice.between(1, 4); count > 0; --count) {
            const char* groups[] = {"city", "school", "tarvine", "sponsor"};
            const char* styles[] = {"full_linear", "full_random", "single_linear", "single_random"};
            standin::Schedule& schedule = addSchedule(groups[dice.between(0, 3)]);
            schedule.package.playStyle = styles[dice.between(0, 3)];
            schedule.rotationFrequency = dice.between(1, 2);
            schedule.loops = dice.between(1, 2);
            schedule.sponsor = dice.between(0, 3) == 0;
        }
        server.announceContent();
    }

    standin::Schedule& addSchedule(const char* group) {
        // IDs only count up, so new media never pass for old ones. The schedule and its package
        // take the ID of their last medium: from a lastID of 6, a picture gets 7, a clip 8, and
        // the schedule 8 too.
        std::vector media{standin::image(++lastID, "picture", dice.between(8, 20))};
        if (dice.between(0, 1))
            media.push_back(standin::video(++lastID, "clip", dice.between(15, 30)));
        return server.content.schedules.emplace_back(
            standin::Schedule{.id = lastID,
                              .package = {lastID, std::move(media)},
                              .dayStart = QTime(opensAt, 0).toString(),
                              .dayEnd = QTime(closesAt, 0).toString(),
                              .type = group});
    }

    bool playable() {
        const LocalTime now = toLocal(clock.now());
        // Each call outside the opening hours pushes the limit on, so the grace runs from the last
        // such call. With 61s, a call at 05:59:59 excuses silence until 06:01:00.
        if (now.year == 1970 || now.hour < opensAt || now.hour >= closesAt)
            closedUntil = clock.elapsed() + GetParam().wakesWithin;
        return !formatting && clock.elapsed() > closedUntil;
    }

    /// Nobody tells the player that the trouble is over. At worst it waits out a request's 30
    /// minutes, and then for the hourly verification.
    void expectRecovery() {
        server.faults.clear();
        server.unreachableSchemes.clear();
        bystander.watch(2min);
        // Taken two minutes after the faults are gone, so a verification that ended during the
        // trouble does not count as recovery.
        const Instant healed = clock.now();
        ASSERT_TRUE(bystander.watchUntil(
            [&] { return properties().lastSuccessfulVerify.get() > healed; }, 2h))
            << stderrLines.mid(stderrLines.size() - 20).join('\n').toStdString();
        EXPECT_EQ(properties().playerStatus, PlayerStatus::STABLE);

        // The lists are compared in order and in full: media that the server has dropped must be
        // gone from the table, just as new ones must be in it.
        QStringList wanted;
        for (const int mediaID : server.content.placedMedia().keys())
            wanted.append(QString::number(mediaID));
        EXPECT_EQ(selectTexts(database().connection, "SELECT mediaID FROM media ORDER BY 1"),
                  wanted);
    }

    void expectCalm() {
        // Only exits from here on are judged, since the trouble itself may rightly have ended the
        // player.
        const std::size_t earlierExits = exits.size();
        bystander.watch(10min + upTo(30min));
        for (const Instant exit : std::span(exits).subspan(earlierExits))
            EXPECT_EQ(toLocal(exit).hour, 2) << "a healthy player ends only at night";
    }

    // Called after recovery and calm, so at least twelve minutes have passed in which a backlog
    // could drain.
    void expectNothingPiledUp() {
        EXPECT_LE(database().logDatabase.waitingRows().size(), 10);
        EXPECT_LE(database().logDatabase.waitingUploads().size(), maxQueuedEvents);
        EXPECT_LE(network.mostOpenTransfers, 30);
    }

    /// Until every hour that the clock has ever shown is over, uploaded and checked.
    Instant settleTheBill() {
        // If the clock was set back, the day it had reached before counts. The shift leads to
        // 01:30 on the day after, and the watching that follows carries the player through the
        // hour in which it may exit.
        const Instant end = startOfDay(std::max(latestTime, clock.now()), 1);
        shiftClock(end + 90min - clock.now());
        bystander.watch(2h);
        return end;
    }

    Millis upTo(Millis longest) {
        return toMillis(dice.uniform() * static_cast<double>(longest.count()));
    }

    // Must be declared before dice, which is initialised from it.
    const std::uint64_t seed = testSeed();
    /// Apart from the player's own draws, so that a change in those leaves the week as it is.
    Random dice{seed};
    Bystander bystander{*this};
    int lastID = 0;
    // Starts raised, so that no gap counts while the fixture is built and the player first loads.
    // The test lowers it after a minute.
    bool formatting = true;
    Millis closedUntil{0};
    Instant latestTime;
};

// One week begins ahead of the autumn change, when an hour repeats, and the other ahead of the
// spring change, when an hour is missing.
INSTANTIATE_TEST_SUITE_P(BothScheduleTypes, TroubledWeek,
                         testing::Values(Display{"basic", 0, {2024, 10, 31}, 1s},
                                         Display{"kav", 1, {2024, 3, 7}, 61s}));

TEST_P(TroubledWeek, ThePlayerPlaysOnRecoversAndBillsEveryPlay) {
    bystander.playable = [this] { return playable(); };
    bystander.watch(1min);
    formatting = false;

    std::vector<Trouble> ahead;
    while (clock.elapsed() < week && !HasFailure()) {
        // Refilled only when used up, so each trouble strikes once before any strikes again.
        if (ahead.empty()) {
            ahead = troubles();
            dice.shuffle(ahead);
        }
        // A copy, because pop_back() destroys the element.
        const Trouble trouble = ahead.back();
        ahead.pop_back();
        SCOPED_TRACE(trouble.name + (" from " + textOf(clock.now())));

        trouble.strike();
        expectRecovery();
        expectCalm();
        expectNothingPiledUp();
        // Checked in every round, so that the trace names the trouble during which the gap first
        // grew too long.
        EXPECT_LT(bystander.longestGap.length, 3s) << "until " << textOf(bystander.longestGap.end);
    }
    if (HasFailure())
        return;

    EXPECT_THAT(bystander.billingErrors(settleTheBill()), IsEmpty());
    // An empty list of billing errors proves little unless plenty was played.
    EXPECT_GT(bystander.plays.size(), 15'000);
    EXPECT_GE(std::ranges::count(exits, 2, [](Instant exit) { return toLocal(exit).hour; }), 4);
    // Files of dropped media must have been deleted from the storage too.
    EXPECT_EQ(MediaUtil::getListOfLocalMediaFiles(properties().storage).size(),
              server.content.placedMedia().size());
}

} // namespace
} // namespace signage
