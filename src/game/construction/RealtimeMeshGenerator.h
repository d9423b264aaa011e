#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Singleton.h"

#include <array>
#include <memory>
#include <vector>

namespace spanfall {

/// Shapes a free-drawn beam's body as the finger moves: a square tube 0.12 across, one
/// closed box for the first segment and four side faces per further segment, closed with
/// an end cap when the stroke ends. The body's mesh is rebuilt after every segment; at
/// the end it also becomes the body's convex collider. One stroke at a time.
class RealtimeMeshGenerator : public Singleton<RealtimeMeshGenerator> {
public:
    /// Half the tube's width.
    static constexpr float lineWidth = 0.06f;
    /// Smallest squared distance between two stroke points.
    static constexpr float MIN_MAG = 0.05f;

    /// Stroke points relative to the body's position.
    std::vector<Vector3> points;
    std::vector<Vector3> verticesList;
    std::vector<int> trianglesList;
    Handle<SceneObject> currentObj;
    Vector3 lastPos;
    bool isBegin = false;
    std::shared_ptr<Mesh> mesh;
    Vector3 forward, right, left;
    /// A reference point that travels with the stroke; it fixes which way the tube's
    /// sides face.
    Vector3 currentCenter;

    /// Starts a stroke on the body `obj` at world position `pos`; `center` is the drawing
    /// surface's world position.
    void MouseDown(Vector3 pos, SceneObject* obj, Vector3 center);
    /// Extends the stroke to world position `toPos`; a step shorter than about 0.224 is
    /// skipped unless `force`.
    void AddPoint(Vector3 toPos, bool force);
    /// Finishes the stroke at `pos`: the last step, the end cap and the convex collider.
    void MouseUp(Vector3 pos);

private:
    void EsimateLeftRight(Vector3 p1, Vector3 p2);
    void AppendBox(Vector3 p1, Vector3 p2);
    void AppendRing(Vector3 p1, Vector3 p2);
    void AppendIndices(const int* table, size_t count, int offset);
    /// Moves the body's origin to the middle of its stroke, the mesh staying where it is:
    /// a body's mass sits at its origin, and a beam's belongs halfway along it.
    void CentreBodyOnStroke();
    void RebuildMesh();

    std::array<Vector3, 8> genVertices;
    std::array<Vector3, 4> genVertices2;
    std::vector<Vector2> uvList;
    float strokeLength = 0;
};

} // namespace spanfall
