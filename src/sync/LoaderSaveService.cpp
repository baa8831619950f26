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

// Values of the column `pendingSave`.
constexpr int current = 0;
constexpr int pending = 1;

/// Replaces tables in two phases: the new rows are staged beside the current ones, and take their
/// place once they are all in.
class Replacement {
public:
    Replacement(SqlConnection& connection, LogDatabase& log) : connection(connection), log(log) {}

    void saveSchedules(const std::vector<Schedule>& records) { replace(schedules, records); }
    void savePackages(const std::vector<MediaPackage>& records) { replace(packages, records); }
    void saveMedia(const std::vector<Media>& records) { replace(media, records); }
    void saveConditions(const std::vector<Condition>& records) { replace(conditions, records); }
    void saveEndorsements(const std::vector<Endorsement>& records) {
        replace(endorsements, records);
    }

    void saveDoodles(const std::vector<DoodleAsset>& assets) {
        atWork = &doodles;
        beginStaging(doodles);
        beginStaging(animations);
        for (const DoodleAsset& asset : assets) {
            stage(doodles, stagedRow(asset));
            for (const Animation& animation : asset.animations)
                stage(animations, stagedRow(animation), QString::number(asset.doodleID) + ' ');
        }
        makeStagedCurrent(doodles);
        makeStagedCurrent(animations);
        atWork = nullptr;
    }

    void reportFailure(const SqlError& error) {
        // A failure of the transaction itself has no code of its own and goes under the schedules'.
        const Table& table = atWork ? *atWork : schedules;
        log.addCriticalError(table.generalFailureCode,
                             QString(table.saver) + " Saver - General Save Error: " + error.what());
    }

private:
    template <typename Record>
    void replace(const Table& table, const std::vector<Record>& records) {
        atWork = &table;
        beginStaging(table);
        for (const Record& record : records)
            stage(table, stagedRow(record));
        makeStagedCurrent(table);
        atWork = nullptr;
    }

    void beginStaging(const Table& table) {
        deleteMarked(table, pending);
        markAllCurrent(table);
    }

    void makeStagedCurrent(const Table& table) {
        deleteMarked(table, current);
        markAllCurrent(table);
    }

    void deleteMarked(const Table& table, int marker) {
        connection.query("DELETE FROM " + std::string(table.name) + " WHERE pendingSave=?",
                         {marker});
    }

    void markAllCurrent(const Table& table) {
        updateRows(connection, table.name, {{"pendingSave", current}});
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
    /// The table whose replacement has begun and not ended.
    const Table* atWork = nullptr;
};

} // namespace

void LoaderSaveService::save(const ContentLoad& load) {
    Replacement replacement(connection, log);
    try {
        connection.transaction([&] {
            replacement.saveSchedules(load.schedules);
            replacement.savePackages(load.packages);
            replacement.saveMedia(load.media);
            replacement.saveConditions(load.conditions);
            replacement.saveDoodles(load.doodles);
            replacement.saveEndorsements(load.endorsements);
        });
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
