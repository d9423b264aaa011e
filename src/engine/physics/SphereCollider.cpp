/*
 * Sizes a sphere: a radius that passes AcceptSize replaces the old one and reports a shape change,
 * and the Bullet shape uses the largest absolute scale, so radius 0.5 at scale (1, -3, 2) becomes
 * 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletConvert.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

void SphereCollider::SetRadius(float value) {
    if (!AcceptSize("sphere radius", value))
        return;
    sphereRadius = value;
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(Vector3 scale) const {
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return new btSphereShape(sphereRadius * s);
}

} // namespace spanfall
