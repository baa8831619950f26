#pragma once

#include "core/Media.h"
#include "core/StorageFolder.h"

#include <QStringList>

namespace signage {

class Diagnostics;

/// The items at which the player died of a fatal signal twice in a row. The display loop skips them
/// until one of their files is downloaded anew, across restarts. Items are told apart by a line of
/// fields: an image's or a video's file, or a doodle's number and the files of its assets.
///
/// The deaths are read from `fatalSignals.txt`, which the process appends to as it dies and empties
/// as it ends in order; so a kill, which does neither, leaves the count as it stood. The list is
/// kept in `setAside.txt`. Both are text files, which the media sweep spares.
class SetAsideMedia {
public:
    static constexpr const char* recordFile = "fatalSignals.txt";
    static constexpr const char* listFile = "setAside.txt";

    /// Reads the list, adds an item named by the last two deaths, and leaves the record with the
    /// last death only, or with none once that item is set aside. A file that cannot be written is
    /// reported, and the list holds in memory.
    SetAsideMedia(StorageFolder storage, Diagnostics& diagnostics);

    /// The line by which the record names the item.
    QString lineOf(const Media& media) const;

    /// Whether the item of this line is set aside.
    bool holds(const QString& line) const { return list.contains(line); }

    /// Lifts every item with that file, given by its absolute path.
    void fileDownloaded(const QString& path);

    /// Has a death note the item of this line, or none where it is empty.
    void presenting(const QString& line) const;

private:
    void readDeaths();
    void save(const char* name, const QStringList& lines);

    const StorageFolder storage;
    Diagnostics& diagnostics;
    QStringList list;
};

} // namespace signage
