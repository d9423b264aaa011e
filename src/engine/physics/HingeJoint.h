#pragma once

#include "engine/physics/Joint.h"

namespace spanfall {

/// Lets the two bodies turn about `axis` through `anchor`, and nothing else.
class HingeJoint : public Joint {
private:
    btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameInA,
                                        const btTransform& frameInB) const override;
};

} // namespace spanfall
