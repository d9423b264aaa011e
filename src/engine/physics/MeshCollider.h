#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace spanfall {

/// The convex hull of vertices given by code (a runtime mesh), in local units.
class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return points; }
    /// Needs at least four finite vertices; anything else is refused with a log line.
    void SetVertices(std::vector<Vector3> localVertices);

private:
    btCollisionShape* CreateShape(Vector3 scale) const override;
    std::vector<Vector3> points;
};

} // namespace spanfall
