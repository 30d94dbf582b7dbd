/*
 * Stores triangle geometry, derives normals and bounds from it, and merges several meshes into
 * one. Setters take over whole arrays and raise the version that tells the renderer to upload
 * again. Vertices must be set before triangles, because indices are checked against the current
 * vertex count.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace hc {

// Keeps the name, and raises the version rather than restarting it, so the emptied mesh still
// counts as changed.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds{};
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    // One index out of range drops the whole list. Going from 4 vertices to 3 clears it if index 3
    // is used; growing the mesh keeps it.
    if (std::any_of(triangles_.begin(), triangles_.end(), [count](std::uint32_t i) { return i >= count; })) {
        triangles_.clear();
    }
    RecalculateBounds();
    Touch();
}

// The length is not checked, so normals may be set before or after the vertices they belong to.
void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    tangents_ = std::move(tangents);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0) return false;
    // On a mesh without vertices only an empty list is accepted.
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    if (std::any_of(triangles.begin(), triangles.end(), [count](std::uint32_t i) { return i >= count; }))
        return false;
    triangles_ = std::move(triangles);
    Touch();
    return true;
}

bool Mesh::SetTriangles(const std::vector<int>& triangles) {
    // Refused before the conversion, which would turn -1 into a huge unsigned index.
    if (std::any_of(triangles.begin(), triangles.end(), [](int i) { return i < 0; })) return false;
    return SetTriangles(std::vector<std::uint32_t>(triangles.begin(), triangles.end()));
}

// Vertices shared between triangles come out smooth; a hard edge needs separate vertices at the
// same position.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3{0, 0, 0});
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const std::uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Clockwise triangles face the viewer in the engine's left-handed space.
        const Vector3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // A vertex without triangles, or whose faces cancel out, has no direction to normalize and
        // gets up.
        n = len > 1e-12f ? n / len : Vector3{0, 1, 0};
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starts from a real vertex, as starting from zero would stretch the box to the origin.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Appends the pieces one after another, skipping those without a mesh. Attributes a piece lacks
// are filled with defaults, since the merged arrays must stay as long as the positions. Tangents
// are not carried over.
std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& pieces) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    for (const CombineInstance& piece : pieces) {
        if (!piece.mesh) continue;
        const Mesh& m = *piece.mesh;
        // Shifts this piece's indices past the earlier vertices: after a piece of 4 vertices,
        // index 2 becomes 6.
        const auto base = static_cast<std::uint32_t>(positions.size());
        // The inverse transpose keeps normals at right angles to surfaces under uneven scaling. It
        // needs a transform that can be inverted, so no axis may be scaled to 0.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(piece.transform)));
        const bool hasNormals = m.normals_.size() == m.vertices_.size();
        const bool hasUv = m.uv_.size() == m.vertices_.size();
        const bool hasColors = m.colors_.size() == m.vertices_.size();
        for (std::size_t i = 0; i < m.vertices_.size(); ++i) {
            positions.push_back(Vector3(piece.transform * Vector4(m.vertices_[i], 1.0f)));
            normals.push_back(hasNormals ? glm::normalize(normalMatrix * m.normals_[i]) : Vector3{0, 1, 0});
            uv.push_back(hasUv ? m.uv_[i] : Vector2{0, 0});
            const Color c = hasColors ? m.colors_[i] : Color{1, 1, 1, 1};
            colors.push_back(
                Color{c.r * piece.color.r, c.g * piece.color.g, c.b * piece.color.b, c.a * piece.color.a});
        }
        // A mirroring matrix turns the triangles inside out; keep them facing outwards.
        const bool mirrored = glm::determinant(glm::mat3(piece.transform)) < 0;
        for (std::size_t i = 0; i + 2 < m.triangles_.size(); i += 3) {
            triangles.push_back(base + m.triangles_[i]);
            // Swapping the last two corners reverses the winding: (0, 1, 2) is written as (0, 2,
            // 1).
            triangles.push_back(base + m.triangles_[mirrored ? i + 2 : i + 1]);
            triangles.push_back(base + m.triangles_[mirrored ? i + 1 : i + 2]);
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Combined";
    // Vertices go first, or SetTriangles would reject the indices.
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace hc
