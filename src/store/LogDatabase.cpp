#include "store/LogDatabase.h"

#include "core/DateTimeFormatter.h"
#include "core/Properties.h"
#include "platform/SqlTable.h"

namespace signage {

namespace {

constexpr int criticalErrorList[] = {
    1003, 1008, 1015, 1016, 1019, 1020, 1021, 1024, 1027, 1030, 1032, 1033, 1035, 1049, 1050, 1052,
    1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1068, 1069, 1070, 1071, 1073, 1074, 1075,
    1079, 1080, 1081, 1083, 1084, 1086, 1088, 1089, 1097, 1100, 1101, 1102, 1103, 1104, 1105, 1106,
    1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144,
    1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155, 1156, 1157, 1158};

constexpr int notificationList[] = {1010, 1022, 1025, 1040, 1056, 1067, 1072, 1076, 1078, 1082,
                                    1090, 1091, 1092, 1093, 1094, 1099, 1107, 1108, 1109, 1110,
                                    1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120,
                                    1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128};

static_assert(std::ranges::is_sorted(criticalErrorList) &&
              std::ranges::is_sorted(notificationList));

constexpr SqlColumn logColumns[] = {
    {"logID", "INTEGER PRIMARY KEY AUTOINCREMENT"},
    {"code", "INTEGER"},
    {"message", "TEXT"},
    {"timestamp", "TEXT"},
    {"localTimeStamp", "DATE"},
};

} // namespace

LogDatabase::LogDatabase(const Platform& platform, Properties& properties)
    : clock(platform.clock), diagnostics(platform.diagnostics), properties(properties),
      uploader(platform, properties), mainTmr(clock, 250ms, [this] { writeNext(); }) {
    connection.onActivity = [&properties](bool running) { properties.databaseQuery = running; };
    mainTmr.start();
}

void LogDatabase::start() {
    if (properties.logDatabaseReady)
        return;
    diagnostics.attempt("The event log cannot be set up", [this] {
        connection.open(properties.getNewFileLocation(StorageFolder::logDatabase));
        ensureTable(connection, {"log", logColumns}, [this](const SqlError&) {
            writeLog(1003, "Error Creating Column In Log Database");
        });
        properties.logDatabaseReady = true;
        connection.query("DELETE FROM log WHERE logID NOT IN "
                         "(SELECT logID FROM log ORDER BY logID DESC LIMIT 500)");
    });
}

void LogDatabase::writeLog(int code, const QString& message) {
    if (queue.size() < maxQueuedEvents)
        queue.push_back({code, message, clock.now()});
    if (std::ranges::binary_search(criticalErrorList, code))
        addCriticalError(code, message);
    else if (std::ranges::binary_search(notificationList, code))
        addNotification(code, message);
}

void LogDatabase::addCriticalError(int code, const QString& message) {
    uploader.add(PlayerCriticalError({code, message, clock.now()}));
}

void LogDatabase::addNotification(int code, const QString& message) {
    uploader.add(PlayerAlert{{code, message, clock.now()}});
}

void LogDatabase::writeNext() {
    if (queue.empty())
        return;
    const ProcessLog entry = std::move(queue.front());
    queue.pop_front();

    const QString timestamp = DateTimeFormatter::getLongDateText(entry.timeStamp);
    diagnostics.print(timestamp + " [" + QString::number(entry.logID) + "] " + entry.message);
    start();
    if (properties.logDatabaseReady) {
        diagnostics.attempt("The event log cannot be written", [&] {
            insertRow(
                connection, "log",
                {{"code", entry.logID}, {"message", entry.message}, {"timestamp", timestamp}});
        });
    }
    // Counted from here, so that a slow disk cannot keep the loop busy with the log.
    mainTmr.restart();
}

} // namespace signage
