/*
 * Grows a four-sided tube mesh along a stroke while it is being drawn. MouseDown resets the shared
 * lists and places the body, AddPoint adds a segment, and MouseUp closes the tube, centres it and
 * gives its vertices to the collider. The first segment is a whole box of 8 vertices; later ones
 * add a ring of 4 and reuse the ring before. Hence n points mean 4n vertices, which the triangle
 * offsets rely on. Positions are kept relative to the body.
 */
#include "game/construction/RealtimeMeshGenerator.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

#include <cmath>

namespace spanfall {

namespace {
// Triangles of the first segment's box, of the sides joining one ring to the next, and of
// the cap closing the last ring; the offsets move the last two onto the rings concerned.
constexpr int BOX_TRIANGLES[] = {0, 2, 1, 0, 3, 2, 2, 3, 4, 2, 4, 5, 1, 2, 5, 1, 5, 6,
                                 0, 7, 4, 0, 4, 3, 5, 4, 7, 5, 7, 6, 0, 6, 7, 0, 1, 6};
// Numbers 4 to 7 are the earlier ring and 8 to 11 the new one, before the offset is added.
constexpr int SIDE_TRIANGLES[] = {5, 4,  8, 5, 8, 9, 6, 5,  9,  6, 9, 10,
                                  7, 11, 8, 7, 8, 4, 7, 10, 11, 7, 6, 10};
constexpr int CAP_TRIANGLES[] = {9, 8, 11, 9, 11, 10};
// Across the tube: 0 on the minus-right corners, 1 on the plus-right ones, in ring order.
constexpr float RING_U[] = {0, 1, 1, 0};
constexpr float BOX_START_U[] = {0, 1, 1, 0};
// A forced step shorter than this adds a ring of zero length: nothing to draw.
constexpr float SAME_POINT_SQR = 1e-8f;

Vector3 AnyNormalTo(Vector3 axis) {
    // Up fails as a helper when the axis is itself vertical, since the cross product is then zero;
    // Right takes over.
    Vector3 n = Vector3::Cross(axis, Vector3::Up());
    if (n.SqrMagnitude() < 1e-8f)
        n = Vector3::Cross(axis, Vector3::Right());
    return n.Normalized();
}
} // namespace

void RealtimeMeshGenerator::MouseDown(Vector3 pos, SceneObject* obj, Vector3 center) {
    // Cleared even when obj is null, so nothing of the last stroke remains and the later calls
    // return early.
    points.clear();
    verticesList.clear();
    trianglesList.clear();
    uvList.clear();
    strokeLength = 0;
    currentObj = obj;
    mesh.reset();
    if (!obj)
        return;
    currentCenter = center;
    Transform& body = obj->transform();
    // With the rotation removed, subtracting the body's position is enough to bring a world point
    // into the body's frame.
    body.SetLocalPosition({});
    body.SetRotation(Quaternion::Identity());
    Vector3 p = pos - body.position();
    points.push_back(p);
    lastPos = p;
    if (auto* filter = obj->GetComponent<MeshFilter>()) {
        mesh = filter->mesh;
        if (mesh)
            mesh->Clear();
    }
    // Until this stroke ends, the body's hull is the last stroke's, somewhere else.
    if (auto* collider = obj->GetComponent<MeshCollider>())
        collider->SetEnabled(false);
    isBegin = true;
}

void RealtimeMeshGenerator::AddPoint(Vector3 toPos, bool force) {
    if (!currentObj)
        return;
    Vector3 t = toPos - currentObj->transform().position();
    float step = (t - lastPos).SqrMagnitude();
    // `force` overrides the minimum step but not the zero-length test. Both limits apply to
    // squared distance, so 1e-8 means a step of 0.0001.
    if ((step < MIN_MAG && !force) || step < SAME_POINT_SQR)
        return;
    if (isBegin) {
        AppendBox(lastPos, t);
        AppendIndices(BOX_TRIANGLES, std::size(BOX_TRIANGLES), 0);
        isBegin = false;
    } else {
        AppendRing(lastPos, t);
        // The new point is not in the list yet, hence the + 1. For the third point size is 2 and
        // the offset 4 * 3 - 12 = 0; for the fourth it is 4, moving the table on by one ring.
        AppendIndices(SIDE_TRIANGLES, std::size(SIDE_TRIANGLES),
                      4 * (static_cast<int>(points.size()) + 1) - 12);
    }
    lastPos = t;
    points.push_back(t);
    RebuildMesh();
}

void RealtimeMeshGenerator::MouseUp(Vector3 pos) {
    if (!currentObj)
        return;
    // Forced, so that the tube reaches the release point even if the last step is short.
    AddPoint(pos, true);
    int n = static_cast<int>(points.size());
    if (n > 1) {
        // The last ring starts at 4n - 4, and the table counts it from 8. With 2 points the offset
        // is -4, giving vertices 4 to 7.
        AppendIndices(CAP_TRIANGLES, std::size(CAP_TRIANGLES), 4 * n - 12);
        CentreBodyOnStroke();
        RebuildMesh();
    }
    auto* collider = currentObj->GetComponent<MeshCollider>();
    // A press without movement leaves one point, so there is no hull and the collider stays
    // disabled.
    if (collider && n > 1) {
        collider->SetVertices(verticesList);
        collider->SetEnabled(true);
    }
}

void RealtimeMeshGenerator::EsimateLeftRight(Vector3 p1, Vector3 p2) {
    forward = (p1 - p2).Normalized();
    left = Vector3::Cross(p1 - p2, currentCenter - p2).Normalized();
    // The reference point on the segment's own line leaves the sides free to face anywhere.
    if (left.SqrMagnitude() == 0)
        left = AnyNormalTo(forward);
    right = Quaternion::AngleAxis(90, forward) * left;
    // Moves the reference point along with the stroke, so a point 5 above the segment's start is 5
    // above its end, which keeps the sides from twisting.
    currentCenter = currentCenter + (p2 - p1);
    left = left * lineWidth;
    right = right * lineWidth;
}

void RealtimeMeshGenerator::AppendBox(Vector3 p1, Vector3 p2) {
    EsimateLeftRight(p1, p2);
    const Vector3 r = right, l = left;
    genVertices = {p1 - r - l, p1 + r - l, p1 + r + l, p1 - r + l,
                   p2 - r + l, p2 + r + l, p2 + r - l, p2 - r - l};
    verticesList.insert(verticesList.end(), genVertices.begin(), genVertices.end());
    strokeLength += Vector3::Distance(p1, p2);
    for (float u : BOX_START_U)
        uvList.push_back({u, 0});
    for (float u : RING_U)
        uvList.push_back({u, strokeLength});
}

// Must list its corners in the same order as the second half of the box, or the side triangles
// would join the wrong corners.
void RealtimeMeshGenerator::AppendRing(Vector3 p1, Vector3 p2) {
    EsimateLeftRight(p1, p2);
    const Vector3 r = right, l = left;
    genVertices2 = {p2 - r + l, p2 + r + l, p2 + r - l, p2 - r - l};
    verticesList.insert(verticesList.end(), genVertices2.begin(), genVertices2.end());
    // The running length is the second texture coordinate: segments of 2 and 3 units put their
    // rings at 2 and 5.
    strokeLength += Vector3::Distance(p1, p2);
    for (float u : RING_U)
        uvList.push_back({u, strokeLength});
}

void RealtimeMeshGenerator::AppendIndices(const int* table, size_t count, int offset) {
    for (size_t i = 0; i < count; ++i)
        trianglesList.push_back(table[i] + offset);
}

void RealtimeMeshGenerator::CentreBodyOnStroke() {
    if (verticesList.empty())
        return;
    Vector3 low = verticesList.front(), high = low;
    for (Vector3 v : verticesList) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    // Vertices spanning x from 2 to 6 have their middle at 4, so they become -2 to 2 and the body
    // moves by 4. The stroke stays where it was drawn while the body's origin comes to lie at its
    // centre.
    Vector3 middle = (low + high) * 0.5f;
    for (Vector3& v : verticesList)
        v = v - middle;
    // The points and lastPos shift too, so that they stay in the same frame as the vertices.
    for (Vector3& p : points)
        p = p - middle;
    lastPos = lastPos - middle;
    currentObj->transform().Translate(middle);
}

void RealtimeMeshGenerator::RebuildMesh() {
    // Without a mesh nothing is shown, yet the lists still grow and MouseUp can still feed the
    // collider.
    if (!mesh)
        return;
    mesh->Clear();
    mesh->SetVertices(verticesList);
    mesh->SetUV(uvList);
    mesh->SetTriangles(trianglesList);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
}

} // namespace spanfall
