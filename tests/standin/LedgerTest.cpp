/*
 * Checks that the ledger keeps the latest upload for each period and counts its plays by day, for
 * single plays as well as tallies.
 */
#include "standin/Ledger.h"

#include <gtest/gtest.h>

namespace signage::standin {

namespace {

QString playAt(const QString& timeAndOffset) {
    return R"(1\Sun Nov 3 )" + timeAndOffset + R"( 2024\10\101\5\a.png\2024-11-3 1:0:0\10\)";
}

TEST(Ledger, AnUploadReplacesItsPeriodWhichSpansBothOccurrencesOfARepeatedHour) {
    Ledger ledger;
    const QString period = "2024/11/3 1:0:0";
    ASSERT_TRUE(ledger.enterPlays(period, playAt("01:30:00 GMT-0500")));
    ASSERT_TRUE(ledger.enterPlays(period, playAt("01:40:00 GMT-0400")));
    ASSERT_TRUE(ledger.enterPlays(period, playAt("01:10:00 GMT-0500") + '\n' +
                                              playAt("01:20:00 GMT-0400")));
    // The second line is cut short, so the upload is refused as a whole and the two plays entered
    // before remain.
    EXPECT_FALSE(ledger.enterPlays(period, playAt("01:20:00 GMT-0400") + "\n1\\cut"));

    const std::vector<Ledger::Play> plays = ledger.plays();
    ASSERT_EQ(plays.size(), 2U);
    // Plays come out by time and not in the order sent: 01:20 GMT-0400 is 05:20Z and 01:10
    // GMT-0500 is 06:10Z, 50 minutes later.
    EXPECT_EQ(plays[0].start.secsTo(plays[1].start), 50 * 60);
    EXPECT_TRUE(ledger.checkPlays({2024, 11, 3}, 2).matched());
    EXPECT_FALSE(ledger.checkPlays({2024, 11, 4}, 2).matched());
}

TEST(Ledger, TalliesCountTheLatestUploadOfEachHour) {
    Ledger ledger;
    ASSERT_TRUE(ledger.enterTallies(1, R"(1\101\5\a.png\2024-11-03\10\360\)"));
    ASSERT_TRUE(ledger.enterTallies(1, R"(1\101\5\a.png\2024-11-03\10\720\)"));
    ASSERT_TRUE(ledger.enterTallies(2, R"(1\101\5\a.png\2024-11-03\10\7\)"));
    ASSERT_TRUE(ledger.enterTallies(2, R"(1\101\5\a.png\2024-11-04\10\9\)"));
    // For hour 1, 720 replaces 360. The 9 for hour 2 belongs to November 4 and leaves the 7 alone,
    // so November 3 has 727.
    EXPECT_EQ(ledger.checkTallies({2024, 11, 3}, 0).serverCount, 727);
}

} // namespace

} // namespace signage::standin
