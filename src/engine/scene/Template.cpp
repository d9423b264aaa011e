/*
 * Turns a Template into live scene objects: Build creates one object, applies the recipe's
 * settings and components, then recurses into the children with the new transform as their parent.
 */
#include "engine/scene/Template.h"

#include "engine/scene/SceneObject.h"

namespace spanfall {

namespace {
SceneObject* Build(const Template& recipe, Transform* parent) {
    SceneObject* object = SceneObject::Create(recipe.name, parent);
    // Built inactive so that no hook runs before the whole tree exists.
    object->SetActive(false);
    object->tag = recipe.tag;
    object->SetLayer(recipe.layer);
    Transform& t = object->transform();
    t.SetLocalPosition(recipe.position);
    t.SetLocalRotation(recipe.rotation);
    t.SetLocalScale(recipe.scale);
    for (auto& add : recipe.components)
        add(*object);
    for (const Template& child : recipe.children) {
        SceneObject* c = Build(child, &t);
        // The parent is still inactive here, so this only records the child's own flag; it takes
        // effect once Instantiate activates the root.
        c->SetActive(child.active);
    }
    return object;
}
} // namespace

SceneObject* Instantiate(const Template& recipe, Transform* parent) {
    SceneObject* root = Build(recipe, parent);
    root->SetActive(recipe.active);
    return root;
}

} // namespace spanfall
