#pragma once

#include <utility>

namespace signage {

/// A member that passes every assigned value through `rule`. Its initial value is taken as given.
template <typename T, T (*rule)(T)>
class Normalised {
public:
    explicit Normalised(T initial) : value(std::move(initial)) {}

    Normalised& operator=(T newValue) {
        value = rule(std::move(newValue));
        return *this;
    }

    const T& get() const { return value; }
    operator const T&() const { return value; }

    bool operator==(const Normalised&) const = default;

private:
    T value;
};

} // namespace signage
