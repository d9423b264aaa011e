#include "engine/physics/MeshCollider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/platform/Log.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {
/// How far a box may stand out of the hull it stands in for, in local units.
constexpr btScalar BOX_TOLERANCE = 0.02f;
/// Two face normals this near to square make a box's frame.
constexpr btScalar SQUARE = 0.02f;
/// A thin hull is shrunk by at most this share of its inner radius.
constexpr btScalar SHRINK_CLAMP = 0.9f;

btConvexHullComputer HullOf(const btAlignedObjectArray<btVector3>& points, btScalar shrink) {
    btConvexHullComputer hull;
    hull.compute(&points[0][0], static_cast<int>(sizeof(btVector3)), points.size(), shrink,
                 shrink > 0 ? SHRINK_CLAMP : 0);
    return hull;
}

struct Plane {
    btVector3 normal;
    btScalar offset;
};

/// The hull's face planes, normals outward: a point p is inside when normal.p <= offset.
std::vector<Plane> FacePlanes(const btConvexHullComputer& hull) {
    btVector3 centre(0, 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i)
        centre += hull.vertices[i];
    centre /= static_cast<btScalar>(hull.vertices.size());
    std::vector<Plane> planes;
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* e = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* next = e->getNextEdgeOfFace();
        btVector3 a = hull.vertices[e->getSourceVertex()], b = hull.vertices[e->getTargetVertex()],
                  c = hull.vertices[next->getTargetVertex()];
        btVector3 n = (b - a).cross(c - b);
        if (n.length2() < 1e-12f)
            continue;
        n.normalize();
        if (n.dot(a - centre) < 0)
            n = -n;
        planes.push_back({n, n.dot(a)});
    }
    return planes;
}

/// The box of the hull's vertices in the frame `rotation`.
struct FramedBox {
    btQuaternion rotation;
    btVector3 low, high;
    btScalar Volume() const {
        btVector3 size = high - low;
        return size.x() * size.y() * size.z();
    }
};

FramedBox Fit(const btConvexHullComputer& hull, const btQuaternion& rotation) {
    FramedBox box{rotation, btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT),
                  btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT)};
    btMatrix3x3 toLocal = btMatrix3x3(rotation).transpose();
    for (int v = 0; v < hull.vertices.size(); ++v) {
        btVector3 local = toLocal * hull.vertices[v];
        box.low.setMin(local);
        box.high.setMax(local);
    }
    return box;
}

/// The smallest box framed by two square faces of the hull, laid along its longest side from
/// the first vertex towards the last and turned about it as a look rotation with the world's
/// up turns (the frame of a box collider on a body laid along the same line), when no corner
/// of it stands more than BOX_TOLERANCE out of the hull; else none.
std::optional<FramedBox> NearBox(const btConvexHullComputer& hull, const btVector3& firstToLast) {
    std::vector<Plane> planes = FacePlanes(hull);
    std::optional<FramedBox> best;
    for (size_t i = 0; i < planes.size(); ++i)
        for (size_t j = i + 1; j < planes.size(); ++j) {
            btVector3 x = planes[i].normal, y = planes[j].normal;
            if (std::fabs(x.dot(y)) > SQUARE)
                continue;
            y = (y - x * x.dot(y)).normalized();
            btVector3 z = x.cross(y);
            btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
            btQuaternion rotation;
            basis.getRotation(rotation);
            FramedBox box = Fit(hull, rotation);
            if (!best || box.Volume() < best->Volume())
                best = box;
        }
    if (!best)
        return std::nullopt;
    btVector3 along = btMatrix3x3(best->rotation).getColumn((best->high - best->low).maxAxis());
    if (along.dot(firstToLast) < 0)
        along = -along;
    FramedBox box = Fit(hull, ToBt(Quaternion::LookRotation(FromBt(along), Vector3::Up())));
    if (box.Volume() > best->Volume() * (1 + SQUARE))
        box = *best;
    btMatrix3x3 basis(box.rotation);
    for (int corner = 0; corner < 8; ++corner) {
        btVector3 local((corner & 1) ? box.high.x() : box.low.x(), (corner & 2) ? box.high.y() : box.low.y(),
                        (corner & 4) ? box.high.z() : box.low.z());
        btVector3 p = basis * local;
        for (const Plane& plane : planes)
            if (plane.normal.dot(p) - plane.offset > BOX_TOLERANCE)
                return std::nullopt;
    }
    return box;
}
} // namespace

void MeshCollider::SetVertices(std::vector<Vector3> localVertices) {
    bool finite =
        std::all_of(localVertices.begin(), localVertices.end(), [](Vector3 v) { return v.IsFinite(); });
    if (!finite || localVertices.size() < 4) {
        Log::Error("MeshCollider " + name() + ": refused a mesh of " + std::to_string(localVertices.size()) +
                   " vertices" + (finite ? " (a hull needs four)" : " with non-finite values"));
        return;
    }
    points = std::move(localVertices);
    box.reset();
    btAlignedObjectArray<btVector3> bt;
    for (Vector3 p : points)
        bt.push_back(ToBt(p));
    btConvexHullComputer hull = HullOf(bt, 0);
    if (hull.vertices.size() >= 8)
        if (std::optional<FramedBox> fit = NearBox(hull, bt[bt.size() - 1] - bt[0])) {
            btVector3 centre = btMatrix3x3(fit->rotation) * ((fit->low + fit->high) * btScalar(0.5));
            box = FittedBox{FromBt((fit->high - fit->low) * btScalar(0.5)),
                            {FromBt(centre), FromBt(fit->rotation)}};
        }
    ShapeChanged();
}

Pose MeshCollider::ShapeOffset() const {
    return box ? box->pose : Pose{};
}

btCollisionShape* MeshCollider::CreateShape(Vector3 scale) const {
    if (box) {
        Vector3 half = Vector3::Scale(box->halfExtents, scale);
        return new btBoxShape(btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
    }
    btAlignedObjectArray<btVector3> scaled;
    for (Vector3 p : points)
        scaled.push_back(ToBt(Vector3::Scale(p, scale)));
    if (points.empty())
        scaled.push_back(btVector3(0, 0, 0));
    // Bullet pads a hull by its margin outside its points (a box keeps its margin inside):
    // the hull is shrunk by the margin first, so that the padded hull is the mesh's own size
    // and its ends meet what they touch instead of pushing into it.
    auto* hull = new btConvexHullShape();
    btConvexHullComputer shrunk = HullOf(scaled, hull->getMargin());
    const btAlignedObjectArray<btVector3>& use = shrunk.vertices.size() >= 4 ? shrunk.vertices : scaled;
    for (int i = 0; i < use.size(); ++i)
        hull->addPoint(use[i], false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

} // namespace spanfall
