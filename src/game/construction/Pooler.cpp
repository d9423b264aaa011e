/*
 * Hands out reusable scene objects, taking an inactive one first and growing the pool when there
 * is none. Being active is the sole mark of being in use.
 */
#include "game/construction/Pooler.h"

namespace spanfall {

SceneObject* Pooler::GetPooled(Vector3 pos, Vector3 rot, Transform* parent) {
    for (auto& instance : pooled) {
        if (!instance || instance->activeSelf())
            continue;
        instance->transform().SetPositionAndRotation(pos, Quaternion::Euler(rot));
        instance->SetActive(true);
        return instance.Get();
    }
    Transform* under = parent ? parent : (_parent ? &_parent->transform() : nullptr);
    Template recipe = _template;
    // The copy is made inactive so that it is already in place when it is switched on.
    recipe.active = false;
    SceneObject* made = Instantiate(recipe, under);
    made->transform().SetPositionAndRotation(pos, Quaternion::Euler(rot));
    made->SetActive(true);
    pooled.push_back(made);
    return made;
}

void Pooler::DisableAll() {
    for (auto& instance : pooled)
        if (instance)
            instance->SetActive(false);
}

} // namespace spanfall
