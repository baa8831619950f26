/*
 * Keeps the pies in SQL tables and answers what applies at the clock's present time. Saving
 * empties a table and fills it again in one transaction. The queries for transitory pies compare
 * local times of day as text, and the lookup of the next moment builds on the lookup of the pie in
 * force.
 */
#include "schedule/PieStore.h"

#include "core/DateTimeFormatter.h"
#include "platform/Clock.h"
#include "platform/SqlTable.h"
#include "schedule/Moment.h"

#include <algorithm>

namespace signage {

namespace {

// Saving and reading both go through these pairs, so a share added here needs its column in both
// pie tables.
constexpr std::pair<std::string_view, double BasePie::*> shareColumns[] = {
    {"schoolPercentage", &BasePie::schoolPercentage},
    {"cityPercentage", &BasePie::cityPercentage},
    {"sponsorPercentage", &BasePie::sponsorPercentage},
    {"adminPercentage", &BasePie::adminPercentage},
};

// Text sorts like time only with two digits in each place: "9:30:00" would come after "10:00:00".
constexpr const char* timeOfDayPattern = "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]";

SqlFields withShares(const BasePie& pie, SqlFields fields = {}) {
    for (const auto& [column, share] : shareColumns)
        fields.emplace_back(column, pie.*share);
    return fields;
}

BasePie sharesOf(const SqlRow& row) {
    BasePie pie;
    // A stored 25 becomes 0.25. A pie read here must not be saved again as it is, or the next read
    // would give 0.0025.
    for (const auto& [column, share] : shareColumns)
        pie.*share = row[column].toReal() / 100;
    return pie;
}

TransitoryPie transitoryPieOf(const SqlRow& row) {
    return {sharesOf(row), row["entryID"].toInt(), row["startTime"].text(), row["endTime"].text()};
}

QString timeOfDay(Instant instant) {
    const LocalTime local = toLocal(instant);
    return QString::asprintf("%02d:%02d:%02d", local.hour, local.minute, local.second);
}

} // namespace

void PieStore::saveBasePie(const BasePie& pie) {
    connection.transaction([&] {
        emptyTable(connection, "basePie");
        insertRow(connection, "basePie", withShares(pie));
    });
}

void PieStore::saveTransitoryPies(const std::vector<TransitoryPie>& pies) {
    connection.transaction([&] {
        emptyTable(connection, "transitoryPie");
        for (const TransitoryPie& pie : pies) {
            insertRow(connection, "transitoryPie",
                      withShares(pie, {{"entryID", pie.entryID},
                                       {"startTime", pie.startTimeString},
                                       {"endTime", pie.endTimeString}}));
        }
    });
}

BasePie PieStore::getBasePie() const {
    const SqlRows rows = connection.query("SELECT * FROM basePie");
    return rows.empty() ? BasePie() : sharesOf(rows.front());
}

std::vector<TransitoryPie> PieStore::getTransitoryPies() const {
    std::vector<TransitoryPie> pies;
    std::ranges::transform(connection.query("SELECT * FROM transitoryPie"),
                           std::back_inserter(pies), transitoryPieOf);
    return pies;
}

std::optional<TransitoryPie> PieStore::getAvailableTransitoryPie() const {
    const SqlRows rows =
        connection.query("SELECT * FROM transitoryPie WHERE ?1 BETWEEN startTime AND endTime "
                         "AND startTime GLOB ?2 AND endTime GLOB ?2 ORDER BY rowid LIMIT 1",
                         {timeOfDay(clock.now()), timeOfDayPattern});
    if (rows.empty())
        return std::nullopt;
    return transitoryPieOf(rows.front());
}

Instant PieStore::getNextTransPieToPlay() const {
    const Instant now = clock.now();
    std::optional<QString> time;
    if (const auto inForce = getAvailableTransitoryPie()) {
        time = inForce->endTimeString;
    } else {
        // `min` without a match still gives one row, holding NULL, so `front()` has a row to read.
        // At 10:00:00, with starts at 09:00:00, 12:00:00 and 15:00:00, it gives 12:00:00.
        const SqlRows rows = connection.query("SELECT min(startTime) AS next FROM transitoryPie "
                                              "WHERE startTime > ? AND startTime GLOB ?",
                                              {timeOfDay(now), timeOfDayPattern});
        time = rows.front()["next"].text();
    }
    return DateTimeFormatter::getComparibleTimeFromTimeString(now, time.value_or(""))
        .value_or(now + 1h);
}

// A sponsor that begins at 10:00 today is not listed before tomorrow, and one that ends at 10:00
// today is still listed after that. `DISTINCT` gives an instance with several rows once.
std::vector<int> PieStore::getAllAvailableSponsors(const QString& type) const {
    std::vector<int> instances;
    for (const SqlRow& row :
         connection.query("SELECT DISTINCT instanceID FROM basic_advertisements WHERE sponsor = 1 "
                          "AND ready = 1 AND type = ?1 AND startDateTime <= ?2 "
                          "AND endDateTime > ?2",
                          {type, startOfDay(clock.now())}))
        instances.push_back(row["instanceID"].toInt());
    return instances;
}

// `Moment` supplies the values for the first three parameters, so the type and the sponsor flag
// continue at ?4. Rows are counted, not instances, and `count(*)` gives a row even when nothing is
// open.
int PieStore::countOpen(const QString& type, bool sponsors) const {
    static const std::string statement =
        std::string("SELECT count(*) AS open FROM basic_advertisements WHERE ") + Moment::openRows +
        " AND type = ?4 AND sponsor = ?5";
    const SqlRows rows = connection.query(statement, Moment(clock.now()).values({type, sponsors}));
    return rows.front()["open"].toInt();
}

} // namespace signage
