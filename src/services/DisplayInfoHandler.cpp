#include "services/DisplayInfoHandler.h"

#include "content/Database.h"
#include "core/Properties.h"
#include "services/DisplayInfoReply.h"

namespace signage {

DisplayInfoHandler::DisplayInfoHandler(const Platform& platform, Database& database,
                                       Properties& properties, CompletionNotifier notifyComplete,
                                       std::function<void()> refreshAlerts)
    : diagnostics(platform.diagnostics), database(database), playerProperties(properties),
      notifyComplete(std::move(notifyComplete)), refreshAlerts(std::move(refreshAlerts)),
      getDisplayInfoService(platform, properties,
                            [this](const XmlElement& reply) { displayInfoResult(reply); }),
      retryTimer(
          platform.clock, 30s, [this] { getDisplayInfo(); }, Timer::Mode::Once) {}

void DisplayInfoHandler::getDisplayInfo() {
    // The shared state learns the serial ID of a new display only with the first reply.
    const QString& known = playerProperties.displaySerialID;
    getDisplayInfoService.getDisplayInformation(known.isEmpty() ? storedSerialID() : known);
}

QString DisplayInfoHandler::storedSerialID() {
    return database.getSerialNumber().value_or(QString());
}

void DisplayInfoHandler::displayInfoResult(const XmlElement& reply) {
    // First, because the requests that a display info sets off send it.
    diagnostics.attempt("The serial ID cannot be read",
                        [this] { playerProperties.displaySerialID = storedSerialID(); });

    const XmlElement display = reply["displays.display"];
    bool settled = reply["displays"].hasChildren() && reply.all("displays.display").size() <= 1;
    if (settled && display.hasChildren()) {
        settled = diagnostics.attempt("The display info cannot be applied",
                                      [&] { accept(readDisplayInfo(display)); });
    }
    if (!settled)
        retryTimer.start();
}

void DisplayInfoHandler::accept(DisplayInfo info) {
    // A display that has been shipped goes into service as soon as it hears from its server.
    const QString mode = playerProperties.playerMode;
    if (mode == "shipped" || (mode == "finalized" && info.playerMode == "shipped")) {
        info.playerMode = "actual";
        playerProperties.playerMode = "actual";
        playerProperties.syncSchedule = true;
    } else if (mode == "demo" || mode == "actual") {
        playerProperties.playerMode = info.playerMode.value_or(QString());
    }

    database.setDisplayInfo(info);
    notifyComplete(playerProperties.flagRestartOnUpdate ? CommandTags::DISPLAY_UPDATEINFORESTART
                                                        : CommandTags::DISPLAY_UPDATEINFO);
    if (playerProperties.ipawsEnabled)
        refreshAlerts();
}

} // namespace signage
