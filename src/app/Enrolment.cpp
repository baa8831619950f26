/*
 * Carries a key to the server and acts on the reply. registerPlayer tries the unsecure address,
 * registerFault repeats the request once at the secure one, and registerResult stores the serial
 * ID and runs a start-up pass. Re-registration has its own request object, uses the secure address
 * alone and shows the operator nothing.
 */
#include "app/Enrolment.h"

#include "app/Player.h"

namespace signage {

namespace {

constexpr const char* unreachable = "Unable To Contact Server";

} // namespace

Enrolment::Enrolment(const Platform& platform, Player& player, Dialog dialog)
    : diagnostics(platform.diagnostics), player(player), dialog(std::move(dialog)),
      RegisterKeyService(platform.http, SendRule::Parallel),
      reRegisterService(platform.http, SendRule::Parallel) {}

void Enrolment::registerPlayer() {
    // Rearms the single retry that registerFault uses up.
    attemptHTTPS = true;
    if (dialog.key().isEmpty())
        return dialog.show("Please Enter A Valid Registry Key");
    dialog.show("Attempting To Contact Server");
    sendKey(player.playerProperties.serviceLocations.ServiceLocationsUnsecure(
        Endpoint::REGISTER_PLAYER));
}

void Enrolment::sendKey(const QString& url) {
    RegisterKeyService.send(
        url, {{"key", dialog.key()}}, [this](const XmlElement& reply) { registerResult(reply); },
        [this](const HttpFault&) { registerFault(); });
}

void Enrolment::registerResult(const XmlElement& reply) {
    // A reply that does not exist is told apart from one without a serial ID: the first reads as
    // no contact, the second as a refused key. The player starts only after the ID was stored.
    const std::optional<QString> serialID = reply["displaySerialID"].text();
    if (!reply.exists())
        dialog.show(unreachable);
    else if (!serialID)
        dialog.show("Invalid Key - Please Check Your Key And Try Again");
    else if (diagnostics.attempt("The serial ID cannot be stored",
                                 [&] { player.setSerialNumber(*serialID); }))
        player.startup();
    else
        dialog.show("Unable To Store The Enrolment");
}

void Enrolment::registerFault() {
    // The first fault finds true, clears it and goes on to the secure address; the next finds
    // false and ends in the message. Without the clearing, a dead server would be asked again
    // after each fault.
    if (!std::exchange(attemptHTTPS, false))
        return dialog.show(unreachable);
    sendKey(
        player.playerProperties.serviceLocations.ServiceLocationsSecure(Endpoint::REGISTER_PLAYER));
}

void Enrolment::reRegisterPlayer(const QString& key) {
    const Properties& properties = player.playerProperties;
    reRegisterService.send(
        properties.serviceLocations.ServiceLocationsSecure(Endpoint::RE_REGISTER_PLAYER),
        {{"key", key}, {"synckey", properties.settings.reRegistrationSyncKey}},
        [this](const XmlElement& reply) {
            // A missing status equals no text, so a serial ID alone does not move the display.
            const std::optional<QString> serialID = reply["displaySerialID"].text();
            if (serialID && reply["status"].text() == "successful")
                player.updateSerialNumber(*serialID);
        });
}

} // namespace signage
