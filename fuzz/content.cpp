// A master reply on its whole way: parsed, stored, downloaded, listed and selected from.

#include "content/Database.h"
#include "core/Properties.h"
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/SeedContent.h"
#include "platform/Files.h"
#include "standin/Replies.h"
#include "support/StoreFixture.h"
#include "sync/LoadingServices.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace signage {

namespace {

/// An empty content store and its loader. Every download succeeds.
struct Store : SimulatedPlatform {
    // The file goes in place before start(), so the database opens it. The first store of the
    // process starts from an empty file; each later one starts from the bytes that the first
    // start() left behind.
    Store() {
        // Creating the tables takes longer than all that is fuzzed.
        static QByteArray emptyDatabase;
        const QString file = properties.getNewFileLocation(StorageFolder::contentDatabase);
        replaceFile(file, emptyDatabase);
        database.start();
        // True until a started database has been read back, so in practice for the first store
        // alone.
        if (emptyDatabase.isEmpty())
            emptyDatabase = readFile(file).value();
        network.fallback = [](const SentRequest&) { return SimulatedReply{"a media file"}; };
    }

    // Members are built in this order and destroyed in reverse: each one below takes references to
    // those above it, and the folder must outlive whatever keeps files in it.
    const TempFolder folder;
    Properties properties{testSettings(folder), clock, random};
    Database database{platform, properties};
    LoadingServices loader{platform, properties, database};
};

// Cuts the folder's own path off each file and matches the rest, from its leading slash.
// "/storage/12_3.png" and "/storage/endorsements/7.jpg" pass; "/storage/menu.png" fails, since a
// name taken from a reply could look like that. The ending after the first dot is free, but may
// hold no slash.
void requireOnlyOwnFileNames(const TempFolder& folder) {
    static const QRegularExpression ownName(
        R"(\A/storage/(playerDB|logDB|(doodlesMedia/doodle_|endorsements/)?[-0-9_]+)\.[^/]*\z)");
    // Hidden files are walked too, or a name that begins with a dot would go unnoticed.
    for (QDirIterator walk(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         walk.hasNext();) {
        const QString name = walk.next().mid(folder.path().size());
        require(ownName.match(name).hasMatch(), "the player alone names its files. " + name);
    }
}

} // namespace

// Each input gets a new store, so no rows or files carry over and a failure repeats from its input
// alone.
void fuzzOne(const QByteArray& input) {
    Store store;
    store.network.on("/masterGetSchedule_v4-0-2.php", {input});
    store.loader.LoadAllData();
    store.clock.advance(2s);

    // The check knows the message by its opening words, so it must change along with them.
    for (const QString& line : store.stderrLines)
        require(!line.startsWith("The content cannot be saved"), "a bad row costs only itself");
    requireOnlyOwnFileNames(store.folder);

    // The results are dropped: these calls only have to come back, whatever rows the reply left.
    store.database.getMediaList();
    store.database.verifyMediaFiles();
    for (const char* scheduleType : {"basic", "kav"}) {
        store.properties.scheduleType = scheduleType;
        for (int turn = 0; turn < 3; ++turn)
            store.database.returnNextBasicAdvertisement2();
    }
    requireNoEscapedException(store.stderrLines);
}

// Gives five replies: the seed content, then the plain schedule once in each play style. Each
// reply is rendered before the next style overwrites the last.
QByteArrayList seeds() {
    standin::Content plain;
    plain.addSchedule({standin::image(1, "a picture"), standin::video(2, "a film")});
    QByteArrayList replies{standin::masterReply(seedContent(), "http://cms.test").toUtf8()};
    for (const char* style : {"single_linear", "single_random", "full_random", "conditional"}) {
        plain.schedules.front().package.playStyle = style;
        replies.append(standin::masterReply(plain, "http://cms.test").toUtf8());
    }
    return replies;
}

} // namespace signage
