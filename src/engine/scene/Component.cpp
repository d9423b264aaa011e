/*
 * Keeps a component's enabled state and passes its delayed calls and routines to the current
 * Runtime's scheduler, keyed by the component itself. SceneObject::Attach sets the owner, so a
 * constructor cannot yet use the methods that read it. SetEnabled shares enableCalled with
 * SceneObject's activation code, which keeps OnEnable and OnDisable paired whichever side acts.
 */
#include "engine/scene/Component.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

namespace spanfall {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }
const std::string& Component::name() const { return owner->name; }

void Component::SetEnabled(bool value) {
    if (isEnabled == value)
        return;
    isEnabled = value;
    // On an inactive object only the flag changes; SceneObject::ApplyActivation reads it at the
    // next activation and calls OnEnable then.
    if (!owner || !owner->activeInHierarchy() || !IsAlive())
        return;
    if (value && !enableCalled) {
        // Set before the hook, so that a component disabling itself inside OnEnable gets its
        // OnDisable at once.
        enableCalled = true;
        OnEnable();
    } else if (!value && enableCalled) {
        enableCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && isEnabled && owner && owner->activeInHierarchy();
}

void Component::Invoke(const std::string& actionName, float seconds, std::function<void()> action) {
    Runtime::Current().scheduler.Invoke(*this, actionName, seconds, std::move(action));
}

void Component::Invoke(const std::string& actionName, float seconds) {
    for (auto& [name, action] : actions)
        if (name == actionName) {
            // The action is passed by value, so registering another under this name later does not
            // alter the copy handed over here.
            Invoke(actionName, seconds, action);
            return;
        }
    Log::Error("Invoke: " + owner->name + " has no action named " + actionName);
}

void Component::RegisterAction(const std::string& actionName, std::function<void()> action) {
    for (auto& entry : actions)
        if (entry.first == actionName) {
            entry.second = std::move(action);
            return;
        }
    actions.emplace_back(actionName, std::move(action));
}

bool Component::IsInvoking() const { return Runtime::Current().scheduler.IsInvoking(*this, nullptr); }
bool Component::IsInvoking(const std::string& actionName) const {
    return Runtime::Current().scheduler.IsInvoking(*this, &actionName);
}
void Component::CancelInvoke() { Runtime::Current().scheduler.CancelInvoke(*this, nullptr); }
void Component::CancelInvoke(const std::string& actionName) {
    Runtime::Current().scheduler.CancelInvoke(*this, &actionName);
}

RoutineId Component::StartRoutine(Routine routine) {
    // Matches SceneObject::ApplyActivation, which stops all routines on deactivation; the
    // component's own enabled flag is not consulted.
    if (!owner || !owner->activeInHierarchy() || !IsAlive()) {
        Log::Warning("routine not started: " + (owner ? owner->name : std::string("?")) + " is inactive");
        return 0;
    }
    return Runtime::Current().scheduler.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Runtime::Current().scheduler.Stop(id); }
void Component::StopAllRoutines() { Runtime::Current().scheduler.StopAll(*this); }
bool Component::IsRoutineRunning(RoutineId id) const { return Runtime::Current().scheduler.IsRunning(id); }

} // namespace spanfall
