#include "services/IPAWSTable.h"

#include "platform/SqlTable.h"

namespace signage::IPAWSTable {

namespace {

constexpr std::string_view table = "events";

constexpr SqlColumn columns[] = {
    {"eventID", "INTEGER"},         {"messageType", "VARCHAR(50)"},
    {"event", "VARCHAR(50)"},       {"responseType", "VARCHAR(50)"},
    {"urgency", "VARCHAR(50)"},     {"severity", "VARCHAR(50)"},
    {"certainty", "VARCHAR(50)"},   {"effective", "DATETIME"},
    {"onset", "DATETIME"},          {"expires", "DATETIME"},
    {"localEffective", "DOUBLE"},   {"localOnset", "DOUBLE"},
    {"localExpires", "DOUBLE"},     {"headline", "VARCHAR(50)"},
    {"description", "VARCHAR(50)"}, {"instruction", "VARCHAR(50)"},
    {"timestamp", "DATETIME"},      {"localTimestamp", "DOUBLE"},
    {"played", "INTEGER"},          {"expireString", "VARCHAR(50)"},
};

constexpr std::pair<std::string_view, QString IPAWSEvent::*> texts[] = {
    {"messageType", &IPAWSEvent::MessageType},   {"event", &IPAWSEvent::Event},
    {"responseType", &IPAWSEvent::ResponseType}, {"urgency", &IPAWSEvent::Urgency},
    {"severity", &IPAWSEvent::Severity},         {"certainty", &IPAWSEvent::Certainty},
    {"headline", &IPAWSEvent::Headline},         {"description", &IPAWSEvent::Description},
    {"instruction", &IPAWSEvent::Instruction},   {"expireString", &IPAWSEvent::ExpiresString},
};

constexpr std::pair<std::string_view, Instant IPAWSEvent::*> times[] = {
    {"localEffective", &IPAWSEvent::Effective},
    {"localOnset", &IPAWSEvent::OnSet},
    {"localExpires", &IPAWSEvent::Expires},
    {"localTimestamp", &IPAWSEvent::Timestamp},
};

SqlFields fieldsOf(const StoredAlert& alert) {
    SqlFields fields{{"eventID", alert.EventID}, {"played", alert.played}};
    for (const auto& [column, field] : texts)
        fields.emplace_back(column, alert.*field);
    for (const auto& [column, field] : times)
        fields.emplace_back(column, alert.*field);
    return fields;
}

} // namespace

void ensure(SqlConnection& connection) {
    ensureTable(connection, {table, columns});
}

std::vector<StoredAlert> read(SqlConnection& connection) {
    std::vector<StoredAlert> alerts;
    for (const SqlRow& row : connection.query("SELECT * FROM events")) {
        StoredAlert& alert = alerts.emplace_back();
        alert.EventID = row["eventID"].toInt();
        if (!row["played"].isNull())
            alert.played = row["played"].toInt() != 0;
        for (const auto& [column, field] : texts)
            alert.*field = row[column].text().value_or("");
        for (const auto& [column, field] : times)
            alert.*field = row[column].toInstant();
    }
    return alerts;
}

void write(SqlConnection& connection, const std::vector<StoredAlert>& alerts) {
    connection.transaction([&] {
        emptyTable(connection, table);
        for (const StoredAlert& alert : alerts)
            insertRow(connection, table, fieldsOf(alert));
    });
}

SqlRows toRows(const std::vector<StoredAlert>& alerts) {
    SqlRows rows;
    for (const StoredAlert& alert : alerts) {
        auto names = std::make_shared<std::vector<std::string>>();
        SqlValues values;
        for (const auto& [column, value] : fieldsOf(alert)) {
            names->emplace_back(column);
            values.push_back(value);
        }
        rows.emplace_back(std::move(names), std::move(values));
    }
    return rows;
}

} // namespace signage::IPAWSTable
