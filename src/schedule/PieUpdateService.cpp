/*
 * Requests the pies for the display's ID and writes the reply to the store, base pie first. The
 * `announce` callback learns of an HTTP fault as well as of a list that could not be stored.
 */
#include "schedule/PieUpdateService.h"

#include "core/Properties.h"
#include "schedule/PieStore.h"

namespace signage {

PieUpdateService::PieUpdateService(const Platform& platform, const Properties& properties,
                                   PieStore& store, std::function<void(PieUpdateEvent)> announce)
    : diagnostics(platform.diagnostics), properties(properties), store(store),
      announce(std::move(announce)), request(platform.http, SendRule::NewestWins) {}

void PieUpdateService::updatePies() {
    request.send(
        properties.serviceLocationFor(Endpoint::PIE_SERVICE),
        {{"displayID", numberText(properties.displayID)}},
        [this](const XmlElement& reply) { storeReply(reply); },
        [this](const HttpFault&) { announce(PieUpdateEvent::UPDATE_FAILED); });
}

void PieUpdateService::storeReply(const XmlElement& reply) {
    if (const XmlElement element = reply["basePie"]; element.hasChildren()) {
        BasePie pie;
        pie.parseFromServer(element);
        store.saveBasePie(pie);
    }
    // An empty base pie is skipped, but an empty list counts: it clears the stored transitory
    // pies.
    if (const XmlElement list = reply["pies"]; list.present()) {
        if (!diagnostics.attempt("The transitory pies cannot be stored",
                                 [&] { storeTransitoryPies(list); }))
            announce(PieUpdateEvent::UPDATE_FAILED);
    }
    // `PieWarehouse` looks the pie up again only on this event, so a new base pie takes effect
    // even after a faulty list.
    announce(PieUpdateEvent::UPDATE_SUCCESSFUL);
}

void PieUpdateService::storeTransitoryPies(const XmlElement& list) {
    std::vector<TransitoryPie> pies;
    // All pies are parsed before the store is touched, so one without fields leaves the old ones
    // in place.
    for (const XmlElement& element : list.all("pie")) {
        if (!element.hasChildren())
            throw std::runtime_error("a pie has no fields");
        pies.emplace_back().parseFromServer(element);
    }
    store.saveTransitoryPies(pies);
}

} // namespace signage
