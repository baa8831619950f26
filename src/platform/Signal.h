#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace signage {

/// Keeps a listener connected for as long as it is held. It may outlive its signal.
using Subscription = std::shared_ptr<void>;

/// An event with any number of listeners, called at once and in the order they connected.
/// A listener may disconnect, connect others or destroy the signal's owner.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    [[nodiscard]] Subscription connect(Listener listener) {
        std::erase_if(listeners, [](const auto& weak) { return weak.expired(); });
        auto held = std::make_shared<Listener>(std::move(listener));
        listeners.push_back(held);
        return held;
    }

    bool hasListeners() const {
        for (const auto& weak : listeners) {
            if (!weak.expired())
                return true;
        }
        return false;
    }

    void operator()(Args... args) const {
        const auto current = listeners;
        for (const auto& weak : current) {
            if (const auto listener = weak.lock())
                (*listener)(args...);
        }
    }

private:
    std::vector<std::weak_ptr<Listener>> listeners;
};

} // namespace signage
