#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace spanfall {

/// A pressable widget: a finger that goes down on an interactable button and comes up on
/// it again clicks it (a drag that turns into a scroll does not).
class Button : public Selectable {
public:
    UIEvent<> onClick;

    /// Clicks the button as a finger would (scripts, the scenario runner): runs onClick and
    /// returns true when the button is interactable; otherwise nothing runs and false is
    /// returned with a log line.
    bool Click();

    void OnPointerClick() override;
};

} // namespace spanfall
