#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Pose.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace spanfall {

struct PhysicsWorldImpl;
class RigidBody;
struct ColliderRecord;

/// A collision shape on a scene object. It belongs to the nearest RigidBody on its object
/// or up its parent chain; without one it is static. A trigger reports overlaps
/// (OnTriggerEnter / OnTriggerExit) and pushes nothing. Shape values are in the object's
/// local units and scale with the transform's lossy scale when the world builds the shape.
class Collider : public Component {
public:
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    Vector3 center() const { return localCenter; }
    /// A non-finite centre is refused with a log line.
    void SetCenter(Vector3 value);

    /// Where the shape sits in the collider's local frame, past its centre; none by default.
    virtual Pose ShapeOffset() const { return {}; }

    /// The body this collider moves with, or null when static.
    RigidBody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Shape changed: the world rebuilds it before the next step or query.
    void ShapeChanged();
    /// Refuses (with a log line) a size that is not finite or not positive.
    bool AcceptSize(const char* what, float value) const;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    /// A new Bullet shape for this collider at the given scale; the caller owns it.
    virtual btCollisionShape* CreateShape(Vector3 scale) const = 0;
    bool trigger = false;
    Vector3 localCenter;
    ColliderRecord* record = nullptr;
};

} // namespace spanfall
