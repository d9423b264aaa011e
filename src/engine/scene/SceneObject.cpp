#include "engine/scene/SceneObject.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace spanfall {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), owningScene(&scene), xform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::Current().ActiveScene();
    auto object = std::make_unique<SceneObject>(scene, name);
    SceneObject* raw = object.get();
    scene.objects.push_back(std::move(object));
    if (parent) {
        raw->xform.parentTransform = parent;
        parent->childList.push_back(&raw->xform);
        raw->isActiveInHierarchy = parent->gameObject().activeInHierarchy();
    }
    return raw;
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->destroyed)
        return;
    if (object->isActiveInHierarchy)
        object->ApplyActivation(false);
    object->DestroyTree();
    object->xform.DetachFromParent();
}

void SceneObject::DestroyTree() {
    destroyed = true;
    // Children first would leave the parent's OnDestroy looking at dead children; the
    // parent goes first, as the hierarchy is taken down from the top.
    for (auto& c : componentList) {
        if (c->awoken && c->IsAlive())
            c->OnDestroy();
        Runtime::Current().scheduler.CancelInvoke(*c, nullptr);
        Runtime::Current().scheduler.StopAll(*c);
        c->ExpireHandles();
    }
    auto kids = xform.children();
    for (Transform* child : kids)
        child->gameObject().DestroyTree();
    ExpireHandles();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " is outside 0..31 for " + name + "; left at " +
                   std::to_string(layerIndex));
        return;
    }
    layerIndex = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : xform.children())
        child->gameObject().SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool value) {
    if (destroyed || isActiveSelf == value)
        return;
    isActiveSelf = value;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    bool parentActive = !xform.parent() || xform.parent()->gameObject().activeInHierarchy();
    bool now = isActiveSelf && parentActive;
    if (now != isActiveInHierarchy)
        ApplyActivation(now);
}

void SceneObject::ApplyActivation(bool nowActive) {
    isActiveInHierarchy = nowActive;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < componentList.size() && !destroyed; ++i) {
        Component& c = *componentList[i];
        // A component destroyed earlier this frame stays listed until the frame ends; it
        // must never be woken or enabled again.
        if (!c.IsAlive())
            continue;
        if (nowActive) {
            if (!c.awoken) {
                c.awoken = true;
                c.Awake();
            }
            if (c.isEnabled && !c.enableCalled && isActiveInHierarchy) {
                c.enableCalled = true;
                c.OnEnable();
            }
        } else {
            Runtime::Current().scheduler.StopAll(c);
            if (c.enableCalled) {
                c.enableCalled = false;
                c.OnDisable();
            }
        }
    }
    if (destroyed)
        return;
    // A hook above may have switched this object off again: the children follow the state
    // the object is in now, not the one this pass started with.
    auto kids = xform.children();
    for (Transform* child : kids) {
        SceneObject& o = child->gameObject();
        bool childNow = isActiveInHierarchy && o.isActiveSelf;
        if (childNow != o.isActiveInHierarchy && !o.destroyed)
            o.ApplyActivation(childNow);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    componentList.push_back(std::move(component));
    if (isActiveInHierarchy && !destroyed) {
        c.awoken = true;
        c.Awake();
        if (c.IsAlive() && c.isEnabled && !c.enableCalled && isActiveInHierarchy) {
            c.enableCalled = true;
            c.OnEnable();
        }
    }
}

void SceneObject::DestroyComponent(Component* component) {
    auto it = std::find_if(componentList.begin(), componentList.end(),
                           [&](auto& c) { return c.get() == component; });
    if (it == componentList.end() || !component->IsAlive())
        return;
    if (component->enableCalled) {
        component->enableCalled = false;
        component->OnDisable();
    }
    if (component->awoken)
        component->OnDestroy();
    Runtime::Current().scheduler.CancelInvoke(*component, nullptr);
    Runtime::Current().scheduler.StopAll(*component);
    component->ExpireHandles();
    // Kept in the list until the frame ends so that a caller up the stack stays valid;
    // Scene::FreeDestroyed drops it.
}

} // namespace spanfall
