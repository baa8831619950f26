#include "playback/SetAsideMedia.h"

#include "platform/Diagnostics.h"
#include "platform/FatalSignals.h"
#include "platform/Files.h"
#include "platform/Numbers.h"

#include <QDir>

namespace signage {

namespace {

QStringList linesOf(const std::optional<QByteArray>& content) {
    return QString::fromUtf8(content.value_or(QByteArray())).split('\n', Qt::SkipEmptyParts);
}

/// What a line of the record names: all that follows the signal's number.
QString itemOf(const QString& death) {
    return death.section(' ', 1);
}

} // namespace

SetAsideMedia::SetAsideMedia(StorageFolder storage, Diagnostics& diagnostics)
    : storage(std::move(storage)), diagnostics(diagnostics),
      list(linesOf(readFile(this->storage.resolve(listFile)))) {
    readDeaths();
}

void SetAsideMedia::readDeaths() {
    QStringList deaths = linesOf(readFile(storage.resolve(recordFile)));
    if (deaths.size() < 2)
        return;
    deaths = deaths.mid(deaths.size() - 2);
    const QString item = itemOf(deaths.back());
    if (!item.isEmpty() && item == itemOf(deaths.front())) {
        diagnostics.print("The player died twice in a row showing " + item +
                          ", which is set aside until it is downloaded anew");
        if (!list.contains(item))
            list.append(item);
        // The list first, so that a power cut in between loses nothing.
        save(listFile, list);
        deaths.clear();
    } else {
        deaths.pop_front();
    }
    save(recordFile, deaths);
}

QString SetAsideMedia::lineOf(const Media& media) const {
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
    // A tab cannot be in a file's name here; a line break would end the record's line.
    return fields.join('\t').replace('\n', ' ');
}

void SetAsideMedia::fileDownloaded(const QString& path) {
    const QString file = QDir(storage.path()).relativeFilePath(path);
    const qsizetype before = list.size();
    list.removeIf([&](const QString& line) { return line.split('\t').contains(file); });
    if (list.size() != before) {
        diagnostics.print(file + " has been downloaded anew and plays again");
        save(listFile, list);
    }
}

void SetAsideMedia::presenting(const QString& line) const {
    FatalSignals::publish(line.toStdString());
}

void SetAsideMedia::save(const char* name, const QStringList& lines) {
    QByteArray content;
    for (const QString& line : lines)
        content += line.toUtf8() + '\n';
    try {
        replaceFile(storage.resolve(name), content);
    } catch (const FileError& error) {
        diagnostics.report(QString("The list of set-aside media cannot be kept: ") + error.what());
    }
}

} // namespace signage
