/*
 * Builds simple shapes as meshes and keeps shared copies of the standard sizes. Each Make function
 * fills a Builder with vertices, mostly through Grid, which samples a surface function; the
 * Builder settles the winding and hands its arrays to a new mesh. The Make functions return a
 * fresh mesh each time, while the functions without that prefix build a shape on first use and
 * then return the same read-only one.
 */
#include "platform/render/MeshPrimitives.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <utility>

namespace hc {

namespace {

using Mathf::kPi;

// Collects vertices; every triangle is turned to face along its vertices' normals.
struct Builder {
    // These arrays run in parallel, one entry per vertex, so add vertices through Vertex.
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // Lets shape code list corners either way round. When the face's cross product points against
    // the summed normals, two corners are swapped; the normals must therefore be right before the
    // triangle is added.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        const Vector3 outward = normals[a] + normals[b] + normals[c];
        if (glm::dot(face, outward) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Corners must follow the outline in either direction; the quad is split along a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // rows x columns grid of vertices from f(u, v) -> (position, normal), u and v in [0, 1].
    template <class F>
    void Grid(int columns, int rows, F&& f, float vFrom = 0, float vTo = 1) {
        // Lets several grids share one builder, as the capsule's three parts do.
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (int r = 0; r <= rows; ++r) {
            // Runs one past the last cell. On a round shape the final column repeats the first
            // one's positions with u = 1 instead of 0, so the texture does not run backwards
            // across the seam.
            for (int c = 0; c <= columns; ++c) {
                const float u = static_cast<float>(c) / columns;
                const float v = static_cast<float>(r) / rows;
                auto [p, n] = f(u, v);
                // vFrom and vTo change only the stored texture coordinate; f still receives v from
                // 0 to 1.
                Vertex(p, n, {u, vFrom + (vTo - vFrom) * v});
            }
        }
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // With 4 columns the stride is 5, so the cell at row 1, column 2 starts at vertex
                // 7 and the one above it is 12.
                const std::uint32_t i =
                    base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                // Skip the slivers at the poles.
                const bool degenerateBottom = glm::length(positions[i] - positions[i + 1]) < 1e-6f;
                // At a pole a whole row falls on one point, so only the triangle using that row's
                // edge is dropped and the other still closes the shape. The test has a tolerance
                // because the cosine of 90 degrees is not exactly 0 in floats.
                const bool degenerateTop =
                    glm::length(positions[i + stride] - positions[i + stride + 1]) < 1e-6f;
                if (!degenerateBottom) Triangle(i, i + 1, i + stride + 1);
                if (!degenerateTop) Triangle(i, i + stride + 1, i + stride);
            }
        }
    }
    // Moves the arrays out, so call it once, as the last step.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// Caches shapes by their argument.
template <class Make>
std::shared_ptr<const Mesh> Cached(std::map<int, std::shared_ptr<const Mesh>>& cache, int key, Make&& make) {
    // The key is the argument before the shape's minimum is applied, so Sphere(2) and Sphere(4)
    // hold separate but equal meshes. Entries are never removed.
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const Mesh> mesh = make();
    cache.emplace(key, mesh);
    return mesh;
}

}  // namespace

// Each face has its own four vertices, 24 in all, because shared corners could not carry a flat
// normal per face.
std::shared_ptr<Mesh> MeshPrimitives::MakeBox(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3];
            const Vector3 v = axes[(axis + 2) % 3];
            // The sum is -1 or 1 on each axis, then scaled by the half size. For size (2, 4, 6)
            // the first corner of the +X face is (1, -1, -1) times (1, 2, 3), which is (1, -2,
            // -3).
            auto corner = [&](float su, float sv) { return (n + u * su + v * sv) * h; };
            const std::uint32_t a = b.Vertex(corner(-1, -1), n, {0, 0});
            const std::uint32_t c1 = b.Vertex(corner(1, -1), n, {1, 0});
            const std::uint32_t c2 = b.Vertex(corner(1, 1), n, {1, 1});
            const std::uint32_t c3 = b.Vertex(corner(-1, 1), n, {0, 1});
            b.Quad(a, c1, c2, c3);
        }
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> MeshPrimitives::MakeSphere(float radius, int segments) {
    // Four segments give two rows, the fewest that place a ring between the poles.
    segments = std::max(segments, 4);
    Builder b;
    b.Grid(segments, segments / 2, [radius](float u, float v) {
        // v runs from the south pole (-90 degrees) to the north pole (90 degrees), and a point on
        // the unit sphere is also its own normal.
        const float lon = u * 2 * kPi, lat = (v - 0.5f) * kPi;
        const Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        return std::pair{n * radius, n};
    });
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::MakeCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float h = height * 0.5f;
    // The side needs one row, since it is straight between the bottom and top rings.
    b.Grid(segments, 1, [radius, h](float u, float v) {
        const float a = u * 2 * kPi;
        const Vector3 n{std::cos(a), 0, std::sin(a)};
        return std::pair{Vector3{n.x * radius, -h + 2 * h * v, n.z * radius}, n};
    });
    for (float sign : {-1.0f, 1.0f}) {
        const Vector3 n{0, sign, 0};
        // The caps get their own vertices: sharing the side's ring would mix the outward normals
        // with the vertical ones and round off the rim.
        const std::uint32_t centre = b.Vertex({0, sign * h, 0}, n, {0.5f, 0.5f});
        std::uint32_t previous = 0;
        // Includes the first rim point again at the end, which closes the last wedge. The first
        // pass only sets previous, as a wedge needs two rim points.
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / segments * 2 * kPi;
            const std::uint32_t v = b.Vertex({std::cos(a) * radius, sign * h, std::sin(a) * radius}, n,
                                             {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            if (i > 0) b.Triangle(centre, previous, v);
            previous = v;
        }
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitives::MakeCapsule(float radius, float height, int segments) {
    segments = std::max(segments, 4);
    Builder b;
    // height includes both caps, so this is half the body between them. Radius 0.5 and height 2
    // give 0.5, with the poles at -1 and 1; a height below twice the radius gives a sphere.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    // A cap spans a quarter turn, so it takes a quarter of the segments: 16 around give 4 rings,
    // and fewer than 12 give 2.
    const int rings = std::max(segments / 4, 2);
    // Upper cap, body, lower cap as three grids sharing their seams' positions.
    for (int part = 0; part < 3; ++part) {
        // Each part passes through the full v range, so a texture repeats on the two caps and the
        // body.
        b.Grid(segments, part == 1 ? 1 : rings, [=](float u, float v) {
            const float lon = u * 2 * kPi;
            float lat = 0, y = 0;
            if (part == 0) {  // lower cap, from the pole to the equator
                lat = (v - 1) * kPi * 0.5f;
                y = -straight;
            } else if (part == 1) {
                lat = 0;
                y = -straight + 2 * straight * v;
            } else {
                lat = v * kPi * 0.5f;
                y = straight;
            }
            const Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            // The normal ignores the shift along y, so it matches where the parts meet and the
            // seams do not show in the shading.
            return std::pair{Vector3{n.x * radius, y + n.y * radius, n.z * radius}, n};
        });
    }
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MeshPrimitives::MakePlane(float sizeX, float sizeZ, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    b.Grid(subdivisions, subdivisions, [sizeX, sizeZ](float u, float v) {
        // Centred on the origin and facing up; the subdivisions add vertices without changing the
        // shape.
        return std::pair{Vector3{(u - 0.5f) * sizeX, 0, (v - 0.5f) * sizeZ}, Vector3{0, 1, 0}};
    });
    return b.Finish("Plane");
}

std::shared_ptr<const Mesh> MeshPrimitives::Box() {
    // Built on the first call and shared from then on; use MakeBox for a mesh that will be
    // changed.
    static std::shared_ptr<const Mesh> box = MakeBox();
    return box;
}

std::shared_ptr<const Mesh> MeshPrimitives::Sphere(int segments) {
    static std::map<int, std::shared_ptr<const Mesh>> cache;
    return Cached(cache, segments, [segments] { return MakeSphere(0.5f, segments); });
}

std::shared_ptr<const Mesh> MeshPrimitives::Cylinder(int segments) {
    static std::map<int, std::shared_ptr<const Mesh>> cache;
    // Radius 0.5 and height 2 reach from -1 to 1 along y, the same extent as the shared capsule.
    return Cached(cache, segments, [segments] { return MakeCylinder(0.5f, 2.0f, segments); });
}

std::shared_ptr<const Mesh> MeshPrimitives::Capsule(int segments) {
    static std::map<int, std::shared_ptr<const Mesh>> cache;
    return Cached(cache, segments, [segments] { return MakeCapsule(0.5f, 2.0f, segments); });
}

std::shared_ptr<const Mesh> MeshPrimitives::Plane(int subdivisions) {
    static std::map<int, std::shared_ptr<const Mesh>> cache;
    return Cached(cache, subdivisions, [subdivisions] { return MakePlane(10, 10, subdivisions); });
}

std::shared_ptr<const Mesh> MeshPrimitives::Quad() {
    static std::shared_ptr<const Mesh> quad = [] {
        Builder b;
        // Faces -Z, towards a camera looking along +Z, which then sees the texture upright and not
        // mirrored. The corners are listed the other way round for that side, and Triangle swaps
        // them.
        const Vector3 n{0, 0, -1};
        const std::uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
        const std::uint32_t c1 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
        const std::uint32_t c2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
        const std::uint32_t c3 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
        b.Quad(a, c1, c2, c3);
        return std::shared_ptr<const Mesh>(b.Finish("Quad"));
    }();
    return quad;
}

}  // namespace hc
