#pragma once

#include "standin/ContentServer.h"
#include "support/SimulatedNetwork.h"

namespace signage {

/// Has the stand-in answer whatever the network's own handlers do not, under any host name.
void serveInMemory(standin::ContentServer& server, SimulatedNetwork& network);

} // namespace signage
