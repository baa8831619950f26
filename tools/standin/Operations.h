#pragma once

#include "standin/ContentServer.h"

namespace signage::standin {

/// Carries out one form post and gives the markup of its reply.
using Operation = QString (*)(ContentServer& server, const Request& request);

/// Null for a path that the real server does not have.
Operation operationAt(const QString& path);

} // namespace signage::standin
