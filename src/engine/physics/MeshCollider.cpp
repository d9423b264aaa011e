#include "engine/physics/MeshCollider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace spanfall {

void MeshCollider::SetVertices(std::vector<Vector3> localVertices) {
    bool finite =
        std::all_of(localVertices.begin(), localVertices.end(), [](Vector3 v) { return v.IsFinite(); });
    if (!finite || localVertices.size() < 4) {
        Log::Error("MeshCollider " + name() + ": refused a mesh of " + std::to_string(localVertices.size()) +
                   " vertices" + (finite ? " (a hull needs four)" : " with non-finite values"));
        return;
    }
    points = std::move(localVertices);
    ShapeChanged();
}

btCollisionShape* MeshCollider::CreateShape(Vector3 scale) const {
    auto* hull = new btConvexHullShape();
    for (Vector3 p : points)
        hull->addPoint(ToBt(Vector3::Scale(p, scale)), false);
    if (points.empty())
        hull->addPoint(btVector3(0, 0, 0), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

} // namespace spanfall
