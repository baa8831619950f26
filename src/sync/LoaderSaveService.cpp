#include "sync/LoaderSaveService.h"

#include "store/LogDatabase.h"
#include "sync/ContentRows.h"

#include <algorithm>

namespace signage {

namespace {

/// A content table, and how its failures are reported.
struct Table {
    const char* name;
    const char* saver;
    const char* records;
    int rowFailureCode;
    int generalFailureCode;
};

constexpr Table schedules{"basic_advertisements", "Schedule", "schedules", 1138, 1139};
constexpr Table packages{"media_packages", "Package", "packages", 1141, 1142};
constexpr Table media{"media", "Media", "media files (data)", 1144, 1145};
constexpr Table conditions{"conditions", "Condition", "conditions", 1147, 1148};
constexpr Table doodles{"doodleAssets", "Doodle", "doodles", 1150, 1151};
constexpr Table animations{"animations", "Doodle", "doodle animations for doodleID:", 1150, 1151};
constexpr Table endorsements{"endorsements", "Endorsement", "endorsements", 0, 0};

/// Replaces tables in two phases: the new rows are staged beside the old ones, whose `pendingSave`
/// is 0, and take their place once they are all in.
class Replacement {
public:
    Replacement(SqlConnection& connection, LogDatabase& log) : connection(connection), log(log) {}

    void run(const ContentLoad& load) {
        connection.transaction([&] {
            replace(schedules, load.schedules);
            replace(packages, load.packages);
            replace(media, load.media);
            replace(conditions, load.conditions);
            replaceDoodles(load.doodles);
            replace(endorsements, load.endorsements);
            atWork = &schedules;
        });
    }

    void reportFailure(const SqlError& error) {
        log.addCriticalError(atWork->generalFailureCode,
                             QString(atWork->saver) +
                                 " Saver - General Save Error: " + error.what());
    }

private:
    template <typename Record>
    void replace(const Table& table, const std::vector<Record>& records) {
        beginStaging(table);
        for (const Record& record : records)
            stage(table, stagedRow(record));
        makeStagedCurrent(table);
    }

    void replaceDoodles(const std::vector<DoodleAsset>& assets) {
        beginStaging(doodles);
        beginStaging(animations);
        for (const DoodleAsset& asset : assets) {
            stage(doodles, stagedRow(asset));
            for (const Animation& animation : asset.animations)
                stage(animations, stagedRow(animation), QString::number(asset.doodleID) + ' ');
        }
        makeStagedCurrent(doodles);
        makeStagedCurrent(animations);
    }

    void beginStaging(const Table& table) {
        atWork = &table;
        dropMarked(table, 1);
    }

    void makeStagedCurrent(const Table& table) { dropMarked(table, 0); }

    /// Deletes the rows that bear the marker, and marks the rest as current.
    void dropMarked(const Table& table, int marker) {
        connection.query("DELETE FROM " + std::string(table.name) + " WHERE pendingSave=?",
                         {marker});
        updateRows(connection, table.name, {{"pendingSave", 0}});
    }

    void stage(const Table& table, const SqlFields& row, const QString& subject = {}) {
        const auto skip = [&](const std::string& reason) {
            log.addCriticalError(table.rowFailureCode,
                                 QString(table.saver) +
                                     " Saver - There was an error saving one of the " +
                                     table.records + ' ' + subject + reason.c_str());
        };
        const auto missing =
            std::ranges::find_if(row, [](const auto& field) { return field.second.isNull(); });
        if (missing != row.end()) {
            skip("No usable value for " + std::string(missing->first));
            return;
        }
        try {
            insertRow(connection, table.name, row);
        } catch (const SqlError& error) {
            if (error.isStorageFailure())
                throw;
            skip(error.what());
        }
    }

    SqlConnection& connection;
    LogDatabase& log;
    /// A failure of the transaction itself has no code of its own and goes under the schedules'.
    const Table* atWork = &schedules;
};

} // namespace

void LoaderSaveService::save(const ContentLoad& load) {
    Replacement replacement(connection, log);
    try {
        replacement.run(load);
    } catch (const SqlError& error) {
        if (connection.isOpen())
            replacement.reportFailure(error);
        throw;
    }
}

void LoaderSaveService::setAllSchedulesToReady() {
    connection.query("UPDATE basic_advertisements SET ready=1");
}

} // namespace signage
