/*
 * Generates the built-in cube, sphere, cylinder, capsule and plane and hands them out as shared
 * meshes. Each generator fills a Builder with vertices, adds triangles by index along with a rough
 * outward direction, and lets Finish move the arrays into a Mesh. The generators need not care
 * about corner order, since Builder::Triangle settles the winding. Mesh::Primitive runs them all
 * on its first call and afterwards only picks from the finished table.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <numbers>

namespace spanfall {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Collects vertices and triangles; each triangle is wound so that its face looks along
// `outward`, whatever order the generator produced its corners in.
struct Builder {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<int> indices;

    int Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<int>(positions.size()) - 1;
    }
    void Triangle(int a, int b, int c, Vector3 outward) {
        auto pa = positions[static_cast<size_t>(a)], pb = positions[static_cast<size_t>(b)],
             pc = positions[static_cast<size_t>(c)];
        Vector3 n = Vector3::Cross(pb - pa, pc - pa);
        // Drops triangles without area. Where a ring shrinks to a point at a pole, one half of
        // each quad collapses, and in the sphere the two copies of the equator row coincide, so
        // the whole band between them vanishes here.
        if (n.SqrMagnitude() < 1e-12f)
            return;
        // Swapping two corners reverses the winding and so turns the face normal around.
        if (Vector3::Dot(n, outward) < 0)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    void Quad(int a, int b, int c, int d, Vector3 outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    // A grid of rings; `ring(i, j)` gives position and normal for row i, column j.
    template <class F> void Rings(int rows, int columns, F ring) {
        int first = static_cast<int>(positions.size());
        // Both loops include their upper bound: the last column repeats the first one's position
        // on a closed shape, so that u can end at 1 there instead of jumping back to 0.
        for (int i = 0; i <= rows; ++i)
            for (int j = 0; j <= columns; ++j) {
                auto [p, n] = ring(i, j);
                Add(p, n,
                    {static_cast<float>(j) / static_cast<float>(columns),
                     static_cast<float>(i) / static_cast<float>(rows)});
            }
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                // Corners go around the cell: a, the next column, the next row and column, the
                // next row. With 24 columns a row holds 25 vertices, so i = 1, j = 2 gives offsets
                // 27, 28, 53 and 52 from `first`.
                int a = first + i * (columns + 1) + j, b = a + 1, c = a + columns + 2, d = a + columns + 1;
                // The sum of two opposite corner normals only has to lie on the right side of the
                // face, as Triangle uses nothing but its sign against the computed normal.
                Vector3 out = normals[static_cast<size_t>(a)] + normals[static_cast<size_t>(c)];
                Quad(a, b, c, d, out);
            }
    }
    // Moves the arrays out, so a Builder can be finished only once.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

std::shared_ptr<Mesh> Cube() {
    Builder b;
    const std::array<Vector3, 6> faces{Vector3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                       {0, -1, 0},       {0, 0, 1},  {0, 0, -1}};
    for (Vector3 n : faces) {
        // `u` must not be parallel to the normal or the cross product would be zero: the top and
        // bottom faces take X, the others Y. Every face adds its own four vertices, which keeps
        // the normals flat across the edges.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = n * 0.5f;
        int a = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        int q = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        int r = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        int d = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(a, q, r, d, n);
    }
    return b.Finish("Cube");
}

// A sphere of `radius` whose upper half is lifted by `halfBody` and lower half lowered:
// a sphere for 0, a capsule otherwise.
std::shared_ptr<Mesh> RoundBody(const char* name, float radius, float halfBody) {
    Builder b;
    const int rows = 16, columns = 24;
    // Rows run from the south pole to the north. i = 8 and i = 9 both give row 8, the equator,
    // once lowered and once raised by `halfBody`; the band between them is the capsule's straight
    // wall. With radius 0.5 and halfBody 0.5 the capsule reaches from y = -1 to y = 1.
    b.Rings(rows + 1, columns, [&](int i, int j) {
        // Row `rows / 2` is repeated so the capsule's straight part has its own edge.
        int row = i <= rows / 2 ? i : i - 1;
        float lat = PI * (static_cast<float>(row) / static_cast<float>(rows) - 0.5f);
        float lon = 2 * PI * static_cast<float>(j) / static_cast<float>(columns);
        Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        float lift = i <= rows / 2 ? -halfBody : halfBody;
        return std::pair{n * radius + Vector3{0, lift, 0}, n};
    });
    return b.Finish(name);
}

std::shared_ptr<Mesh> Cylinder() {
    Builder b;
    const int columns = 24;
    const float r = 0.5f, h = 1.0f;
    b.Rings(1, columns, [&](int i, int j) {
        float lon = 2 * PI * static_cast<float>(j) / static_cast<float>(columns);
        Vector3 n{std::cos(lon), 0, std::sin(lon)};
        return std::pair{n * r + Vector3{0, i == 0 ? -h : h, 0}, n};
    });
    // The caps get vertices of their own because their normals point along y while those of the
    // wall point outwards. Each cap is a fan around its centre, and passing `n` winds both caps
    // correctly although they share one loop.
    for (float side : {-1.0f, 1.0f}) {
        Vector3 n{0, side, 0};
        int centre = b.Add({0, side * h, 0}, n, {0.5f, 0.5f});
        int first = static_cast<int>(b.positions.size());
        for (int j = 0; j <= columns; ++j) {
            float lon = 2 * PI * static_cast<float>(j) / static_cast<float>(columns);
            b.Add({std::cos(lon) * r, side * h, std::sin(lon) * r}, n,
                  {0.5f + 0.5f * std::cos(lon), 0.5f + 0.5f * std::sin(lon)});
        }
        for (int j = 0; j < columns; ++j)
            b.Triangle(centre, first + j, first + j + 1, n);
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Plane() {
    Builder b;
    const int cells = 10;
    // Eleven by eleven vertices one unit apart, spanning -5 to 5 on x and z.
    b.Rings(cells, cells, [&](int i, int j) {
        return std::pair{Vector3{static_cast<float>(j) - 5.0f, 0, static_cast<float>(i) - 5.0f},
                         Vector3::Up()};
    });
    return b.Finish("Plane");
}

} // namespace

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // Built once; renderers share them (rebuilding a built-in mesh would change them all).
    static const std::array<std::shared_ptr<Mesh>, 5> built{Cube(), RoundBody("Sphere", 0.5f, 0), Cylinder(),
                                                            RoundBody("Capsule", 0.5f, 0.5f), Plane()};
    // The enum's number is the index, so the table must keep the enumerators' order. A negative
    // value turns into a huge size_t and, like any number from 5 up, yields the cube.
    auto i = static_cast<size_t>(type);
    return i < built.size() ? built[i] : built[0];
}

} // namespace spanfall
