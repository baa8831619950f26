#pragma once

#include "platform/SqlValue.h"

#include <functional>
#include <map>

namespace signage {

class Properties;
class SqlConnection;

/// One condition of a package, ready to be tested without the database.
struct PlayCondition {
    /// The name of the reading, such as "CURRENTTEMP".
    QString name;
    QString comparator;
    double threshold = 0;
};

/// Holds only the packages that have conditions.
using ConditionsByPackage = std::map<int, std::vector<PlayCondition>>;

/// Tests conditions against the weather and the server's condition data.
class PlayConditions {
public:
    /// Gives the present value of a named reading, or none.
    using FindValue = std::function<std::optional<QString>(const QString& name)>;

    PlayConditions(SqlConnection& connection, const Properties& properties, FindValue findValue)
        : connection(connection), properties(properties), findValue(std::move(findValue)) {}

    ConditionsByPackage byPackage() const;

    /// Not met without a reading, or with a comparator that is unknown.
    bool conditionMet(const PlayCondition& condition) const;
    bool allMet(const std::vector<PlayCondition>& conditions) const;

    /// True unless an entry of the condition data contradicts a condition of this media.
    bool mediaConditionsAreTrue(int packageID, const SqlValue& mediaID) const;

private:
    std::optional<QString> reading(const QString& name) const;

    SqlConnection& connection;
    const Properties& properties;
    FindValue findValue;
};

} // namespace signage
