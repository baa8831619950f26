#pragma once

#include "content/Database.h"
#include "platform/Files.h"
#include "support/StandIn.h"
#include "support/StoreFixture.h"
#include "sync/LoadingServices.h"

#include <QDirIterator>

namespace signage {

inline constexpr const char* masterPath = "/masterGetSchedule_v4-0-2.php";

/// The update time that the stand-in gives everything, as it appears in file names.
inline const QString stamp = "1704114000000";

/// A content store and its loader, in front of the stand-in server.
class SyncFixture : public PropertiesFixture {
public:
    SyncFixture() {
        serveInMemory(server, network);
        database.start();
        properties.displaySerialID = content.serialID;
        properties.displayID = 42;
        properties.scheduleType = "basic";
    }

    /// Runs a load to its end. True when it asked for verification.
    bool load() {
        properties.verifyImmediately = false;
        loader.LoadAllData();
        clock.advance(5s);
        return properties.verifyImmediately;
    }

    QStringList select(std::string_view statement) {
        return selectTexts(database.connection, statement);
    }

    QStringList logged(int code) const { return waitingMessages(database.logDatabase, code); }

    QString pathOf(const QString& name) const { return properties.storage.resolve(name); }

    void putFile(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(pathOf(name)).path());
        replaceFile(pathOf(name), bytes);
    }

    /// Everything in private storage but the player's databases, sorted.
    QStringList files() const {
        const QDir storage(properties.storage.path());
        QStringList names;
        for (QDirIterator walk(storage.path(), QDir::Files, QDirIterator::Subdirectories);
             walk.hasNext();) {
            if (const QString name = storage.relativeFilePath(walk.next()); !name.endsWith("DB.db"))
                names.append(name);
        }
        names.sort();
        return names;
    }

    standin::ContentServer server;
    standin::Content& content = server.content;
    Database database{platform, properties};
    LoadingServices loader{platform, properties, database};
};

} // namespace signage
