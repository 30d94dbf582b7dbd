/*
 * Gathers triangles in flat vertex and index arrays, plus a list of groups that says which run of
 * triangles belongs to which object. Each shape method opens a group with BeginGroup and then
 * feeds AddTriangle, which appends to the last group and widens its bounds. A group's triangles
 * are therefore contiguous, and one object must be finished before the next is begun. Vertices are
 * not shared: each triangle stores three of its own.
 */
#include "platform/nav/NavBakeGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace hc {

// The first triangle is the count so far, so this has to run before the object's own triangles are
// added. A negative area becomes 0 and makes an obstacle.
void NavBakeGeometry::BeginGroup(int area, bool doubleSided) {
    Group group;
    group.firstTriangle = TriangleCount();
    group.area = std::max(area, 0);
    group.doubleSided = doubleSided;
    groups_.push_back(group);
}

int NavBakeGeometry::AddVertex(const Vector3& v) {
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
    // The index counts vertices, not floats: with nine floats stored the newest vertex is 2.
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavBakeGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Triangles added before any BeginGroup fall into an obstacle group.
    if (groups_.empty()) BeginGroup(0);
    Group& group = groups_.back();
    // Bounds start at a real vertex; starting from the default zeros would stretch them to the
    // world origin, giving an object at x 10 to 12 a minimum of 0.
    if (group.triangleCount == 0) {
        group.min = group.max = a;
    }
    for (const Vector3& v : {a, b, c}) {
        group.min = glm::min(group.min, v);
        group.max = glm::max(group.max, v);
        indices_.push_back(AddVertex(v));
    }
    ++group.triangleCount;
}

void NavBakeGeometry::AddMesh(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices,
                              int area, bool doubleSided) {
    BeginGroup(area, doubleSided);
    // An incomplete triple at the end is ignored: seven indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // One index out of range drops that triangle alone, and the rest of the mesh is still
        // added.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        AddTriangle(vertices[a], vertices[b], vertices[c]);
    }
}

void NavBakeGeometry::AddBox(const Vector3 (&c)[8], int area) {
    BeginGroup(area);
    // Wound so that every face's normal points out of the box.
    static constexpr int kFaces[6][4] = {
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
        {0, 1, 5, 4},  // -y
        {2, 6, 7, 3},  // +y
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
    };
    // Each face is split along the diagonal from its first to its third corner; both halves keep
    // the winding, giving 12 triangles a box.
    for (const auto& f : kFaces) {
        AddTriangle(c[f[0]], c[f[1]], c[f[2]]);
        AddTriangle(c[f[0]], c[f[2]], c[f[3]]);
    }
}

void NavBakeGeometry::AddBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                             int area) {
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1) ? halfExtents.x : -halfExtents.x,
                            (i & 2) ? halfExtents.y : -halfExtents.y,
                            (i & 4) ? halfExtents.z : -halfExtents.z};
        // Rotating before adding the centre turns the box about its own middle, not about the
        // world origin.
        corners[i] = center + Rot::Rotate(rotation, local);
    }
    AddBox(corners, area);
}

void NavBakeGeometry::AddCylinder(const Vector3& from, const Vector3& to, float radius, int area, int sides) {
    // Fewer than three sides would enclose no volume.
    sides = std::max(sides, 3);
    Vector3 axis = Vec::Normalize(to - from);
    // Normalize gives zero when the ends nearly coincide, and the cross products below need a real
    // direction.
    if (axis == Vec::kZero) axis = Vec::kUp;
    // Two directions across the axis.
    const Vector3 helper = std::abs(axis.y) < 0.9f ? Vec::kUp : Vec::kRight;
    // The helper must not run along the axis, or the cross product would shrink to nothing; hence
    // the switch for steep axes. u and v come out as perpendicular unit vectors, so the ring is
    // round.
    const Vector3 u = Vec::Normalize(Vec::Cross(helper, axis));
    const Vector3 v = Vec::Cross(axis, u);
    std::vector<Vector3> ring;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2.0f * Mathf::kPi * static_cast<float>(i) / static_cast<float>(sides);
        ring.push_back(u * (std::cos(angle) * radius) + v * (std::sin(angle) * radius));
    }
    BeginGroup(area);
    // Each side adds two triangles for the wall and one for each end cap, 32 for eight sides. The
    // modulo joins the last side to the first.
    for (int i = 0; i < sides; ++i) {
        const Vector3& r0 = ring[static_cast<size_t>(i)];
        const Vector3& r1 = ring[static_cast<size_t>((i + 1) % sides)];
        AddTriangle(from + r0, to + r1, to + r0);
        AddTriangle(from + r0, from + r1, to + r1);
        AddTriangle(to, to + r0, to + r1);
        AddTriangle(from, from + r1, from + r0);
    }
}

// Ring 0 is the top pole and ring 4 the bottom one, with eight segments around. The corners lie on
// the sphere, so the flat faces run slightly inside it.
void NavBakeGeometry::AddSphere(const Vector3& center, float radius, int area) {
    constexpr int kRings = 4, kSegments = 8;
    auto point = [&](int ring, int segment) {
        const float theta = Mathf::kPi * static_cast<float>(ring) / kRings;
        const float phi = 2.0f * Mathf::kPi * static_cast<float>(segment) / kSegments;
        return center +
               Vector3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)} *
                   radius;
    };
    BeginGroup(area);
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const Vector3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // At a pole two corners of the quad meet, so one of its triangles would have no area
            // and is left out. That leaves 48 of 64.
            if (r != 0) AddTriangle(a, b, d);
            if (r != kRings - 1) AddTriangle(b, c, d);
        }
    }
}

void NavBakeGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    groups_.clear();
}

// A walkable group without triangles does not count, such as a mesh whose indices were all
// rejected.
bool NavBakeGeometry::HasWalkable() const {
    return std::any_of(groups_.begin(), groups_.end(),
                       [](const Group& g) { return g.area > 0 && g.triangleCount > 0; });
}

}  // namespace hc
