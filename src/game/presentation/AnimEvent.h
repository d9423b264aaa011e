#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace spanfall {

/// Turns the events "DoEvent" and "DoEvent2" of the animator on its object into the calls
/// wired to `event1` and `event2`.
class AnimEvent : public Component {
public:
    UIEvent<> event1, event2;

    /// Listens to the animator on the same object (logged when there is none).
    void Awake() override;
    void DoEvent() { event1.Invoke(); }
    void DoEvent2() { event2.Invoke(); }
};

} // namespace spanfall
