/*
 * Supplies Bullet's fixed constraint for the two given frames, and tells the world when a weld may
 * replace it.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/BulletConvert.h"

#include <cmath>

namespace spanfall {

btTypedConstraint* FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameInA,
                                                const btTransform& frameInB) const {
    return new btFixedConstraint(a, b, frameInA, frameInB);
}

bool FixedJoint::IsWeldable() const {
    // Only an infinite break force qualifies.
    return std::isinf(breakForce());
}

} // namespace spanfall
