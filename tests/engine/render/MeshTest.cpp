/*
 * Checks mesh geometry, texture scale on materials and the textures made by code, all on plain
 * data without a renderer. A mesh is a list of vertices and a list of indices, three to a
 * triangle, and the order of the three decides which side is the front. Calls with bad input are
 * expected to log a line and leave the earlier state in place.
 */
#include "engine/render/Mesh.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace spanfall {
namespace {

TEST(MeshTest, BuiltInShapesHaveTheirSizesAndFaceOutwards) {
    struct Case {
        PrimitiveType type;
        Vector3 min, max;
        // False for the plane, a single sheet with no inside; its front is compared with up
        // instead.
        bool closed;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}, false},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::Primitive(c.type);
        SCOPED_TRACE(mesh->name);
        ASSERT_TRUE(mesh->IsDrawable());
        const Bounds& b = mesh->bounds();
        EXPECT_NEAR(Vector3::Distance(b.min, c.min), 0, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(b.max, c.max), 0, 1e-4f);
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        int inward = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vector3 a = v[static_cast<size_t>(t[i])], p = v[static_cast<size_t>(t[i + 1])],
                    q = v[static_cast<size_t>(t[i + 2])];
            // The cross product of two edges points out of the front: edges (0, 1, 0) and (1, 1,
            // 0) give (0, 0, -1), a triangle that is clockwise seen from -z.
            Vector3 face = Vector3::Cross(p - a, q - a);
            Vector3 centroid = (a + p + q) / 3.0f;
            // Convex shapes centred on the origin: the front of every face looks away from it.
            Vector3 out = c.closed ? centroid : Vector3::Up();
            // Zero counts as a failure too, so a triangle without any area is caught along with a
            // reversed one.
            if (Vector3::Dot(face, out) <= 0)
                ++inward;
            // Lighting expects normals of length 1; this looks at the first corner of each
            // triangle.
            Vector3 n = mesh->normals()[static_cast<size_t>(t[i])];
            EXPECT_NEAR(n.Magnitude(), 1, 1e-4f);
        }
        EXPECT_EQ(inward, 0) << "faces wound the wrong way would be culled";
    }
}

TEST(MeshTest, RuntimeMeshIsRebuiltInPlaceWithRecalculatedNormals) {
    Mesh mesh("beam");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // Two triangles share the diagonal from corner 0 to corner 2, and both run the same way round,
    // so the four normals agree.
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    mesh.RecalculateNormals();
    ASSERT_TRUE(mesh.IsDrawable());
    for (Vector3 n : mesh.normals())
        EXPECT_EQ(n, (Vector3{0, 0, -1})) << "clockwise seen from -z faces -z";
    uint64_t before = mesh.revision();

    // Stretch it: same object, new shape, new revision for the GPU copy.
    mesh.SetVertices({{0, 0, 0}, {0, 2, 0}, {3, 2, 0}, {3, 0, 0}});
    EXPECT_GT(mesh.revision(), before);
    // Nothing but SetVertices was called, so it has to renew the bounds by itself.
    EXPECT_EQ(mesh.bounds().max, (Vector3{3, 2, 0}));
    // The triangles survive new vertices: two of them, with three indices each.
    EXPECT_EQ(mesh.triangles().size(), 6u);
}

TEST(MeshTest, BadTrianglesAreRefusedAndTheOldOnesKept) {
    Mesh mesh("m");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2});
    // Starts after the valid call, so the three lines counted below belong to the three refusals.
    LogCapture log;
    // Two indices do not fill a triangle, 7 lies past the last vertex, which is 2, and -1 lies
    // before the first. Each list is refused whole.
    mesh.SetTriangles({0, 1});
    mesh.SetTriangles({0, 1, 7});
    mesh.SetTriangles({0, -1, 2});
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.Lines().size(), 3u);
    // Shrinking the vertices below what the triangles use makes the mesh undrawable, not a crash.
    mesh.SetVertices({{0, 0, 0}});
    mesh.SetTriangles({});
    EXPECT_FALSE(mesh.IsDrawable());
}

TEST(MaterialTest, TextureScaleIsSetByPropertyName) {
    Material material;
    LogCapture log;
    material.SetTextureScale("_MainTex", {4, 1});
    material.SetTextureScale("_BumpMap", {9, 9});
    // A scale with a NaN is refused, so the {4, 1} set above must still be there. The unknown
    // property name must not change it either.
    material.SetTextureScale("_MainTex", {NAN, 1});
    EXPECT_EQ(material.GetTextureScale("_MainTex"), (Vector2{4, 1}));
    EXPECT_EQ(material.mainTextureScale(), (Vector2{4, 1}));
    EXPECT_TRUE(log.Contains("_BumpMap"));
    EXPECT_TRUE(log.Contains("non-finite"));
}

TEST(TextureTest, BuiltInTexturesAreMadeByCodeAndDiffer) {
    auto wood = Texture::Builtin("wood");
    auto iron = Texture::Builtin("iron");
    auto ground = Texture::Builtin("ground");
    auto water = Texture::Builtin("water");
    for (const auto& t : {wood, iron, ground, water}) {
        ASSERT_GE(t->width(), 64);
        // Not a flat colour: the brightness varies across the tile.
        float lo = 1, hi = 0;
        // Every third pixel in each direction is enough to find the light and dark parts.
        for (int y = 0; y < t->height(); y += 3)
            for (int x = 0; x < t->width(); x += 3) {
                Color c = t->GetPixel(x, y);
                lo = std::min(lo, c.r + c.g + c.b);
                hi = std::max(hi, c.r + c.g + c.b);
            }
        EXPECT_GT(hi - lo, 0.1f) << t->name;
    }
    EXPECT_GT(wood->GetPixel(10, 10).r, wood->GetPixel(10, 10).b) << "wood is warm";
    EXPECT_GT(water->GetPixel(10, 10).b, water->GetPixel(10, 10).r) << "water is blue";
    // Compares pointers, so the second request has to return the same texture and not an equal
    // copy.
    EXPECT_EQ(Texture::Builtin("wood"), wood) << "made once";
    LogCapture log;
    // An unknown name still gives a usable texture, so callers get no null for a misspelt one.
    EXPECT_EQ(Texture::Builtin("marble")->name, "white");
    EXPECT_TRUE(log.Contains("marble"));
}

} // namespace
} // namespace spanfall
