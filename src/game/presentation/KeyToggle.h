#pragma once

#include "engine/input/Key.h"
#include "engine/scene/Component.h"

namespace spanfall {

/// Shows and hides `target` each time `key` is pressed: a tester's readout that players
/// never see unless they ask for it.
class KeyToggle : public Component {
public:
    Key key = Key::F3;
    Handle<SceneObject> target;

    void Update() override;
};

} // namespace spanfall
