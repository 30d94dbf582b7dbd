/*
 * Get is the way in: it finds or creates the GPU copy for a mesh and calls Upload when the copy is
 * new or its version is out of date. Before drawing, BindInstances points the copy's vertex array
 * at the caller's matrices. The cache holds meshes only weakly, so it does not keep them alive,
 * and Sweep releases copies whose mesh is gone. GL calls here, including those in the destructor,
 * need the context current.
 */
#include "platform/backend/sdl/GlMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace hc {

namespace {

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
// The struct is sent to GL as raw bytes: 12 + 12 + 8 + 4 with no padding.
static_assert(sizeof(Vertex) == 36);

// Clamping first keeps values outside 0 to 1 from wrapping round in the byte; 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, gl] : meshes_) Free(gl);
}

void GlMeshCache::Free(GlMesh& gl) {
    if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
    if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
    if (gl.ibo) glDeleteBuffers(1, &gl.ibo);
    // The reset also clears the version and source, so Get sees an entry without a vertex array
    // and uploads anew.
    gl = GlMesh{};
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->triangles().empty()) return nullptr;
    // A new key gets an empty entry here. The returned pointer survives later insertions, as the
    // map does not move its elements, but not a Sweep that erases the entry.
    GlMesh& gl = meshes_[mesh.get()];
    // The same address may now hold a different mesh.
    if (gl.vao && gl.source.lock() != mesh) Free(gl);
    // A changed version alone keeps the GL names and only replaces the contents.
    if (!gl.vao || gl.version != mesh->version()) {
        gl.source = mesh;
        Upload(gl, *mesh);
    }
    return &gl;
}

void GlMeshCache::Upload(GlMesh& gl, const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    // An optional array counts only if it has one entry per vertex. Otherwise its values are
    // replaced by an upward normal, a zero texture coordinate or white, so the layout is the same
    // for all meshes.
    const bool hasNormals = mesh.normals().size() == positions.size();
    const bool hasUv = mesh.uv().size() == positions.size();
    const bool hasColors = mesh.colors().size() == positions.size();
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex& v = vertices[i];
        v.position[0] = positions[i].x;
        v.position[1] = positions[i].y;
        v.position[2] = positions[i].z;
        const Vector3 n = hasNormals ? mesh.normals()[i] : Vector3{0, 1, 0};
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        const Vector2 t = hasUv ? mesh.uv()[i] : Vector2{0, 0};
        v.uv[0] = t.x;
        v.uv[1] = t.y;
        const Color c = hasColors ? mesh.colors()[i] : Color{1, 1, 1, 1};
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
    }
    if (!gl.vao) {
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.vbo);
        glGenBuffers(1, &gl.ibo);
    }
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // Bound while the vertex array is bound, the index buffer becomes part of it, so BindInstances
    // need not bind it again. Indices are stored as 32 bits, which draw calls must match.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // A divisor of 1 advances the matrix columns once per instance, not per vertex. Their source
    // is not set here, so BindInstances has to run before the first draw.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kInstanceAttribute + i);
        glVertexAttribDivisor(kInstanceAttribute + i, 1);
    }
    glBindVertexArray(0);
    gl.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    gl.version = mesh.version();
}

void GlMeshCache::BindInstances(const GlMesh& mesh, GLuint buffer, GLintptr offset) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = 16 * sizeof(float);
    for (GLuint i = 0; i < 4; ++i) {
        // One matrix is 64 bytes with 16 per column, so column 2 is read from offset + 32. The
        // vertex array is left bound for the draw.
        glVertexAttribPointer(kInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + static_cast<GLintptr>(i * 4 * sizeof(float))));
    }
}

void GlMeshCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hc
