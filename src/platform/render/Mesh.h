#pragma once
// Triangle geometry: positions, normals, tangents, texture coordinates, vertex colours (multiplied
// with the material colour) and triangles as index triples. Meshes are shared between renderers
// by std::shared_ptr; the renderer uploads a mesh again whenever its version changes, so a mesh
// rebuilt every frame (skid marks) costs one upload per frame.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Types.h"
#include "platform/physics/Bounds.h"

namespace hc {

class Mesh;

// One piece of a merged mesh: its geometry placed by a matrix and tinted by a colour.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1.0f};
    Color color{1, 1, 1, 1};
};

class Mesh {
  public:
    std::string name;

    void Clear();
    // Setting vertices drops triangles that no longer fit; attribute arrays of another length
    // than the vertices are ignored when drawing.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetTangents(std::vector<Vector4> tangents);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    // False, and the triangles unchanged, when the count is not a multiple of 3 or an index is
    // outside the vertices.
    bool SetTriangles(std::vector<std::uint32_t> triangles);
    bool SetTriangles(const std::vector<int>& triangles);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    // Local-space box around the vertices (kept up to date by SetVertices).
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }

    // Merges pieces into one mesh (a city block in one draw): positions and normals placed,
    // colours baked into the vertex colours, texture coordinates kept.
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& pieces);

  private:
    void Touch() { ++version_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace hc
