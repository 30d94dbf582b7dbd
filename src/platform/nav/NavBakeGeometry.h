#pragma once
// World-space triangles gathered for a navigation bake. Walkable surfaces carry an area number;
// obstacles are kept per object and baked as solid columns from their lowest to their highest
// surface, so nothing is walkable inside or on top of them.
#include <cstdint>
#include <vector>

#include "platform/math/Types.h"

namespace hc {

class NavBakeGeometry {
  public:
    struct Group {
        int firstTriangle = 0;
        int triangleCount = 0;
        int area = 0;              // 0 for an obstacle
        bool doubleSided = false;  // walkable whichever way a triangle faces
        Vector3 min{0, 0, 0}, max{0, 0, 0};
    };

    // Starts a new object; the triangles added until the next call belong to it.
    // `area` 0 makes it an obstacle.
    void BeginGroup(int area, bool doubleSided = false);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // Each a group of its own. Primitives face outwards.
    void AddMesh(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices, int area,
                 bool doubleSided);
    // The eight corners in the order (-x-y-z, +x-y-z, -x+y-z, +x+y-z, -x-y+z, +x-y+z, -x+y+z, +x+y+z).
    void AddBox(const Vector3 (&corners)[8], int area);
    void AddBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation, int area);
    // A prism of `sides` faces between two end points, standing in for capsules and cylinders.
    void AddCylinder(const Vector3& from, const Vector3& to, float radius, int area, int sides = 8);
    void AddSphere(const Vector3& center, float radius, int area);

    void Clear();
    bool Empty() const { return groups_.empty(); }
    bool HasWalkable() const;

    const std::vector<float>& Vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& Indices() const { return indices_; }      // three per triangle
    const std::vector<Group>& Groups() const { return groups_; }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

  private:
    int AddVertex(const Vector3& v);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<Group> groups_;
};

}  // namespace hc
