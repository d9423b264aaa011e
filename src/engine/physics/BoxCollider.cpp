/*
 * Checks and stores a box's full extents, and builds the Bullet box from them at the given scale.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConvert.h"

#include <cmath>

namespace spanfall {

void BoxCollider::SetSize(Vector3 value) {
    if (!AcceptSize("box width", value.x) || !AcceptSize("box height", value.y) ||
        !AcceptSize("box depth", value.z))
        return;
    extents = value;
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(Vector3 scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives -3, made positive below.
    Vector3 half = Vector3::Scale(extents, scale) * 0.5f;
    return new btBoxShape(btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
}

} // namespace spanfall
