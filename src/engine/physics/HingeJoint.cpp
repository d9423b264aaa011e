#include "engine/physics/HingeJoint.h"

#include "engine/physics/BulletConvert.h"

namespace spanfall {

btTypedConstraint* HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameInA,
                                                const btTransform& frameInB) const {
    // Bullet's hinge turns about the z axis of its frames.
    return new btHingeConstraint(a, b, frameInA, frameInB);
}

} // namespace spanfall
