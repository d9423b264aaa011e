#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace spanfall {

/// Axis-aligned bounds in the mesh's own space.
struct Bounds {
    Vector3 min, max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane };

/// Triangles in the mesh's own space. Triangles wind clockwise seen from their front, and
/// the normal of triangle (a, b, c) is Cross(b - a, c - a); the renderer culls back faces.
/// Setting vertices or triangles rebuilds the mesh in place: every renderer that holds it
/// draws the new shape from the next frame on.
class Mesh {
public:
    Mesh();
    explicit Mesh(std::string meshName);

    /// The shared built-in mesh of a primitive (unit cube, sphere of diameter 1, cylinder
    /// and capsule 2 high and 1 across, a 10 x 10 plane facing up).
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

    std::string name;

    const std::vector<Vector3>& vertices() const { return positions; }
    const std::vector<Vector3>& normals() const { return normalList; }
    const std::vector<Vector2>& uv() const { return uvList; }
    const std::vector<int>& triangles() const { return indices; }

    void SetVertices(std::vector<Vector3> vertices);
    /// Indices in threes; a count that is not a multiple of three, or an index outside the
    /// vertices, is refused with a log line and the old triangles stay.
    void SetTriangles(std::vector<int> triangles);
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    /// Smooth normals from the triangles (shared vertices average their faces).
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();

    const Bounds& bounds() const { return box; }
    int vertexCount() const { return static_cast<int>(positions.size()); }
    /// Increases on every change; the GPU copy is refreshed when it differs.
    uint64_t revision() const { return rev; }
    /// True when the normals and uvs match the vertices and every index is valid.
    bool IsDrawable() const;

private:
    std::vector<Vector3> positions;
    std::vector<Vector3> normalList;
    std::vector<Vector2> uvList;
    std::vector<int> indices;
    Bounds box;
    uint64_t rev = 0;
};

} // namespace spanfall
