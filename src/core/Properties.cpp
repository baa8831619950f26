#include "core/Properties.h"

#include "platform/Clock.h"
#include "platform/Random.h"

namespace signage {

Properties::Properties(Settings settings, const Clock& clock, Random& random)
    : settings(std::move(settings)), startupTime(clock.now()),
      communicationMinute(random.between(1, 59)), clock(clock) {}

void Properties::setNoAdvertisementsToPlay(bool nothing) {
    nothingToPlayStamp.reset();
    if (nothing)
        nothingToPlayStamp = clock.now();
    nothingToPlay = nothing;
}

void Properties::markVerified() {
    lastSuccessfulVerify = clock.now();
    playerStatus = PlayerStatus::STABLE;
    lastVerifyBeforeSync = lastSuccessfulVerify.get();
}

} // namespace signage
