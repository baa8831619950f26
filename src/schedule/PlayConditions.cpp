/*
 * Tests conditions by comparing a value with a threshold and passing the resulting order to a
 * comparator's predicates. Package conditions are loaded into a map, tested against named
 * readings, and must be shown to hold. Media conditions are read from the database at the test and
 * fail only when an entry of the condition data contradicts them.
 */
#include "schedule/PlayConditions.h"

#include "core/Properties.h"
#include "platform/SqlConnection.h"

#include <cmath>
#include <compare>

namespace signage {

namespace {

constexpr int temperatureID = 1;
constexpr int precipitationID = 2;
constexpr QStringView temperatureName = u"CURRENTTEMP";

using Order = std::partial_ordering;

// Two columns, because values that cannot be ordered neither meet nor contradict a bound.
struct Comparator {
    QStringView name;
    bool (*met)(Order);
    bool (*contradicted)(Order);
};

// An unordered result makes each `met` false, and `contradicted` false for the four bounds. `ET`
// differs: unordered counts as unequal, so there it is a contradiction.
constexpr Comparator comparators[] = {
    {u"ET", [](Order order) { return order == 0; }, [](Order order) { return order != 0; }},
    {u"LT", [](Order order) { return order < 0; }, [](Order order) { return order >= 0; }},
    {u"GT", [](Order order) { return order > 0; }, [](Order order) { return order <= 0; }},
    {u"LET", [](Order order) { return order <= 0; }, [](Order order) { return order > 0; }},
    {u"GET", [](Order order) { return order >= 0; }, [](Order order) { return order < 0; }},
};

const Comparator* findComparator(QStringView name) {
    const auto* found = std::ranges::find(comparators, name, &Comparator::name);
    return found == std::end(comparators) ? nullptr : found;
}

QString readingName(const SqlValue& conditionID) {
    // Two IDs stand for fixed names; another ID is itself the name of the reading.
    if (conditionID.toReal() == temperatureID)
        return temperatureName.toString();
    if (conditionID.toReal() == precipitationID)
        return "PRECIPITATION";
    return conditionID.text().value_or("");
}

double numberIn(const std::optional<QString>& text) {
    // NaN compares as unordered, so a missing reading meets no comparator.
    return text ? toNumber(*text) : notANumber;
}

Order compare(const std::optional<QString>& sent, const SqlValue& stored) {
    const double left = numberIn(sent);
    const double right = stored.toReal();
    // Values are compared as text only when neither side is a number: "12.0" and 12 are equal,
    // while a word against a number is unordered.
    if (sent && std::isnan(left) && std::isnan(right))
        return sent->compare(*stored.text()) <=> 0;
    return left <=> right;
}

} // namespace

ConditionsByPackage PlayConditions::byPackage() const {
    ConditionsByPackage packages;
    for (const SqlRow& row :
         connection.query("SELECT packageID, conditionID, comparator, value FROM conditions")) {
        packages[row["packageID"].toInt()].push_back({readingName(row["conditionID"]),
                                                      row["comparator"].text().value_or(""),
                                                      row["value"].toReal()});
    }
    return packages;
}

bool PlayConditions::conditionMet(const PlayCondition& condition) const {
    const Comparator* comparator = findComparator(condition.comparator);
    return comparator && comparator->met(numberIn(reading(condition.name)) <=> condition.threshold);
}

bool PlayConditions::allMet(const std::vector<PlayCondition>& conditions) const {
    // An empty list counts as met.
    return std::ranges::all_of(conditions, std::bind_front(&PlayConditions::conditionMet, this));
}

std::optional<QString> PlayConditions::reading(const QString& name) const {
    if (!properties.demoConditions || name != temperatureName)
        return findValue(name);
    // Of several "temp" entries the last one wins. Without one the result stays empty, with no
    // return to the real reading, so the condition is not met.
    std::optional<QString> last;
    if (properties.demoConditionData) {
        for (const ConditionEntry& entry : *properties.demoConditionData) {
            if (entry.name && *entry.name == u"temp")
                last = entry.value;
        }
    }
    return last;
}

bool PlayConditions::mediaConditionsAreTrue(int packageID, const SqlValue& mediaID) const {
    if (!properties.demoConditionData)
        return true;
    // `IS NOT` keeps rows whose `conditionID` is NULL, which `!=` would drop.
    for (const SqlRow& row :
         connection.query("SELECT conditionID, comparator, value FROM mediaConditions "
                          "WHERE packageID = ? AND mediaID = ? AND conditionID IS NOT ?",
                          {packageID, mediaID, precipitationID})) {
        const Comparator* comparator = findComparator(row["comparator"].text().value_or(""));
        const auto contradicts = [&](const ConditionEntry& entry) {
            return compare(entry.conditionID, row["conditionID"]) == 0 &&
                   comparator->contradicted(compare(entry.value, row["value"]));
        };
        // The comparator is checked first because `contradicts` dereferences it; an unknown one
        // does not fail the media. With `GT` 20, an entry of 18 for the same condition contradicts
        // and one of 21 does not.
        if (comparator && std::ranges::any_of(*properties.demoConditionData, contradicts))
            return false;
    }
    return true;
}

} // namespace signage
