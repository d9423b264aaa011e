#pragma once

#include "engine/physics/Collider.h"

namespace spanfall {

/// A capsule along the local y axis; `height` is the full length including both caps and
/// is never less than twice the radius.
class CapsuleCollider : public Collider {
public:
    float radius() const { return capsuleRadius; }
    void SetRadius(float value);
    float height() const { return capsuleHeight; }
    void SetHeight(float value);

private:
    btCollisionShape* CreateShape(Vector3 scale) const override;
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2;
};

} // namespace spanfall
