/*
 * Checks the built-in shapes and their sharing, the editing of a mesh, and the merging of several
 * meshes into one. One rule runs through the geometry checks: for a triangle a, b, c, cross(b - a,
 * c - a) must point the way the surface faces, as the stored normals do. The tests work on mesh
 * data alone, without an engine or a fixture.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"

namespace hc::test {
namespace {

// What one shape should look like: size is the full size of its bounds, not the half size, and
// closed says whether its triangles can be tested against the centre.
struct Shape {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    Vector3 size;
    bool closed;
};

std::vector<Shape> Shapes() {
    return {{"box", MeshPrimitives::Box(), {1, 1, 1}, true},
            {"sphere", MeshPrimitives::Sphere(), {1, 1, 1}, true},
            {"cylinder", MeshPrimitives::Cylinder(), {1, 2, 1}, true},
            {"capsule", MeshPrimitives::Capsule(), {1, 2, 1}, true},
            {"plane", MeshPrimitives::Plane(), {10, 0, 10}, false},
            {"quad", MeshPrimitives::Quad(), {1, 1, 0}, false}};
}

TEST(MeshPrimitivesTest, ShapesHaveTheUsualSizesAndFaceOutwards) {
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        const Mesh& m = *s.mesh;
        // Without triangles the loop below would pass having checked nothing.
        ASSERT_GT(m.triangleCount(), 0);
        EXPECT_EQ(m.normals().size(), m.vertices().size());
        EXPECT_EQ(m.uv().size(), m.vertices().size());
        const Vector3 size = m.bounds().extents * 2.0f;
        EXPECT_NEAR(size.x, s.size.x, 1e-3f);
        EXPECT_NEAR(size.y, s.size.y, 1e-3f);
        EXPECT_NEAR(size.z, s.size.z, 1e-3f);
        EXPECT_TRUE(Vec::ApproxEqual(m.bounds().center, Vector3{0, 0, 0}));
        // Clockwise seen from outside: the winding normal agrees with the stored normals and,
        // for closed convex shapes, points away from the centre.
        for (int t = 0; t < m.triangleCount(); ++t) {
            const auto& tri = m.triangles();
            const Vector3 a = m.vertices()[tri[t * 3]], b = m.vertices()[tri[t * 3 + 1]],
                          c = m.vertices()[tri[t * 3 + 2]];
            const Vector3 face = glm::cross(b - a, c - a);
            // The sum stands for the average direction of the three corners, which suits curved
            // shapes whose corner normals differ from the face's. Only the sign of the product
            // counts, so nothing is normalised.
            const Vector3 stored =
                m.normals()[tri[t * 3]] + m.normals()[tri[t * 3 + 1]] + m.normals()[tri[t * 3 + 2]];
            ASSERT_GT(glm::dot(face, stored), 0) << "triangle " << t;
            if (s.closed) {
                // The shape is centred on the origin, so the triangle's midpoint doubles as the
                // outward direction. The plane and the quad pass through the origin, where this
                // product would be 0, so they are left out.
                ASSERT_GT(glm::dot(face, (a + b + c) / 3.0f), 0) << "triangle " << t;
            }
        }
    }
    EXPECT_EQ(MeshPrimitives::Quad()->normals()[0], (Vector3{0, 0, -1}));
    EXPECT_EQ(MeshPrimitives::Plane()->normals()[0], (Vector3{0, 1, 0}));
}

// Compares pointers, not contents: equal arguments must hand back the very same mesh, and 16
// instead of 12 a different one.
TEST(MeshPrimitivesTest, SameArgumentsShareOneMesh) {
    EXPECT_EQ(MeshPrimitives::Box(), MeshPrimitives::Box());
    EXPECT_EQ(MeshPrimitives::Sphere(12), MeshPrimitives::Sphere(12));
    EXPECT_NE(MeshPrimitives::Sphere(12), MeshPrimitives::Sphere(16));
}

TEST(MeshTest, DynamicMeshEditsBumpTheVersionAndRejectBadTriangles) {
    Mesh m;
    const auto v0 = m.version();
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_GT(m.version(), v0);
    EXPECT_TRUE(m.SetTriangles(std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(m.triangleCount(), 2);
    // The three rejected calls that follow must leave both this version and the two triangles as
    // they are.
    const auto v1 = m.version();
    // Four vertices make 3 the highest valid index.
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, 1, 4}));   // outside the vertices
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, 1}));      // not triples
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, -1, 2}));  // negative
    EXPECT_EQ(m.triangleCount(), 2);
    EXPECT_EQ(m.version(), v1);
    // The first triangle gives cross((0, 1, 0), (1, 0, 0)) = (0, 0, -1) and the second faces the
    // same way, so the corners they share keep that normal.
    m.RecalculateNormals();
    for (const Vector3& n : m.normals()) EXPECT_TRUE(Vec::ApproxEqual(n, Vector3{0, 0, -1}));
    EXPECT_NEAR(m.bounds().extents.x, 0.5f, 1e-6f);
    // Fewer vertices than the triangles need drops the triangles.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    // The old triangles used indices 2 and 3, which two vertices no longer cover.
    EXPECT_EQ(m.triangleCount(), 0);
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
}

TEST(MeshTest, CombinePlacesPiecesAndBakesTheirColours) {
    const auto box = MeshPrimitives::Box();
    glm::mat4 moved = glm::translate(glm::mat4(1.0f), Vector3{10, 0, 0});
    // Multiplied on the right, the scale acts first: x from -0.5 to 0.5 becomes -1 to 1, then
    // moves to 9 to 11, hence the maximum of 11 below.
    moved = glm::scale(moved, Vector3{2, 1, 1});
    // A negative scale on one axis flips the winding, so Combine has to turn it back; the closing
    // loop checks this.
    const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), Vector3{-1, 1, 1});
    auto merged = Mesh::Combine({{box, glm::mat4(1.0f), Color{1, 0, 0, 1}},
                                 {box, moved, Color{0, 0, 1, 0.5f}},
                                 {box, mirrored, Color{1, 1, 1, 1}},
                                 {nullptr, glm::mat4(1.0f), {}}});
    // Three and not four: the entry with a null mesh adds nothing.
    ASSERT_EQ(merged->vertexCount(), 3 * box->vertexCount());
    EXPECT_EQ(merged->triangleCount(), 3 * box->triangleCount());
    EXPECT_NEAR(merged->bounds().Min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(merged->bounds().Max().x, 11.0f, 1e-5f);
    EXPECT_EQ(merged->colors()[0], (Color{1, 0, 0, 1}));
    // Pieces are laid down in the order given, so this index is the first vertex of the second
    // box.
    EXPECT_EQ(merged->colors()[static_cast<size_t>(box->vertexCount())], (Color{0, 0, 1, 0.5f}));
    // Every piece, the mirrored one included, still faces outwards from its own centre.
    const Vector3 centres[3] = {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}};
    const auto& tri = merged->triangles();
    const int perPiece = box->triangleCount();
    for (int t = 0; t < merged->triangleCount(); ++t) {
        const Vector3 a = merged->vertices()[tri[t * 3]], b = merged->vertices()[tri[t * 3 + 1]],
                      c = merged->vertices()[tri[t * 3 + 2]];
        // Triangles keep the piece order too, so the integer division finds the piece. Its centre
        // is needed because the second box lies around x = 10, where the origin says nothing about
        // outwards.
        const Vector3 centre = centres[t / perPiece];
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0) << t;
        ASSERT_GT(glm::dot(merged->normals()[tri[t * 3]], (a + b + c) / 3.0f - centre), 0) << t;
    }
}

}  // namespace
}  // namespace hc::test
