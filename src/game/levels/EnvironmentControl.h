#pragma once

#include "engine/scene/Singleton.h"

#include <vector>

namespace spanfall {

/// Switches the backdrop of the current level: one environment on at a time.
class EnvironmentControl : public Singleton<EnvironmentControl> {
public:
    /// The environments of the game, set by the scene; read only by GetEnv.
    std::vector<Handle<SceneObject>> envs;

    /// Nothing for an empty `env`; otherwise the last one off, then `env` on (so the one
    /// already on goes off and on again).
    void EnableEnv(SceneObject* env);
    /// The environment at `index`, or null (logged) for an index outside the list.
    SceneObject* GetEnv(int index) const;
    SceneObject* lastEnvironment() const { return lastEnv.Get(); }

private:
    Handle<SceneObject> lastEnv;
};

} // namespace spanfall
