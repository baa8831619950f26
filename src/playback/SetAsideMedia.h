#pragma once

#include "core/Media.h"
#include "core/StorageFolder.h"
#include "platform/Time.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <vector>

namespace signage {

class Clock;
class Diagnostics;

/// The items at which the player died of a fatal signal in two runs in a row, which the display
/// loop skips while anything else can play. An item stays aside for a day at most from the second
/// death, by the wall clock, and is lifted at once by a clock set back past that time, by a
/// download of one of its files, and by a start of another version of the player.
///
/// Every start marks itself in `fatalSignals.txt`, to which a dying process appends the key of the
/// item on screen; so a run that ended any other way, in order, by SIGTERM, a kill or a power cut,
/// breaks the row. The list is kept in `setAside.txt`, an item a line: its key, when and by which
/// version it was set aside, when a skip of it was last reported, and the item's fields for people
/// to read. Both are text files, which the media sweep spares. Neither file can stop a start: what
/// cannot be read sets nothing aside.
class SetAsideMedia {
public:
    static constexpr const char* recordFile = "fatalSignals.txt";
    static constexpr const char* listFile = "setAside.txt";
    static constexpr auto longestAside = std::chrono::hours(24);
    static constexpr auto reportSpacing = std::chrono::hours(1);
    /// A clock set back by no more than this, as a time server may correct it, lifts nothing.
    static constexpr auto clockSlack = std::chrono::minutes(5);

    /// An item as the record and the list tell it apart from others.
    struct Item {
        /// A hash of `line`, of a fixed length, which the dying process can note whatever the item.
        QString key;
        /// An image's or a video's file, or a doodle's number and the files of its assets, in
        /// fields separated by tabs.
        QString line;
    };

    /// Reads the list and the record, sets aside an item at which the last two runs of this
    /// `version` died, and marks this run's start in the record. The deaths that the list has not
    /// been saved with stay in the record, for the next start to find again. A file that cannot be
    /// written is reported, and the list holds in memory.
    SetAsideMedia(StorageFolder storage, const Clock& clock, Diagnostics& diagnostics,
                  QString version);

    Item itemOf(const Media& media) const;
    static QString keyOf(const QString& line);

    /// Whether the item is set aside now, having lifted those whose time is up.
    bool holds(const Item& item);

    /// Whether a skip of an item set aside is to be reported: the first, and then one an hour, over
    /// restarts too.
    bool reportDue(const Item& item);

    /// Lifts every item with that file, given by its absolute path.
    void fileDownloaded(const QString& path);

    /// A death from now on is noted as one at this item, or at none.
    void showing(const Item& item);
    void showingNothing();

private:
    struct Run;

    struct Entry {
        QString key;
        Instant since;
        QString version;
        /// When a skip of it was last reported.
        std::optional<Instant> reported;
        /// Empty until the display loop has met the item in this run or an earlier one.
        QString line;
    };

    /// The runs that the record tells of, oldest first.
    static std::vector<Run> runsOf(const QStringList& lines);
    /// Tells whether it passed over lines or lifted items.
    bool readList(Instant now);
    /// Tells whether it set an item aside.
    bool setAsideFrom(const std::vector<Run>& runs, Instant lastDeath, Instant now);
    bool liftsAt(const Entry& entry, Instant now) const;
    Entry* find(const QString& key);
    void lift(const QString& why, const std::function<bool(const Entry&)>& lifted);
    bool save();

    const StorageFolder storage;
    const Clock& clock;
    Diagnostics& diagnostics;
    const QString version;
    std::vector<Entry> list;
    /// The files downloaded in this run, for items that the loop has not yet met.
    QSet<QString> downloaded;
    /// The key that a death would note now, empty for none; unknown before the first.
    std::optional<QString> published;
};

} // namespace signage
