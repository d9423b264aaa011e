#pragma once

#include "engine/physics/Joint.h"

namespace spanfall {

/// Holds the two bodies in the relative pose they had when the joint was built. With the
/// default infinite break force between two dynamic bodies the world may weld them into
/// one compound body (then currentForce reads zero).
class FixedJoint : public Joint {
private:
    btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameInA,
                                        const btTransform& frameInB) const override;
    bool IsWeldable() const override;
};

} // namespace spanfall
