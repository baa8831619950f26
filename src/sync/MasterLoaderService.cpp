#include "sync/MasterLoaderService.h"

#include "core/Properties.h"
#include "sync/parsers/Parsers.h"

namespace signage {

namespace {

constexpr Millis requestTimeout = 30min;

/// Also how long a download may stall.
constexpr Millis idleTimeout = 30min;

} // namespace

MasterLoaderService::MasterLoaderService(const Platform& platform, Properties& properties,
                                         SqlConnection& connection, LogDatabase& log)
    : platform(platform), properties(properties), log(log),
      request(platform.http, SendRule::RefuseSecond, requestTimeout), saveService(connection, log),
      compiler(platform, properties, log,
               [this](MediaCompilerEvent outcome) { onDownloadsEnded(outcome); }) {
    platform.http.setDefaultIdleTimeout(idleTimeout);
}

void MasterLoaderService::loadAllData() {
    request.send(
        properties.serviceLocationFor(Endpoint::MASTER_SCHEDULE_SERVICE),
        {{"displaySerialID", properties.displaySerialID}, {"playerMode", properties.playerMode}},
        [this](const XmlElement& reply) { onReply(reply); });
}

void MasterLoaderService::onReply(const XmlElement& reply) {
    const std::optional<ContentLoad> load =
        parseMasterReply(reply, properties.storage, platform.clock.now(), log);
    if (!load) {
        platform.diagnostics.report("The server's content list is unusable and was ignored");
        return;
    }
    // The old content stays after a failed save, and so its files must not be swept.
    if (!platform.diagnostics.attempt("The content cannot be saved",
                                      [&] { saveService.save(*load); }))
        return;
    compiler.compileMedia(load->downloadList(properties.runtimeDoodle));
    if (properties.scheduleType == "kav")
        properties.updatePies = true;
}

void MasterLoaderService::onDownloadsEnded(MediaCompilerEvent outcome) {
    if (outcome == MediaCompilerEvent::ALL_LOADING_COMPLETE &&
        platform.diagnostics.attempt("The schedules cannot be marked ready",
                                     [this] { saveService.setAllSchedulesToReady(); }))
        properties.verifyImmediately = true;
}

} // namespace signage
