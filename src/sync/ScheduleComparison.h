#pragma once

#include "platform/SqlValue.h"
#include "platform/XmlElement.h"

#include <QStringList>

namespace signage {

class LogDatabase;

/// The ways in which the server's schedule list differs from the rows of `getCurrentSchedule`;
/// none when the two agree. Logs each schedule that is out of date or not ready.
QStringList compareSchedules(const std::vector<XmlElement>& remote, const SqlRows& stored,
                             LogDatabase& log);

} // namespace signage
