#include "playback/SetAsideMedia.h"

#include "platform/Clock.h"
#include "platform/Diagnostics.h"
#include "platform/FatalSignals.h"
#include "platform/Files.h"
#include "platform/Numbers.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace signage {

namespace {

/// The record holds a few lines after each start, and the list an item set aside in the last day
/// a line. Anything past these sizes is the fault of something else, whose end alone is read.
constexpr qint64 recordLimit = 64 * 1024;
constexpr qint64 listLimit = 1024 * 1024;

constexpr qsizetype keyLength = 16;

/// The whole lines of the last `limit` bytes of the file; none where it cannot be read.
QStringList linesAtTheEndOf(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 start = std::max<qint64>(0, file.size() - limit);
    file.seek(start);
    QByteArray content = file.read(limit);
    if (start > 0)
        content.remove(0, content.indexOf('\n') + 1);
    return QString::fromUtf8(content).split('\n', Qt::SkipEmptyParts);
}

QString timeText(Instant instant) {
    return QDateTime::fromMSecsSinceEpoch(toEpochMillis(instant)).toUTC().toString(Qt::ISODate);
}

std::optional<Instant> timeOf(const QString& text) {
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return fromEpochMillis(time.toMSecsSinceEpoch());
}

} // namespace

/// One run of the player as the record tells it: a start mark, and the line that a death by a
/// fatal signal appended, if any.
struct SetAsideMedia::Run {
    Instant start;
    QString version;
    /// The key of the item on screen at its death, empty where there was none.
    std::optional<QString> death;
    QString deathLine;

    QString lines() const {
        return "start " + timeText(start) + ' ' + version + '\n' +
               (death ? deathLine + '\n' : QString());
    }
};

namespace {

/// Appends to the file and waits for the disk: a start mark lost to a power cut would join the
/// deaths on either side of it into a row.
void append(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        file.write(content) != content.size() || !file.flush() || fsync(file.handle()) != 0)
        throw FileError(path, file.errorString());
}

