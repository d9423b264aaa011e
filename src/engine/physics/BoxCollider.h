#pragma once

#include "engine/physics/Collider.h"

namespace spanfall {

/// A box of full extents `size` around `center`.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return extents; }
    /// Every component must be positive and finite.
    void SetSize(Vector3 value);

private:
    btCollisionShape* CreateShape(Vector3 scale) const override;
    Vector3 extents{1, 1, 1};
};

} // namespace spanfall
