#pragma once

#include "platform/Signal.h"
#include "platform/Time.h"

#include <any>
#include <optional>
#include <string_view>
#include <utility>

namespace signage {

/// The "propertyChange" notice.
struct PropertyChange {
    std::string_view name;
    std::any oldValue;
    std::any newValue;
};

using PropertyChangeSignal = Signal<const PropertyChange&>;

/// A member that announces each real change, once the new value is stored.
template <typename T>
class Observed {
public:
    Observed(const PropertyChangeSignal& signal, std::string_view name, T initial = {})
        : signal(signal), name(name), value(std::move(initial)) {}
    Observed(const Observed&) = delete;

    Observed& operator=(T newValue) {
        if (unchanged(newValue))
            return *this;
        T oldValue = std::exchange(value, std::move(newValue));
        if (signal.hasListeners())
            signal({name, std::move(oldValue), value});
        return *this;
    }

    const T& get() const { return value; }
    operator const T&() const { return value; }
    const T* operator->() const { return &value; }

private:
    bool unchanged(const T& newValue) const {
        // Every stamp is an event of its own, even when the clock has not moved.
        if constexpr (std::is_same_v<T, std::optional<Instant>>)
            return !value && !newValue;
        else
            return value == newValue;
    }

    const PropertyChangeSignal& signal;
    std::string_view name;
    T value;
};

} // namespace signage
