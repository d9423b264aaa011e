/*
 * Stores a mesh's vertex lists, triangles and bounds, and takes a new revision after each accepted
 * change so that GPU copies know to refresh. Refused input returns before the revision moves,
 * which costs no upload. Vertices come first when building a mesh: the other setters check their
 * input against the current vertex count.
 */
#include "engine/render/Mesh.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace spanfall {

namespace {
// Revisions are unique across all meshs, so a cached GPU copy can never be mistaken for
// another one that happens to reuse the same address.
uint64_t NextRevision() {
    // Incremented before it is returned, so the first revision is 1 and 0 never belongs to a mesh.
    static uint64_t last = 0;
    return ++last;
}
} // namespace

Mesh::Mesh() : rev(NextRevision()) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), rev(NextRevision()) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // A single NaN or infinity would spoil the bounds and every normal computed from that vertex.
    for (Vector3& v : vertices)
        if (!v.IsFinite()) {
            Log::Warning("Mesh '" + name + "': a non-finite vertex was set to the origin");
            v = {};
        }
    // Normals and uvs are kept when the count is unchanged, so a deforming mesh needs
    // RecalculateNormals afterwards. Going from 24 to 30 vertices resets all normals to up and all
    // uvs to zero.
    positions = std::move(vertices);
    // Attributes that no longer match are dropped rather than read past their end.
    if (normalList.size() != positions.size())
        normalList.assign(positions.size(), Vector3::Up());
    if (uvList.size() != positions.size())
        uvList.assign(positions.size(), Vector2{});
    RecalculateBounds();
    rev = NextRevision();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Warning("Mesh '" + name + "': " + std::to_string(triangles.size()) +
                     " triangle indices is not a multiple of three; triangles kept");
        return;
    }
    // Every index is checked before anything is stored, so a refused list leaves the old triangles
    // whole.
    for (int i : triangles)
        if (i < 0 || i >= vertexCount()) {
            Log::Warning("Mesh '" + name + "': triangle index " + std::to_string(i) +
                         " is outside the vertices; triangles kept");
            return;
        }
    indices = std::move(triangles);
    rev = NextRevision();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (normals.size() != positions.size()) {
        Log::Warning("Mesh '" + name + "': normals do not match the vertex count; ignored");
        return;
    }
    normalList = std::move(normals);
    rev = NextRevision();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    if (uv.size() != positions.size()) {
        Log::Warning("Mesh '" + name + "': uvs do not match the vertex count; ignored");
        return;
    }
    uvList = std::move(uv);
    rev = NextRevision();
}

// Adds each face's cross product to its three corners, then normalises the sums. The cross
// product's length is twice the face's area: a right triangle with legs of 2 gives 4 and one with
// legs of 1 gives 1, so the first counts four times as much at a shared corner.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(positions.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        auto a = static_cast<size_t>(indices[t]), b = static_cast<size_t>(indices[t + 1]),
             c = static_cast<size_t>(indices[t + 2]);
        // Unnormalised: larger faces weigh more.
        Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    for (Vector3& n : sum) {
        n = n.Normalized();
        // A vertex that no triangle uses gathers nothing; up stands in for the missing direction.
        if (n.SqrMagnitude() == 0)
            n = Vector3::Up();
    }
    normalList = std::move(sum);
    rev = NextRevision();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        box = {};
        return;
    }
    // Seeded from a real vertex, not zero: a mesh spanning x 5 to 7 would otherwise get bounds
    // from 0 to 7.
    box.min = box.max = positions[0];
    for (const Vector3& p : positions) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
}

void Mesh::Clear() {
    positions.clear();
    normalList.clear();
    uvList.clear();
    indices.clear();
    box = {};
    // Clearing counts as a change too, so the cached GPU copy no longer matches.
    rev = NextRevision();
}

bool Mesh::IsDrawable() const {
    return !indices.empty() && normalList.size() == positions.size() && uvList.size() == positions.size();
}

} // namespace spanfall
