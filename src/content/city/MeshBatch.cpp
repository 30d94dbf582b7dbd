/*
 * Stores each box as a shared box mesh with its own matrix and colour, and merges them when
 * Build() is called. Bars and frames are reduced to boxes first.
 */
#include "content/city/MeshBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/MeshPrimitives.h"

namespace hc {

void MeshBatch::Box(const Vector3& center, const Vector3& size, float yaw, const Color& color) {
    const Quaternion turn = Rot::Euler(0, yaw, 0);
    glm::mat4 m(1.0f);
    // The columns are the turned axes scaled by the size, so scaling happens before turning.
    m[0] = Vector4(Rot::Rotate(turn, Vector3{size.x, 0, 0}), 0);
    m[1] = Vector4(Rot::Rotate(turn, Vector3{0, size.y, 0}), 0);
    m[2] = Vector4(Rot::Rotate(turn, Vector3{0, 0, size.z}), 0);
    m[3] = Vector4(center, 1);
    pieces_.push_back({MeshPrimitives::Box(), m, color});
}

void MeshBatch::Bar(const Vector3& a, const Vector3& b, float width, float height, const Color& color) {
    const Vector3 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    // Measured on the ground plane, so a bar with no horizontal run is dropped; it would have no
    // direction.
    if (length < 1e-4f) return;
    // The length lies along z, hence x before z: a run along +x gives 90 degrees.
    const float yaw = std::atan2(d.x, d.z) * Mathf::kRad2Deg;
    Box((a + b) * 0.5f, {width, height, length}, yaw, color);
}

void MeshBatch::Frame(const Vector3& center, const Vector3& outer, float width, const Color& color) {
    const float dx = (outer.x - width) / 2, dz = (outer.z - width) / 2;
    // The side bands fit between the other two without overlap: outer z 6 and width 1 leave 4.
    const float inner = std::max(outer.z - 2 * width, 0.0f);
    Box(center + Vector3{0, 0, -dz}, {outer.x, outer.y, width}, 0, color);
    Box(center + Vector3{0, 0, dz}, {outer.x, outer.y, width}, 0, color);
    Box(center + Vector3{-dx, 0, 0}, {width, outer.y, inner}, 0, color);
    Box(center + Vector3{dx, 0, 0}, {width, outer.y, inner}, 0, color);
}

std::shared_ptr<Mesh> MeshBatch::Build(const char* name) const {
    auto mesh = Mesh::Combine(pieces_);
    mesh->name = name;
    return mesh;
}

}  // namespace hc
