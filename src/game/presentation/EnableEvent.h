#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace spanfall {

/// Runs the calls wired to `enableEvent` each time its object becomes active: a panel that
/// prepares its content when it is shown.
class EnableEvent : public Component {
public:
    UIEvent<> enableEvent;

    void OnEnable() override { enableEvent.Invoke(); }
};

} // namespace spanfall
