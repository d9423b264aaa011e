/*
 * Checks and stores a capsule's radius and full height, and builds the Bullet capsule from them.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletConvert.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

void CapsuleCollider::SetRadius(float value) {
    if (!AcceptSize("capsule radius", value))
        return;
    capsuleRadius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    if (!AcceptSize("capsule height", value))
        return;
    capsuleHeight = value;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(Vector3 scale) const {
    float r = capsuleRadius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    float h = capsuleHeight * std::fabs(scale.y);
    // Bullet's height excludes the caps: height 2 with radius 0.5 passes 1. A capsule shorter than
    // its caps becomes a sphere.
    return new btCapsuleShape(r, std::max(0.0f, h - 2 * r));
}

} // namespace spanfall
