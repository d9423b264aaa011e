#pragma once

#include "engine/physics/Collider.h"

namespace spanfall {

/// A sphere around `center`; it scales with the largest scale component.
class SphereCollider : public Collider {
public:
    float radius() const { return sphereRadius; }
    void SetRadius(float value);

private:
    btCollisionShape* CreateShape(Vector3 scale) const override;
    float sphereRadius = 0.5f;
};

} // namespace spanfall
