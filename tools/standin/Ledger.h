#pragma once

#include <QDateTime>

#include <map>
#include <vector>

namespace signage::standin {

/// The plays that an advertiser would be billed for: the latest upload of each period.
class Ledger {
public:
    struct Play {
        int scheduleID = 0;
        int packageID = 0;
        int mediaID = 0;
        QString alias;
        /// In whole seconds, with the offset from UTC that the line gave.
        QDateTime start;
        double playLength = 0;
        double scheduledPlayLength = 0;
    };

    /// The plays of one item in one clock hour.
    struct Tally {
        int scheduleID = 0;
        int packageID = 0;
        int mediaID = 0;
        QString alias;
        QDate date;
        int hour = 0;
        double playLength = 0;
        int playCount = 0;
    };

    /// One count request and its answer.
    struct DayCheck {
        QDate date;
        int playerCount = 0;
        int serverCount = 0;

        bool matched() const { return playerCount == serverCount; }
    };

    /// Each takes the `data` of one upload. False, with nothing kept, when a line is malformed.
    bool enterPlays(const QString& periodStart, const QString& data);
    bool enterTallies(int hour, const QString& data);

    /// Each compares a day's count in its form and notes the check.
    DayCheck checkPlays(QDate date, int playerCount);
    DayCheck checkTallies(QDate date, int playerCount);

    /// Both oldest first.
    std::vector<Play> plays() const;
    std::vector<Tally> tallies() const;

    std::vector<DayCheck> dayChecks;

private:
    /// By the period's start text, which is the same for both occurrences of the hour that repeats
    /// when clocks go back.
    std::map<QString, std::vector<Play>> playsByPeriod;
    std::map<std::pair<QDate, int>, std::vector<Tally>> talliesByHour;
};

} // namespace signage::standin
