#pragma once

#include "engine/physics/Collider.h"

#include <optional>
#include <vector>

namespace spanfall {

/// The convex hull of vertices given by code (a runtime mesh), in local units. A hull within
/// 2 cm of a box (a straight stroke drawn by a wobbling finger) collides as that box: Bullet's
/// box contacts hold a load resting on it steady, where a general hull's few contact points
/// let it rock. Under a scale that is not uniform such a box is scaled along its own axes.
class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return points; }
    /// Needs at least four finite vertices; anything else is refused with a log line.
    void SetVertices(std::vector<Vector3> localVertices);

    Pose ShapeOffset() const override;

private:
    /// A box standing in for a hull that is all but one.
    struct FittedBox {
        Vector3 halfExtents;
        Pose pose;
    };
    btCollisionShape* CreateShape(Vector3 scale) const override;
    std::vector<Vector3> points;
    std::optional<FittedBox> box;
};

} // namespace spanfall
