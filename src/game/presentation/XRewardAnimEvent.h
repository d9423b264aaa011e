#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace spanfall {

/// Sits beside the animator of the complete panel's multiplier arrow and turns the arrow
/// animation's events named EVENT_NAME into XValueChanged with the event's whole number:
/// the multiplier the arrow has just moved onto.
class XRewardAnimEvent : public Component {
public:
    static constexpr const char* EVENT_NAME = "XValueChanged";

    /// Wired in the scene; the complete panel listens with its XChanged.
    UIEvent<int> changedEvent;

    /// Listens to the animator on the same object (logged when there is none).
    void Awake() override;
    void XValueChanged(int value);
};

} // namespace spanfall
