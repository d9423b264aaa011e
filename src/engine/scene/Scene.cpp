/*
 * Lists, walks and frees the objects a scene owns. SceneObject::Destroy only marks an object and
 * expires its handles; the memory stays until FreeDestroyed, which must not run during a walk
 * because it shrinks the lists being indexed.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace spanfall {

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::Objects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects.size());
    for (auto& o : objects)
        if (!o->isDestroyed())
            out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects)
        if (!o->isDestroyed() && !o->transform().parent())
            out.push_back(o.get());
    return out;
}

void Scene::ForEachActiveComponent(const std::function<void(Component&)>& visit) {
    // Counts are fixed up front and indexes replace iterators, since a visit may append and move
    // the storage. With three objects at the start, a fourth created by a visit waits for the next
    // walk.
    size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        SceneObject* o = objects[i].get();
        size_t components = o->components().size();
        for (size_t j = 0; j < components; ++j) {
            // Checked again before each component, as the previous visit may have destroyed or
            // deactivated the object.
            if (o->isDestroyed() || !o->activeInHierarchy())
                break;
            Component& c = *o->components()[j];
            if (c.IsAlive() && c.enabled())
                visit(c);
        }
    }
}

void Scene::DestroyAll() {
    for (SceneObject* root : RootObjects())
        SceneObject::Destroy(root);
}

void Scene::FreeDestroyed() {
    for (auto& o : objects) {
        auto& list = o->componentList;
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return !c->IsAlive(); }), list.end());
    }
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](auto& o) { return o->isDestroyed(); }),
                  objects.end());
}

} // namespace spanfall
