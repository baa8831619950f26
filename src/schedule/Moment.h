#pragma once

#include "core/StaticFunctions.h"
#include "platform/SqlValue.h"

namespace signage {

/// One instant in the three forms in which schedule rows state when they play.
struct Moment {
    /// The SQL condition for a ready row inside its period, weekday and day window, all ends
    /// excluded. A statement that uses it takes `values` and numbers its own placeholders from 4.
    static constexpr const char* openRows =
        "weekday = ?2 AND ready = 1 AND dayStartingTime < ?3 AND dayEndingTime > ?3 "
        "AND startDateTime < ?1 AND endDateTime > ?1";

    explicit Moment(Instant now) : now(now), local(toLocal(now)) {}

    SqlValues values(std::initializer_list<SqlValue> further = {}) const {
        SqlValues all{now, StaticFunctions::getDateName(local.weekday), local.secondOfDay()};
        all.insert(all.end(), further);
        return all;
    }

    Instant now;
    LocalTime local;
};

} // namespace signage
