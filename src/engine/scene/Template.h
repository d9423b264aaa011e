#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <functional>
#include <string>
#include <vector>

namespace spanfall {

class SceneObject;
class Transform;

/// A recipe for an object tree. Instantiate builds the whole tree first and only then
/// activates it, so every component's Awake sees its siblings and children in place.
struct Template {
    std::string name = "Object";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
    /// Each adds one component (with its settings) to the new object.
    std::vector<std::function<void(SceneObject&)>> components;
    std::vector<Template> children;

    Template& With(std::function<void(SceneObject&)> addComponent) {
        components.push_back(std::move(addComponent));
        return *this;
    }
    Template& Child(Template child) {
        children.push_back(std::move(child));
        return *this;
    }
};

/// Builds `recipe` under `parent` (or at the root of the active scene) with local values
/// from the recipe, and returns the root of the copy.
SceneObject* Instantiate(const Template& recipe, Transform* parent = nullptr);

} // namespace spanfall