/// Replaces the file and waits until the folder names the new one, so that a power cut cannot
/// undo the list after the record was emptied for it, or the record after this run marked itself.
void keep(const QString& path, const QByteArray& content) {
    replaceFile(path, content);
    const int folder = open(QFile::encodeName(QFileInfo(path).path()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

} // namespace

// A line that is not of this form (cut short, of another version's form, or before the first start
// mark) is passed over, and of several deaths in one run only the first counts.
std::vector<SetAsideMedia::Run> SetAsideMedia::runsOf(const QStringList& lines) {
    static const QRegularExpression startMark("^start (\\S+) (\\S+)$");
    static const QRegularExpression deathLine("^\\d{1,2} ([0-9a-f]{16})?$");
    std::vector<Run> runs;
    for (const QString& line : lines) {
        if (const auto mark = startMark.match(line); mark.hasMatch()) {
            if (const auto start = timeOf(mark.captured(1)))
                runs.push_back({*start, mark.captured(2), std::nullopt, {}});
        } else if (const auto death = deathLine.match(line);
                   death.hasMatch() && !runs.empty() && !runs.back().death) {
            runs.back().death = death.captured(1);
            runs.back().deathLine = line;
        }
    }
    return runs;
}

SetAsideMedia::SetAsideMedia(StorageFolder storage, const Clock& clock, Diagnostics& diagnostics,
                             QString version)
    : storage(std::move(storage)), clock(clock), diagnostics(diagnostics),
      version(std::move(version)) {
    const Instant now = clock.now();
    const bool tidied = readList(now);
    const QString record = this->storage.resolve(recordFile);
    const std::vector<Run> runs = runsOf(linesAtTheEndOf(record, recordLimit));
    // When the last death came, where no start has marked itself after it, as none can on a disk
    // that refuses every write. A clock set back since then sets back the time too.
    const QDateTime written = QFileInfo(record).lastModified();
    const bool added = setAsideFrom(
        runs, written.isValid() ? std::min(fromEpochMillis(written.toMSecsSinceEpoch()), now) : now,
        now);
    const bool listKept = !(added || tidied) || save();
    const Run thisRun{now, this->version, std::nullopt, {}};
    try {
        // The deaths go only once the list that they have added to is kept.
        if (added && !listKept) {
            append(record, thisRun.lines().toUtf8());
            return;
        }
        // The last run's death, for the next start to compare with.
        QString last;
        if (!runs.empty() && runs.back().death && !runs.back().death->isEmpty() &&
            !find(*runs.back().death))
            last = runs.back().lines();
        try {
            keep(record, (last + thisRun.lines()).toUtf8());
        } catch (const FileError&) {
            // On a full disk. The deaths that the list holds must go, which needs no room, lest a
            // later start find them again once the item has come back; and the mark may still fit
            // at the end of the record's last block.
            if (!QFile::resize(record, 0))
                throw FileError(record, "cannot be emptied");
            append(record, (last + thisRun.lines()).toUtf8());
        }
    } catch (const FileError& error) {
        diagnostics.report(QString("This run's start cannot be marked: ") + error.what());
    }
}

bool SetAsideMedia::readList(Instant now) {
    static const QRegularExpression entryLine(
        "^([0-9a-f]{16})\t([^\t]+)\t([^\t]+)\t([^\t]+)(?:\t(.*))?$");
    const QStringList listed = linesAtTheEndOf(storage.resolve(listFile), listLimit);
    for (const QString& line : listed) {
        const auto match = entryLine.match(line);
        const auto since = match.hasMatch() ? timeOf(match.captured(2)) : std::nullopt;
        if (since && !find(match.captured(1))) {
            list.push_back({match.captured(1), *since, match.captured(3), timeOf(match.captured(4)),
                            match.captured(5)});
        }
    }
    std::erase_if(list, [&](const Entry& entry) { return liftsAt(entry, now); });
    return std::cmp_not_equal(list.size(), listed.size());
}

bool SetAsideMedia::setAsideFrom(const std::vector<Run>& runs, Instant lastDeath, Instant now) {
    bool added = false;
    for (std::size_t second = 1; second < runs.size(); ++second) {
        const Run& earlier = runs[second - 1];
        const Run& later = runs[second];
        if (!later.death || later.death->isEmpty() || earlier.death != later.death ||
            earlier.version != later.version)
            continue;
        // Set aside as the next run started, which is this one unless the list could not be kept
        // then.
        const Entry entry{*later.death,
                          second + 1 < runs.size() ? runs[second + 1].start : lastDeath,
                          later.version,
                          std::nullopt,
                          {}};
        if (find(entry.key) || liftsAt(entry, now))
            continue;
        diagnostics.print("The player died in two runs in a row showing the item " + entry.key +
                          ", which is set aside");
        list.push_back(entry);
        added = true;
    }
    return added;
}

SetAsideMedia::Item SetAsideMedia::itemOf(const Media& media) const {
    const QDir root(storage.path());
    const auto fileOf = [&](const std::optional<QString>& path) {
        return path && !path->isEmpty() ? root.relativeFilePath(storage.resolve(*path)) : QString();
    };
    QStringList fields;
    if (media.mediaType == "doodle")
        fields.append("doodle " + numberText(media.mediaID));
    // An endorsement knows its file by its location alone.
    fields.append(
        fileOf(media.androidFileLocation ? media.androidFileLocation : media.fileLocation));
    for (const DoodleAsset& asset : media.doodleAssets)
        fields.append(fileOf(asset.androidFileLocation));
    fields.removeAll(QString());
    // A tab cannot be in a file's name here; a line break would end the list's line.
    QString line = fields.join('\t').replace('\n', ' ');
    return {keyOf(line), line};
}

QString SetAsideMedia::keyOf(const QString& line) {
    return QString::fromLatin1(QCryptographicHash::hash(line.toUtf8(), QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(keyLength));
}

bool SetAsideMedia::liftsAt(const Entry& entry, Instant now) const {
    return entry.version != version || now < entry.since - clockSlack ||
           now - entry.since >= longestAside;
}

SetAsideMedia::Entry* SetAsideMedia::find(const QString& key) {
    const auto found = std::ranges::find(list, key, &Entry::key);
    return found != list.end() ? &*found : nullptr;
}

bool SetAsideMedia::holds(const Item& item) {
    const Instant now = clock.now();
    lift("has been aside for its time, or the clock has been set back, and it plays again",
         [&](const Entry& entry) { return liftsAt(entry, now); });
    Entry* entry = find(item.key);
    if (!entry)
        return false;
    if (entry->line.isEmpty()) {
        // First met since it was set aside: named for people, and lifted if a file of it has come
        // anew before.
        entry->line = item.line;
        const QStringList fields = item.line.split('\t');
        if (std::ranges::any_of(fields,
                                [&](const QString& field) { return downloaded.contains(field); })) {
            lift("has been downloaded anew and plays again",
                 [&](const Entry& lifted) { return lifted.key == item.key; });
            return false;
        }
        save();
    }
    return true;
}

bool SetAsideMedia::reportDue(const Item& item) {
    const Instant now = clock.now();
    Entry* entry = find(item.key);
    if (!entry ||
        (entry->reported && now >= *entry->reported && now - *entry->reported < reportSpacing))
        return false;
    entry->reported = now;
    save();
    return true;
}

void SetAsideMedia::fileDownloaded(const QString& path) {
    const QString file = QDir(storage.path()).relativeFilePath(path);
    downloaded.insert(file);
    lift("has a file downloaded anew, " + file + ", and plays again",
         [&](const Entry& entry) { return entry.line.split('\t').contains(file); });
}

void SetAsideMedia::lift(const QString& why, const std::function<bool(const Entry&)>& lifted) {
    bool any = false;
    for (const Entry& entry : list) {
        if (lifted(entry)) {
            diagnostics.print("The item " + (entry.line.isEmpty() ? entry.key : entry.line) + ' ' +
                              why);
            any = true;
        }
    }
    if (any) {
        std::erase_if(list, lifted);
        save();
    }
}

void SetAsideMedia::showing(const Item& item) {
    if (std::exchange(published, item.key) != item.key)
        FatalSignals::publish(item.key.toStdString());
}

void SetAsideMedia::showingNothing() {
    showing({});
}

bool SetAsideMedia::save() {
    QByteArray content;
    for (const Entry& entry : list) {
        content +=
            (entry.key + '\t' + timeText(entry.since) + '\t' + entry.version + '\t' +
             (entry.reported ? timeText(*entry.reported) : QString("-")) + '\t' + entry.line + '\n')
                .toUtf8();
    }
    try {
        keep(storage.resolve(listFile), content);
        return true;
    } catch (const FileError& error) {
        diagnostics.report(QString("The list of set-aside media cannot be kept: ") + error.what());
        return false;
    }
}

} // namespace signage
