#pragma once

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace spanfall {

class SceneObject;
class Transform;
class Collider;
struct Collision;

/// A behaviour attached to a scene object. The engine calls the lifecycle hooks in this
/// order: Awake once (when the object is first active), OnEnable on every activation,
/// Start once before the first Update, Update and LateUpdate every frame while active and
/// enabled, OnDisable on every deactivation, OnDestroy once when destroyed (if it awoke).
/// All hooks run on the main thread.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return isEnabled; }
    /// Enabling or disabling runs OnEnable / OnDisable when the object is active.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Engine events, delivered on the main thread after the physics step or the frame's
    // input; they reach every component of the object concerned.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    /// A joint on this object broke under `breakForceNewtons`; the joint is already gone.
    virtual void OnJointBreak(float) {}
    virtual void OnApplicationFocus(bool) {}

    /// Delayed call by name, `seconds` of scaled time from now. The same name twice runs
    /// twice. The call runs even while the object is inactive, and dies with the component.
    void Invoke(const std::string& actionName, float seconds, std::function<void()> action);
    /// Delayed call of an action registered with RegisterAction; an unknown name is logged.
    void Invoke(const std::string& actionName, float seconds);
    void RegisterAction(const std::string& actionName, std::function<void()> action);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& actionName) const;
    /// Cancels every pending delayed call of this component.
    void CancelInvoke();
    void CancelInvoke(const std::string& actionName);

    /// Runs `routine` at once up to its first wait; it then resumes on the game clock.
    /// A routine cannot start on an inactive object (logged, returns 0). Deactivating the
    /// object ends all its routines.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    SceneObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false; // OnEnable ran and OnDisable has not yet
    std::vector<std::pair<std::string, std::function<void()>>> actions;
};

} // namespace spanfall

#include "engine/scene/SceneObject.h"

namespace spanfall {

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

} // namespace spanfall
