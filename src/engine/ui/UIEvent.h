#pragma once

#include <functional>
#include <vector>

namespace spanfall {

/// A list of listeners that a widget calls when something happens (a click, a page
/// change). Listeners run in the order added; one added while the event runs waits for the
/// next time.
template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    int listenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) {
        // A listener may add or clear listeners: walk a copy.
        auto current = listeners;
        for (auto& listener : current)
            listener(args...);
    }

private:
    std::vector<Listener> listeners;
};

} // namespace spanfall
