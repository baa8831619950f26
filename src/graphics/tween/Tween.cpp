/*
 * Builds timeline changes that move a visual's properties between two sets of values. Properties
 * and eases are indices into tables of accessors and curves, which must therefore keep the order
 * of their enums. The builders differ in where the start values come from and share `between`,
 * whose update interpolates and writes them. The call-backs refer to the target without owning it,
 * but own their values.
 */
#include "graphics/tween/Tween.h"

#include "graphics/Visual.h"

#include <QEasingCurve>

#include <cmath>

namespace signage::tween {

namespace {

struct Accessors {
    double (*read)(const Visual&);
    void (*write)(Visual&, double);
};

/// In the order of `Property`.
constexpr Accessors accessors[] = {
    {[](const Visual& v) { return v.x(); }, [](Visual& v, double x) { v.setX(x); }},
    {[](const Visual& v) { return v.y(); }, [](Visual& v, double y) { v.setY(y); }},
    {[](const Visual& v) { return v.opacity(); }, [](Visual& v, double o) { v.setOpacity(o); }},
    {[](const Visual& v) { return v.rotation(); }, [](Visual& v, double r) { v.setRotation(r); }},
    {[](const Visual& v) { return v.scale(); }, [](Visual& v, double s) { v.setScale(s); }},
    {[](const Visual& v) { return v.blurX(); }, [](Visual& v, double b) { v.setBlur(b, b); }},
    {[](const Visual& v) { return v.skew(); }, [](Visual& v, double s) { v.setSkew(s); }},
    {[](const Visual& v) { return v.tint().amount; },
     [](Visual& v, double amount) {
         v.setTint({v.tint().colour, amount});
     }},
};

/// In the order of `Ease`. Qt's defaults for the elastic curve are amplitude 1 and period 0.3.
constexpr QEasingCurve::Type curves[] = {QEasingCurve::Linear,    QEasingCurve::OutQuad,
                                         QEasingCurve::OutQuart,  QEasingCurve::OutQuint,
                                         QEasingCurve::OutBounce, QEasingCurve::OutElastic};

void write(Visual& target, Property property, double value) {
    accessors[static_cast<int>(property)].write(target, value);
}

// Takes `values` as a list of properties and overwrites its numbers with the target's present
// ones.
Values held(const Visual& target, Values values) {
    for (Value& each : values)
        each.value = get(target, each.property);
    return values;
}

// `start` is shared because `to` fills it only when the change begins, after the update has been
// made. Both lists are paired by index, so `start` must not be shorter than `end`.
Timeline::Change between(Visual& target, std::shared_ptr<const Values> start, Values end,
                         Motion motion) {
    auto update = [&target, start = std::move(start), end = std::move(end),
                   curve = QEasingCurve(curves[static_cast<int>(motion.ease)]),
                   returns = motion.thereAndBack](double progress) {
        // There and back, a progress of 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5 again and 1
        // gives 0, which ends the motion where it began.
        const double way = returns ? 1 - std::abs(1 - 2 * progress) : progress;
        // Curves need not end on exactly 1, and a state at rest must be exact to cost nothing.
        const double eased = way < 1 ? curve.valueForProgress(way) : 1;
        for (std::size_t i = 0; i < end.size(); ++i)
            write(target, end[i].property, std::lerp((*start)[i].value, end[i].value, eased));
    };
    return {.length = motion.length * (motion.thereAndBack ? 2 : 1), .update = std::move(update)};
}

} // namespace

double get(const Visual& target, Property property) {
    return accessors[static_cast<int>(property)].read(target);
}

void set(Visual& target, const Values& values) {
    for (const Value& each : values)
        write(target, each.property, each.value);
}

Timeline::Change to(Visual& target, Values values, Motion motion) {
    // Copied before `values` is moved away. Until the change begins, only the properties in it
    // matter, not the numbers.
    const auto start = std::make_shared<Values>(values);
    Timeline::Change change = between(target, start, std::move(values), motion);
    change.begin = [&target, start] {
        *start = held(target, *start);
        for (Value& each : *start) {
            // Brings the angle to between -180 and 180: 450 becomes 90 and 270 becomes -90. After
            // a spin to 360 the next one sets out from 0 and turns again, instead of standing
            // still.
            if (each.property == Property::Rotation)
                each.value = std::remainder(each.value, 360);
        }
    };
    return change;
}

Timeline::Change from(Visual& target, Values values, Motion motion) {
    // Must be read before `fromTo` applies the start values to the target.
    Values end = held(target, values);
    return fromTo(target, std::move(values), std::move(end), motion);
}

Timeline::Change fromTo(Visual& target, Values start, Values end, Motion motion) {
    set(target, start);
    return between(target, std::make_shared<Values>(std::move(start)), std::move(end), motion);
}

Timeline stagger(const std::vector<Visual*>& targets, Seconds interval,
                 const std::function<Timeline(Visual&)>& make) {
    Timeline timeline;
    // With an interval of 0.1 seconds the third target starts at 0.2, however long the others
    // take. `make` runs for every target now, so a `from` inside it shows its start values at
    // once, even on targets whose turn comes late.
    for (std::size_t i = 0; i < targets.size(); ++i)
        timeline.insert(interval * i, make(*targets[i]));
    return timeline;
}

} // namespace signage::tween
