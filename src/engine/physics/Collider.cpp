/*
 * Shared behaviour of colliders: enabling registers with the physics world, disabling unregisters,
 * and each accepted change of shape only sets flags for the world to act on later.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldImpl.h"
#include "engine/platform/Log.h"

#include <cmath>

namespace spanfall {

void Collider::SetIsTrigger(bool value) {
    if (trigger == value)
        return;
    trigger = value;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 value) {
    if (!value.IsFinite()) {
        Log::Error("Collider " + name() + ": refused a non-finite centre");
        return;
    }
    localCenter = value;
    ShapeChanged();
}

RigidBody* Collider::attachedRigidbody() const {
    return PhysicsWorld::AttachedBody(*this);
}

void Collider::ShapeChanged() {
    // With no record there is nothing to flag; the new value simply stays in the collider.
    if (!record)
        return;
    record->shapeChanged = true;
    PhysicsWorld::Current().MarkStructureChanged();
}

bool Collider::AcceptSize(const char* what, float value) const {
    // The finite test is needed besides the sign test, because positive infinity is greater than
    // zero.
    if (std::isfinite(value) && value > 0)
        return true;
    Log::Error("Collider " + name() + ": refused " + what + " " + std::to_string(value) +
               " (must be positive and finite)");
    return false;
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Collider::OnDisable() {
    // Find can return null, and then there is nothing to unregister from.
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->Unregister(*this);
}

} // namespace spanfall
