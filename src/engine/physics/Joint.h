#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <limits>

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace spanfall {

struct PhysicsWorldImpl;
class RigidBody;
struct JointRecord;

/// A constraint between the RigidBody on this object and `connectedBody` (none = the
/// world). The world builds it from the bodies' poses at that moment: `anchor` and `axis`
/// are in this body's local frame; with `autoConfigureConnectedAnchor` the connected anchor
/// is wherever the anchor is then. A joint whose force exceeds `breakForce` is disabled
/// after the step, destroyed, and `OnJointBreak(force)` reaches every component of its
/// object. A connected body that is set but inactive or gone leaves the joint unbuilt.
class Joint : public Component {
public:
    static constexpr float INFINITE_FORCE = std::numeric_limits<float>::infinity();

    Vector3 anchor() const { return localAnchor; }
    void SetAnchor(Vector3 value);
    Vector3 axis() const { return localAxis; }
    /// A finite, non-zero axis; it is normalised.
    void SetAxis(Vector3 value);
    /// The connected anchor in the connected body's frame (in the world without one).
    Vector3 connectedAnchor() const { return otherAnchor; }
    void SetConnectedAnchor(Vector3 value);
    bool autoConfigureConnectedAnchor() const { return autoConnect; }
    void SetAutoConfigureConnectedAnchor(bool value);

    RigidBody* connectedBody() const;
    void SetConnectedBody(RigidBody* body);

    float breakForce() const { return breakForceNewtons; }
    /// Newtons; positive, infinite for a joint that never breaks.
    void SetBreakForce(float newtons);

    /// The force the joint applied to this object's body in the last step, in newtons
    /// (averaged over the step). Zero while unbuilt, and for an unbreakable fixed joint the
    /// world has welded into one body.
    Vector3 currentForce() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Changed();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    virtual btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameInA,
                                                const btTransform& frameInB) const = 0;
    /// A fixed joint that never breaks may be welded.
    virtual bool IsWeldable() const { return false; }

    Vector3 localAnchor;
    Vector3 localAxis{1, 0, 0};
    Vector3 otherAnchor;
    bool autoConnect = true;
    bool hasConnectedBody = false;
    Handle<RigidBody> connected;
    float breakForceNewtons = INFINITE_FORCE;
    JointRecord* record = nullptr;
};

} // namespace spanfall
