/*
 * Keeps one backdrop shown by remembering in `lastEnv` the one it switched on last and switching
 * that off before the next.
 */
#include "game/levels/EnvironmentControl.h"

#include "engine/platform/Log.h"

namespace spanfall {

void EnvironmentControl::EnableEnv(SceneObject* env) {
    if (!env)
        return;
    // Null before the first switch.
    if (SceneObject* last = lastEnv.Get())
        last->SetActive(false);
    lastEnv = env;
    env->SetActive(true);
}

SceneObject* EnvironmentControl::GetEnv(int index) const {
    if (index < 0 || index >= static_cast<int>(envs.size())) {
        Log::Error("EnvironmentControl: no environment " + std::to_string(index));
        return nullptr;
    }
    return envs[index].Get();
}

} // namespace spanfall
