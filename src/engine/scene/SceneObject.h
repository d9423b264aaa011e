#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace spanfall {

class Component;
class Scene;

/// A named object of the scene with a transform and components. Create it with
/// SceneObject::Create (or a Template); it belongs to its scene, which frees it after the
/// frame in which it was destroyed.
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    /// A new active object at the world origin in the active scene, optionally under `parent`.
    static SceneObject* Create(const std::string& name, Transform* parent = nullptr);
    /// Destroys the object and its children now: OnDisable, OnDestroy, handles read none.
    static void Destroy(SceneObject* object);

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layerIndex; }
    /// Layers run 0..31; another value is refused with a log line.
    void SetLayer(int layer);
    /// Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);

    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }
    Scene& scene() const { return *owningScene; }

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    /// Activation runs OnEnable / OnDisable down the hierarchy; deactivation ends routines.
    void SetActive(bool value);

    template <class T, class... Args> T* AddComponent(Args&&... args);
    /// Removes and destroys one component (OnDisable, OnDestroy).
    void DestroyComponent(Component* component);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    /// Every attached component, including any destroyed this frame (check IsAlive).
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

    bool isDestroyed() const { return destroyed; }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void ApplyActivation(bool nowActive);
    void DestroyTree();

    Scene* owningScene;
    Transform xform;
    int layerIndex = 0;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool destroyed = false;
    std::vector<std::unique_ptr<Component>> componentList;
};

} // namespace spanfall

#include "engine/scene/Component.h"

namespace spanfall {

template <class T, class... Args> T* SceneObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <class T> T* SceneObject::GetComponent() const {
    for (auto& c : componentList)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive())
            return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : componentList)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive())
            out.push_back(t);
    return out;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !isActiveInHierarchy)
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (Transform* child : xform.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !isActiveInHierarchy)
        return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (Transform* child : xform.children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &xform; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>())
            return found;
    return nullptr;
}

} // namespace spanfall
