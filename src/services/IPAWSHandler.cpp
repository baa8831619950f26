#include "services/IPAWSHandler.h"

#include "services/AlertDate.h"

namespace signage {

namespace {

/// None for an alert without a readable time stamp or expiry.
std::optional<IPAWSEvent> readAlert(const XmlElement& alert, Instant now) {
    const auto text = [&](std::string_view name) { return alert[name].text().value_or(""); };
    const auto category = [&](std::string_view name) {
        return alert[name].text().value_or("UNKNOWN");
    };
    const auto timestamp = parseAlertDate(text("timestamp"));
    const auto expires = parseAlertDate(text("expires"));
    if (!timestamp || !expires)
        return std::nullopt;
    return IPAWSEvent{.EventID = alert["eventID"].toInt(),
                      .MessageType = category("messageType"),
                      .Event = text("event"),
                      .ResponseType = category("responseType"),
                      .Urgency = category("urgency"),
                      .Severity = category("severity"),
                      .Certainty = category("certainty"),
                      .Effective = parseAlertDate(text("effective")).value_or(now),
                      .OnSet = parseAlertDate(text("onset")).value_or(now),
                      .Expires = *expires,
                      .Headline = text("headline"),
                      .Description = text("description"),
                      .Instruction = text("instruction"),
                      .Timestamp = *timestamp,
                      .ExpiresString = text("expires")};
}

} // namespace

IPAWSHandler::IPAWSHandler(const Platform& platform, Properties& properties)
    : clock(platform.clock), diagnostics(platform.diagnostics), store(platform, properties),
      service(platform, properties, [this](const XmlElement& reply) { receiveIPAWSData(reply); }) {
    store.start();
}

void IPAWSHandler::receiveIPAWSData(const XmlElement& reply) {
    // Without this element the reply says nothing about the alerts, and a warning on screen must
    // not go for that. An empty one says that there are none.
    if (!reply["ipaws"].exists())
        return;
    std::vector<IPAWSEvent> events;
    for (const XmlElement& alert : reply.all("ipaws.alert")) {
        if (const auto event = readAlert(alert, clock.now())) {
            events.push_back(*event);
        } else if (alert.present()) {
            diagnostics.report(QString("Public alert %1 has no readable time stamp or expiry")
                                   .arg(alert["eventID"].toInt()));
        }
    }
    store.replaceIPAWSEvents(events);
}

} // namespace signage
