#pragma once
// GPU copies of meshes, uploaded on first use and again whenever a mesh's version changes.
// Vertex layout (attribute locations the shaders share): 0 position, 1 normal, 2 texture
// coordinate, 3 colour (4 normalised bytes); 4 to 7 the per-instance model matrix columns,
// taken from whatever instance buffer the caller binds with BindInstances.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace hc {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const Mesh> source;
};

class GlMeshCache {
  public:
    static constexpr GLuint kInstanceAttribute = 4;

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for a mesh without triangles.
    const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    // Binds the mesh's vertex array with its instance matrices read from `buffer` at `offset`.
    static void BindInstances(const GlMesh& mesh, GLuint buffer, GLintptr offset);
    // Frees the copies of meshes nobody holds any more.
    void Sweep();
    std::size_t size() const { return meshes_.size(); }

  private:
    void Upload(GlMesh& gl, const Mesh& mesh);
    static void Free(GlMesh& gl);

    std::unordered_map<const Mesh*, GlMesh> meshes_;
};

}  // namespace hc
