#pragma once
// Forward renderer of the 3D scene: every active camera in depth order, into its render texture
// or into the screen target. Per camera: clear or sky, opaque surfaces grouped by mesh and
// material and drawn instanced, blended surfaces back to front, then particles. One directional
// light with a shadow map fitted around the main camera (when the quality level has shadows),
// hemispheric ambient light and fog.
#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "platform/backend/sdl/GlMeshCache.h"
#include "platform/backend/sdl/GlProgram.h"
#include "platform/backend/sdl/GlTextureCache.h"
#include "platform/physics/Bounds.h"

namespace hc {

class Camera;
class Light;
class Material;
class Component;
class MeshRenderer;
class RenderWorld;

struct GlFrameTarget {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
};

struct GlRenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int instances = 0;
    long long triangles = 0;
    int particles = 0;
    int shadowCasters = 0;
};

class GlSceneRenderer {
  public:
    GlSceneRenderer(GlMeshCache& meshes, GlTextureCache& textures) : meshes_(meshes), textures_(textures) {}
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    bool Init(std::string* error);
    // Draws every camera; returns false when there was none (the screen target is then cleared).
    bool Render(const RenderWorld& world, const GlFrameTarget& screen);
    const GlRenderStats& stats() const { return stats_; }

  private:
    struct Item {
        const Component* renderer;
        const GlMesh* mesh;
        const Material* material;
        glm::mat4 model;
        Bounds bounds;
        int layer;
        bool castShadows, receiveShadows, transparent;
    };
    struct Batch {
        const GlMesh* mesh;
        const Material* material;
        bool receiveShadows;
        std::vector<int> items;
    };

    void PrepareItems(const RenderWorld& world);
    void RenderShadowMap(const Camera& camera, const Light& light);
    void DrawCamera(const Camera& camera, const GlFrameTarget& target, const RenderWorld& world);
    void DrawSky(const Camera& camera, const glm::mat4& viewProj);
    void DrawItems(GlProgram& surface, const std::vector<Batch>& batches, const glm::mat4& viewProj,
                   const Vector3& cameraPos, const Light* light);
    void DrawParticles(const RenderWorld& world, const Camera& camera, const glm::mat4& viewProj);
    // Fills the instance buffer with the batches' model matrices; returns each batch's offset.
    std::vector<GLintptr> UploadInstances(const std::vector<Batch>& batches);
    void EnsureShadowMap(int size);
    GLuint ParticleTexture();

    GlMeshCache& meshes_;
    GlTextureCache& textures_;
    GlProgram surface_, blendedSurface_, depth_, sky_, particles_;
    GLuint instanceBuffer_ = 0;
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    std::size_t particleQuadCapacity_ = 0;
    GLuint particleTexture_ = 0;
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    bool shadowsOn_ = false;
    int shadowMode_ = 1;  // 1 hard, 2 soft
    glm::mat4 lightViewProj_{1.0f};
    float shadowTexel_ = 0, shadowBias_ = 0;
    std::vector<Item> items_;
    std::vector<float> instanceData_;
    struct ParticleVertex {
        float position[3];
        float uv[2];
        std::uint8_t color[4];
    };
    static_assert(sizeof(ParticleVertex) == 24);
    std::vector<ParticleVertex> particleData_;
    GlRenderStats stats_;
};

}  // namespace hc
