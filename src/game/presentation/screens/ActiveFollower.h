#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace spanfall {

/// Keeps other objects shown exactly while its own object is: a screen whose widgets live
/// on another canvas (the budget bar of the play screen) takes them along.
class ActiveFollower : public Component {
public:
    std::vector<Handle<SceneObject>> followers;

    void OnEnable() override { SetAll(true); }
    void OnDisable() override { SetAll(false); }

private:
    void SetAll(bool value) {
        for (auto& follower : followers)
            if (SceneObject* o = follower.Get())
                o->SetActive(value);
    }
};

} // namespace spanfall
