/*
 * Draws a RenderWorld with OpenGL ES: at most one shadow map for the main light, then the cameras
 * in depth order, into their textures or the screen. Render flattens renderers and sprites into
 * items_, which the shadow pass and the cameras share by index. A camera culls these items,
 * batches them, and draws opaque items, sky, blended items and particles in that order, since the
 * later ones mix with what is already there. UploadInstances refills a single instance buffer for
 * each pass, so its offsets serve just the draws that follow. Init must succeed first, with a GL
 * context current from then until destruction.
 */
#include "platform/backend/sdl/GlSceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "platform/backend/sdl/GlShaderSources.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace hc {

namespace {

// Gives the axis-aligned box around a transformed box without visiting its corners. The centre
// moves as a point, and the extents go through the absolute values of the matrix. Turned 90
// degrees about z, extents (2, 1, 0) become 2 * (0, 1, 0) + 1 * (1, 0, 0) = (1, 2, 0).
Bounds TransformBounds(const Bounds& local, const glm::mat4& m) {
    const Vector3 center = Vector3(m * Vector4(local.center, 1.0f));
    Vector3 extents{0, 0, 0};
    for (int i = 0; i < 3; ++i) extents += glm::abs(Vector3(m[i])) * local.extents[i];
    return Bounds{center, extents};
}

// Six clip planes taken from a view-projection matrix. A point is inside when -w <= x, y, z <= w
// in clip space, and each plane is one of those inequalities written in world coordinates. The
// depth pair assumes GL's -1 to 1 range.
struct Frustum {
    std::array<Vector4, 6> planes;

    explicit Frustum(const glm::mat4& m) {
        // glm stores columns first, so a row has to be gathered across the four columns.
        auto row = [&m](int i) { return Vector4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
        planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    }
    // True only when the box lies wholly behind one plane. A box near a corner of the frustum can
    // be outside and still pass, which costs a draw but never loses a visible object.
    bool Outside(const Bounds& b) const {
        for (const Vector4& p : planes) {
            // Reach of the box along the plane's normal. For the plane (1, 0, 0, 5), a box centred
            // at x = -7 with extent 1 gives -7 + 5 + 1 = -1, so it is outside. The planes need no
            // normalising, because scaling one leaves the sign unchanged.
            const float r =
                b.extents.x * std::fabs(p.x) + b.extents.y * std::fabs(p.y) + b.extents.z * std::fabs(p.z);
            if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + r < 0) return true;
        }
        return false;
    }
};

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

void SetVec3(GlProgram& p, const char* name, const Vector3& v) {
    glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}
void SetVec4(GlProgram& p, const char* name, const Vector4& v) {
    glUniform4f(p.Uniform(name), v.x, v.y, v.z, v.w);
}
void SetMat4(GlProgram& p, const char* name, const glm::mat4& m) {
    // GL_FALSE because glm already holds its matrices in the column order GL expects.
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// Packs the fog settings as mode, density, start and end. Mode 0 stands for no fog, so the real
// modes count from 1.
Vector4 FogParams() {
    if (!RenderSettings::fog) return {0, 0, 0, 0};
    const float mode = RenderSettings::fogMode == FogMode::Linear        ? 1.0f
                       : RenderSettings::fogMode == FogMode::Exponential ? 2.0f
                                                                         : 3.0f;
    return {mode, RenderSettings::fogDensity, RenderSettings::fogStartDistance,
            RenderSettings::fogEndDistance};
}

// A rotation whose forward axis is `forward`, as rows of a view matrix (no translation).
glm::mat4 LookAlong(const Vector3& forward) {
    const Vector3 f = glm::normalize(forward);
    // Looking almost straight up or down, the usual up axis would be nearly parallel to f and the
    // cross product close to zero, which cannot be normalised. Another axis takes over there.
    const Vector3 up = std::fabs(f.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    const Vector3 r = glm::normalize(glm::cross(up, f));
    const Vector3 u = glm::cross(f, r);
    glm::mat4 view(1.0f);
    // The axes go in as rows, which inverts the rotation and turns world directions into view
    // directions. Forward lands on positive z, matching the left-handed projection used for the
    // shadow map.
    for (int i = 0; i < 3; ++i) {
        view[i][0] = r[i];
        view[i][1] = u[i];
        view[i][2] = f[i];
    }
    return view;
}

// Stays squared because the callers only compare distances, and squaring keeps their order.
float Distance2(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

GlSceneRenderer::~GlSceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (particleIbo_) glDeleteBuffers(1, &particleIbo_);
    if (particleTexture_) glDeleteTextures(1, &particleTexture_);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool GlSceneRenderer::Init(std::string* error) {
    // The opaque and the blended program share one fragment body and differ only in the text put
    // before it.
    const std::string opaque =
        std::string(GlShaderSources::kSurfaceFragmentOpaque) + GlShaderSources::kSurfaceFragment;
    const std::string blended =
        std::string(GlShaderSources::kSurfaceFragmentBlended) + GlShaderSources::kSurfaceFragment;
    if (!surface_.Build(GlShaderSources::kSurfaceVertex, opaque.c_str(), error)) return false;
    if (!blendedSurface_.Build(GlShaderSources::kSurfaceVertex, blended.c_str(), error)) return false;
    if (!depth_.Build(GlShaderSources::kDepthVertex, GlShaderSources::kDepthFragment, error)) return false;
    if (!sky_.Build(GlShaderSources::kSkyVertex, GlShaderSources::kSkyFragment, error)) return false;
    if (!particles_.Build(GlShaderSources::kParticleVertex, GlShaderSources::kParticleFragment, error))
        return false;
    for (GlProgram* p : {&surface_, &blendedSurface_}) {
        p->Use();
        // Sampler units are stored in the program, so setting them once is enough. DrawItems binds
        // the material's texture to unit 0 and the shadow map to unit 1 to match.
        glUniform1i(p->Uniform("u_texture"), 0);
        glUniform1i(p->Uniform("u_shadowMap"), 1);
    }
    particles_.Use();
    glUniform1i(particles_.Uniform("u_texture"), 0);
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleIbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // 24 bytes per vertex: position at 0, texture coordinates at 12 and four colour bytes at 20,
    // which arrive in the shader as 0 to 1. ParticleVertex must keep this layout.
    const GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(5 * sizeof(float)));
    // The index buffer binding is part of the vertex array, unlike GL_ARRAY_BUFFER. It has to be
    // made while particleVao_ is bound, and DrawParticles gets it back by binding that array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
    glBindVertexArray(0);
    // A single texel gives DrawItems a valid depth texture to bind even if no shadow pass ever
    // runs.
    EnsureShadowMap(1);
    return true;
}

// Makes the map's storage match the size, reusing the texture and framebuffer names. The early
// return leaves the GL bindings alone; otherwise the shadow framebuffer stays bound, so callers
// must bind the one they want.
void GlSceneRenderer::EnsureShadowMap(int size) {
    if (shadowTexture_ && shadowSize_ == size) return;
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
    shadowSize_ = size;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a depth comparison instead of the depth. GLES also needs this
    // mode for linear filtering of a depth texture, and the filter then blends neighbouring
    // comparisons into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has no colour attachment, so colour writes and reads are switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

// Builds the fallback particle image on first use and keeps it. While building it, the call binds
// the texture to the active unit.
GLuint GlSceneRenderer::ParticleTexture() {
    if (particleTexture_) return particleTexture_;
    // A soft round puff.
    constexpr int kSize = 64;
    std::vector<std::uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Texel centres map to -1..1 around the middle. The distance is capped at 1, so the
            // corners, which lie further out, become fully transparent.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            // With t = 1 - d this averages a smoothstep and a square: t = 1 gives 1, t = 0 gives
            // 0, and t = 0.5 gives 0.25 + 0.125 = 0.375, stored as 95.
            const float a = (1 - d) * (1 - d) * (3 - 2 * (1 - d)) * 0.5f + 0.5f * (1 - d) * (1 - d);
            std::uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255);
        }
    }
    glGenTextures(1, &particleTexture_);
    glBindTexture(GL_TEXTURE_2D, particleTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return particleTexture_;
}

// Rebuilds items_ from what is active now. The entries hold plain pointers to meshes and materials
// and are meant for the current Render only; batches refer to them by index, so the list must not
// change until the cameras are done.
void GlSceneRenderer::PrepareItems(const RenderWorld& world) {
    items_.clear();
    items_.reserve(world.Renderers().size());
    for (const MeshRenderer* r : world.Renderers()) {
        if (!r->mesh || r->IsDestroying() || !r->IsActiveAndEnabled()) continue;
        const GlMesh* mesh = meshes_.Get(r->mesh);
        if (!mesh) continue;
        // Being static, the default material has one fixed address. Batches are keyed by material
        // pointer, so renderers without a material can still be drawn together.
        static const Material kDefault{Color{1, 1, 1, 1}, "Default"};
        const Material* material = r->sharedMaterial ? r->sharedMaterial.get() : &kDefault;
        Item item{r,
                  mesh,
                  material,
                  r->transform().LocalToWorldMatrix(),
                  {},
                  r->gameObject().layer,
                  r->castShadows,
                  r->receiveShadows,
                  material->IsTransparent()};
        // Filled in afterwards because it needs the model matrix already stored in the item.
        item.bounds = TransformBounds(r->mesh->bounds(), item.model);
        items_.push_back(item);
    }
    for (const SpriteRenderer* s : world.Sprites()) {
        if (!s->sprite || s->IsDestroying() || !s->IsActiveAndEnabled()) continue;
        const GlMesh* quad = meshes_.Get(MeshPrimitives::Quad());
        const Vector2 size = s->Size();
        glm::mat4 model = s->transform().LocalToWorldMatrix();
        // Scaling the first two columns stretches the quad along its own axes before the object's
        // transform applies. A flip is a negative scale; TransformBounds takes absolute values, so
        // the extents stay positive.
        model[0] *= size.x * (s->flipX ? -1.0f : 1.0f);
        model[1] *= size.y * (s->flipY ? -1.0f : 1.0f);
        // Sprites neither cast nor receive shadows and always count as transparent, which sends
        // them through the sorted, blended path.
        Item item{s, quad, &s->DrawMaterial(), model, {}, s->gameObject().layer, false, false, true};
        item.bounds = TransformBounds(MeshPrimitives::Quad()->bounds(), item.model);
        items_.push_back(item);
    }
}

// Writes the model matrices of the batches one after another and returns the byte offset where
// each batch starts. Batches of 3 and 2 items start at 0 and 3 * 16 * 4 = 192. The next call
// replaces the buffer's contents, so draw with these offsets before uploading again.
std::vector<GLintptr> GlSceneRenderer::UploadInstances(const std::vector<Batch>& batches) {
    std::vector<GLintptr> offsets;
    offsets.reserve(batches.size());
    instanceData_.clear();
    for (const Batch& b : batches) {
        offsets.push_back(static_cast<GLintptr>(instanceData_.size() * sizeof(float)));
        for (int index : b.items) {
            const float* m = glm::value_ptr(items_[static_cast<size_t>(index)].model);
            instanceData_.insert(instanceData_.end(), m, m + 16);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.empty() ? nullptr : instanceData_.data(), GL_STREAM_DRAW);
    return offsets;
}

// Returns false when there is no camera, after clearing the target to black. The statistics
// restart here and add up over the shadow pass and the cameras.
bool GlSceneRenderer::Render(const RenderWorld& world, const GlFrameTarget& screen) {
    stats_ = GlRenderStats{};
    std::vector<Camera*> cameras = world.Cameras();
    // Cameras of lower depth draw first and those above paint over them. Equal depths fall back to
    // creation order, so the result does not depend on how the world lists them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->gameObject().CreationIndex() < b->gameObject().CreationIndex();
    });
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    glViewport(0, 0, screen.width, screen.height);
    // A scissor box left on would limit the clear to part of the target.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cameras.empty()) return false;

    PrepareItems(world);
    const Light* light = world.MainLight();
    const QualityLevel& quality = QualitySettings::Current();
    // The flag outlives the frame, so it must drop before the decision below; otherwise a frame
    // without a shadow pass would sample the old map.
    shadowsOn_ = false;
    if (light && quality.shadows && light->shadows != LightShadows::None && light->intensity > 0) {
        const Camera* anchor = world.MainCamera();
        if (!anchor) {
            // Without a main camera, the last one in drawing order that renders to the screen is
            // used, as the loop keeps overwriting its choice. If there is none, the frame has no
            // shadows.
            for (const Camera* c : cameras) {
                if (!c->targetTexture) anchor = c;
            }
        }
        // The map is fitted to this one camera, yet the other cameras sample it too.
        if (anchor) RenderShadowMap(*anchor, *light);
    }
    for (const Camera* camera : cameras) {
        if (camera->targetTexture) {
            const GlRenderTarget& t = textures_.Target(*camera->targetTexture);
            DrawCamera(*camera, GlFrameTarget{t.framebuffer, t.width, t.height}, world);
        } else {
            DrawCamera(*camera, screen, world);
        }
        ++stats_.cameras;
    }
    // Leaves neutral state behind. Depth writes matter most, because glClear skips the depth
    // buffer while they are off.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    return true;
}

// Fills the shadow map with a square box looking along the light, placed around the part of the
// view where shadows count. The matrix, texel size and bias it stores are what DrawItems later
// passes to the surface shaders.
void GlSceneRenderer::RenderShadowMap(const Camera& camera, const Light& light) {
    const QualityLevel& quality = QualitySettings::Current();
    EnsureShadowMap(quality.shadowMapSize);
    const float reach = std::min(quality.shadowDistance, camera.farClipPlane);
    // Leaves shadowsOn_ false, so the cameras draw without shadows.
    if (reach <= 0) return;
    const Transform& ct = camera.transform();
    // A reach of 100 puts the centre 40 ahead of the camera with a half-width of 62. Across the
    // light, the box then runs from 22 behind the camera to 102 in front.
    const Vector3 centre = ct.Position() + ct.Forward() * (reach * 0.4f);
    const float radius = reach * 0.62f;
    // The box is at least 250 deep each way along the light, so casters well outside the square's
    // own size in that direction still reach the map.
    const float depthReach = std::max(radius, 250.0f);
    const glm::mat4 rotation = LookAlong(light.Direction());
    // Snap the centre to whole shadow texels so edges do not crawl as the camera moves.
    Vector3 lc = Vector3(rotation * Vector4(centre, 1.0f));
    const float texelWorld = 2 * radius / static_cast<float>(shadowSize_);
    // The rotation carries no translation, so this grid stays fixed in the world. With texels of
    // 0.05, a centre at 1.23 snaps to 1.2 and stays there until it crosses 1.25. Depth is left
    // unsnapped, as it does not move texel edges.
    lc.x = std::floor(lc.x / texelWorld) * texelWorld;
    lc.y = std::floor(lc.y / texelWorld) * texelWorld;
    const glm::mat4 projection = glm::orthoLH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                                 lc.z - depthReach, lc.z + depthReach);
    lightViewProj_ = projection * rotation;
    shadowTexel_ = 1.0f / static_cast<float>(shadowSize_);
    // The width of 1.2 texels as a fraction of the box's depth, since stored depth runs from 0 to
    // 1. A texel of 0.06 and a reach of 250 give 0.072 / 500 = 0.000144.
    shadowBias_ = texelWorld * 1.2f / (2 * depthReach);

    const Frustum frustum(lightViewProj_);
    std::vector<Batch> batches;
    std::unordered_map<const GlMesh*, size_t> byMesh;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        // Depth holds one surface per texel and cannot express partial cover, so transparent items
        // stay out, as do unlit ones.
        if (!item.castShadows || item.transparent || item.material->unlit) continue;
        if (frustum.Outside(item.bounds)) continue;
        // Casters thinner than a shadow texel leave no mark.
        if (glm::dot(item.bounds.extents, item.bounds.extents) < texelWorld * texelWorld) continue;
        // The map remembers the batch index of a mesh. The emplace changes nothing if the mesh is
        // known; otherwise the current batch count is the index the new batch is about to get.
        // Material plays no part in depth, so mesh alone decides.
        auto [it, fresh] = byMesh.emplace(item.mesh, batches.size());
        if (fresh) batches.push_back(Batch{item.mesh, nullptr, false, {}});
        batches[it->second].items.push_back(static_cast<int>(i));
        ++stats_.shadowCasters;
    }
    const std::vector<GLintptr> offsets = UploadInstances(batches);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Must come before the clear, which would otherwise leave last frame's depth in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides cast, so open or single-sided meshes throw a shadow from any direction.
    // DrawCamera turns culling on again.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so that lit surfaces do
    // not shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    SetMat4(depth_, "u_lightViewProj", lightViewProj_);
    for (size_t b = 0; b < batches.size(); ++b) {
        GlMeshCache::BindInstances(*batches[b].mesh, instanceBuffer_, offsets[b]);
        glDrawElementsInstanced(GL_TRIANGLES, batches[b].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batches[b].items.size()));
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Set only once the map holds this frame's casters. Soft shadows need both the light and the
    // quality level to ask for them; otherwise mode 1 is used.
    shadowsOn_ = true;
    shadowMode_ = light.shadows == LightShadows::Soft && quality.softShadows ? 2 : 1;
}

// Draws one camera into its part of the target. GL state is set here from scratch, since the
// shadow pass or the previous camera may have left it different.
void GlSceneRenderer::DrawCamera(const Camera& camera, const GlFrameTarget& target,
                                 const RenderWorld& world) {
    const Rect& r = camera.rect;
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    const int vx = static_cast<int>(std::lround(x0 * target.width));
    const int vy = static_cast<int>(std::lround(y0 * target.height));
    // The edges are rounded, not the width, so neighbouring views meet exactly. On a target 101
    // wide, the halves get pixels 0 to 50 and 51 to 100, with no gap or overlap.
    const int vw = static_cast<int>(std::lround(x1 * target.width)) - vx;
    const int vh = static_cast<int>(std::lround(y1 * target.height)) - vy;
    // An empty view is skipped, which also protects the aspect ratio below from division by zero.
    if (vw <= 0 || vh <= 0) return;

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(vx, vy, vw, vh);
    // The viewport does not limit glClear; the scissor box keeps it from wiping the other cameras'
    // views.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // The drawing distance of the quality level bounds the perspective cameras (maps see all).
    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    const float maxFar = camera.orthographic ? 1e30f : QualitySettings::Current().drawDistance;
    const glm::mat4 viewProj = camera.ProjectionMatrix(aspect, maxFar) * camera.worldToCameraMatrix();

    const std::shared_ptr<Material>& sky = RenderSettings::skybox;
    bool drawSky = false;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // There are three cases: a skybox without this property is a plain colour, a missing
            // one falls back to the camera's background, and the rest are drawn later by DrawSky.
            if (sky && !sky->HasProperty("_SkyTop")) {
                glClearColor(sky->color.r, sky->color.g, sky->color.b, 1);
            } else if (!sky) {
                const Color& c = camera.backgroundColor;
                glClearColor(c.r, c.g, c.b, c.a);
            } else {
                drawSky = true;
            }
            // The sky fills whatever the opaque items leave open, so clearing colour as well would
            // be wasted work.
            glClear((drawSky ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            // Keeps the colours of earlier cameras while letting this one draw over them
            // regardless of their depth.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    // Cull, then group opaque items by mesh, material and shadow receiving.
    const Frustum frustum(viewProj);
    const Vector3 cameraPos = camera.transform().Position();
    // The standard library has no hash for tuples. Collisions cost only time, since the map still
    // compares the full keys.
    struct KeyHash {
        size_t operator()(const std::tuple<const GlMesh*, const Material*, bool>& k) const {
            return std::hash<const void*>()(std::get<0>(k)) * 31 ^ std::hash<const void*>()(std::get<1>(k)) ^
                   (std::get<2>(k) ? 0x9e3779b9u : 0u);
        }
    };
    std::unordered_map<std::tuple<const GlMesh*, const Material*, bool>, size_t, KeyHash> byKey;
    std::vector<Batch> opaque;
    std::vector<std::pair<float, int>> blended;
    // Things smaller than about a pixel and a half are not drawn at all.
    const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // One pixel covers 2 * d * tanHalf / vh at distance d, so comparing the half-diagonal with d *
    // minFraction tests the diagonal against 1.5 pixels. With 60 degrees and 1080 rows the factor
    // is about 0.0008: at distance 100, items with a half-diagonal under 0.08 are dropped.
    const float minFraction = camera.orthographic ? 0.0f : 1.5f / static_cast<float>(vh) * tanHalf;
    // Distance does not change size in an orthographic view, so one world radius serves
    // throughout: size 10 on 600 rows gives 1.5 * 10 * 2 / 600 = 0.05. For perspective cameras it
    // is 0 and rejects nothing.
    const float minOrthoRadius =
        camera.orthographic ? 1.5f * std::fabs(camera.orthographicSize) * 2 / static_cast<float>(vh) : 0.0f;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        // Layer 5 is drawn when bit 5 of the mask is set. Masking with 31 keeps the shift within
        // the width of the mask.
        if (((camera.cullingMask >> (item.layer & 31)) & 1u) == 0) continue;
        if (frustum.Outside(item.bounds)) continue;
        const float r2 = glm::dot(item.bounds.extents, item.bounds.extents);
        if (r2 < minOrthoRadius * minOrthoRadius) continue;
        if (minFraction > 0) {
            const float d2 = Distance2(item.bounds.center, cameraPos);
            if (r2 < d2 * minFraction * minFraction) continue;
        }
        if (item.transparent) {
            // Blended items are not grouped yet, because grouping before the sort would break
            // their order.
            blended.emplace_back(Distance2(item.bounds.center, cameraPos), static_cast<int>(i));
            continue;
        }
        auto [it, fresh] =
            byKey.emplace(std::tuple{item.mesh, item.material, item.receiveShadows}, opaque.size());
        if (fresh) opaque.push_back(Batch{item.mesh, item.material, item.receiveShadows, {}});
        opaque[it->second].items.push_back(static_cast<int>(i));
    }
    // Near to far, so the depth test rejects hidden fragments before they are shaded.
    for (Batch& batch : opaque) {
        std::sort(batch.items.begin(), batch.items.end(), [this, &cameraPos](int a, int b) {
            return Distance2(items_[static_cast<size_t>(a)].bounds.center, cameraPos) <
                   Distance2(items_[static_cast<size_t>(b)].bounds.center, cameraPos);
        });
    }
    // Relies on the loop above having put each batch's nearest item first. Batches are never empty
    // here, since one is created only together with its first item.
    std::sort(opaque.begin(), opaque.end(), [this, &cameraPos](const Batch& a, const Batch& b) {
        return Distance2(items_[static_cast<size_t>(a.items.front())].bounds.center, cameraPos) <
               Distance2(items_[static_cast<size_t>(b.items.front())].bounds.center, cameraPos);
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise in this renderer, the reverse of GL's default.
    glFrontFace(GL_CW);
    const Light* light = world.MainLight();
    DrawItems(surface_, opaque, viewProj, cameraPos, light);
    // The sky has to be in the picture before the blended items, which mix with the colour behind
    // them.
    if (drawSky) DrawSky(camera, viewProj);

    if (!blended.empty()) {
        // Far to near, because blending is only right when the background is already there.
        std::sort(blended.begin(), blended.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Batch> ordered;
        for (const auto& [distance, index] : blended) {
            const Item& item = items_[static_cast<size_t>(index)];
            // Neighbours in the sorted order that share mesh and material still draw together.
            if (!ordered.empty() && ordered.back().mesh == item.mesh &&
                ordered.back().material == item.material &&
                ordered.back().receiveShadows == item.receiveShadows) {
                ordered.back().items.push_back(index);
            } else {
                ordered.push_back(Batch{item.mesh, item.material, item.receiveShadows, {index}});
            }
        }
        glEnable(GL_BLEND);
        // Blended items are hidden by opaque ones but leave no depth themselves, so they do not
        // cut out the particles drawn later.
        glDepthMask(GL_FALSE);
        DrawItems(blendedSurface_, ordered, viewProj, cameraPos, light);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawParticles(world, camera, viewProj);
    glDisable(GL_SCISSOR_TEST);
}

// Draws the gradient sky into the current view. RenderSettings::skybox must be set; DrawCamera
// calls this only after checking it and its "_SkyTop" property.
void GlSceneRenderer::DrawSky(const Camera& camera, const glm::mat4& viewProj) {
    const Material& sky = *RenderSettings::skybox;
    sky_.Use();
    // Directions only: the sky is drawn as if the camera sat at the origin.
    glm::mat4 rotationOnly = viewProj * glm::translate(glm::mat4(1.0f), camera.transform().Position());
    SetMat4(sky_, "u_invViewProj", glm::inverse(rotationOnly));
    SetVec3(sky_, "u_top", Rgb(sky.GetColor("_SkyTop")));
    SetVec3(sky_, "u_horizon", Rgb(sky.GetColor("_SkyHorizon")));
    SetVec3(sky_, "u_ground", Rgb(sky.GetColor("_SkyGround")));
    SetVec4(sky_, "u_fog", Vector4{RenderSettings::fog ? 1.0f : 0.0f, 0, 0, 0});
    SetVec3(sky_, "u_fogColor", Rgb(RenderSettings::fogColor));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The three vertices have no attributes, so an empty vertex array is bound to keep other
    // meshes' buffers out of the draw.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    // Particles and blended items expect these defaults back; a later depth clear also needs depth
    // writes on.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Draws the batches in the given order with one surface program. The caller decides about blending
// and depth writes; this sets only the blend function, which has no effect while blending is off.
void GlSceneRenderer::DrawItems(GlProgram& program, const std::vector<Batch>& batches,
                                const glm::mat4& viewProj, const Vector3& cameraPos, const Light* light) {
    if (batches.empty()) return;
    const std::vector<GLintptr> offsets = UploadInstances(batches);
    program.Use();
    SetMat4(program, "u_viewProj", viewProj);
    SetMat4(program, "u_lightViewProj", lightViewProj_);
    SetVec3(program, "u_cameraPos", cameraPos);
    SetVec4(program, "u_fogParams", FogParams());
    SetVec3(program, "u_fogColor", Rgb(RenderSettings::fogColor));
    const Vector3 ambient = Rgb(RenderSettings::ambientLight);
    // Hemisphere ambient: a little brighter and bluer from above, darker from below.
    SetVec3(program, "u_skyAmbient", ambient * Vector3{1.05f, 1.08f, 1.15f});
    SetVec3(program, "u_groundAmbient", ambient * Vector3{0.62f, 0.58f, 0.55f});
    if (light) {
        SetVec3(program, "u_lightDir", glm::normalize(light->Direction()));
        SetVec3(program, "u_lightColor", Rgb(light->color) * std::max(light->intensity, 0.0f));
    } else {
        // Without a light the colour is black, but the direction still has unit length so the
        // shader gets a usable vector.
        SetVec3(program, "u_lightDir", Vector3{0, -1, 0});
        SetVec3(program, "u_lightColor", Vector3{0, 0, 0});
    }
    const float strength = light ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f;
    glActiveTexture(GL_TEXTURE1);
    // Bound even when shadows are off, because the program still declares the sampler. Unit 0
    // becomes active again for the material textures below.
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);

    // Neither start value can match a real batch, so the first one sets everything. After that,
    // state is sent only when it changes, which is why equal neighbours are cheap.
    const Material* current = nullptr;
    int shadowState = -1;
    for (size_t b = 0; b < batches.size(); ++b) {
        const Batch& batch = batches[b];
        const Material& m = *batch.material;
        if (&m != current) {
            const Color c = m.color;
            SetVec4(program, "u_color", Vector4{c.r, c.g, c.b, c.a});
            // Scale goes in the first two components and offset in the last two.
            SetVec4(program, "u_uvST",
                    Vector4{m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                            m.mainTextureOffset.y});
            glUniform1f(program.Uniform("u_unlit"), m.unlit ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, m.mainTexture ? textures_.Get(*m.mainTexture) : textures_.White());
            if (m.doubleSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            if (m.blend == MaterialBlend::Additive) {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            } else {
                // Alpha gets its own factors so an opaque target stays opaque: drawing 0.5 over 1
                // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            current = &m;
        }
        // Mode 0 turns shadows off for this batch, whether the frame has no map or the items do
        // not receive them.
        const int wantShadows = shadowsOn_ && batch.receiveShadows ? shadowMode_ : 0;
        if (wantShadows != shadowState) {
            SetVec4(program, "u_shadowParams",
                    Vector4{static_cast<float>(wantShadows), strength, shadowTexel_, shadowBias_});
            shadowState = wantShadows;
        }
        GlMeshCache::BindInstances(*batch.mesh, instanceBuffer_, offsets[b]);
        const auto count = static_cast<GLsizei>(batch.items.size());
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats_.drawCalls;
        stats_.instances += count;
        stats_.triangles += static_cast<long long>(batch.mesh->indexCount / 3) * count;
    }
    // The last material may have been double-sided and left culling off.
    glEnable(GL_CULL_FACE);
}

// Draws the particles as squares facing the camera, with one draw call per visible system. Runs
// last in the view, testing against the opaque depth but writing none, so particles do not hide
// one another.
void GlSceneRenderer::DrawParticles(const RenderWorld& world, const Camera& camera,
                                    const glm::mat4& viewProj) {
    const std::vector<ParticleSystem*> systems = world.ParticleSystems();
    if (systems.empty()) return;
    const Quaternion rotation = camera.transform().Rotation();
    // The camera's own right and up axes, shared by the squares so that they lie parallel to the
    // image.
    const Vector3 right = rotation * Vector3{1, 0, 0};
    const Vector3 up = rotation * Vector3{0, 1, 0};
    const Vector3 cameraPos = camera.transform().Position();
    particles_.Use();
    SetMat4(particles_, "u_viewProj", viewProj);
    SetVec3(particles_, "u_cameraPos", cameraPos);
    SetVec4(particles_, "u_fogParams", FogParams());
    SetVec3(particles_, "u_fogColor", Rgb(RenderSettings::fogColor));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    for (const ParticleSystem* system : systems) {
        if (system->particles().empty()) continue;
        if (((camera.cullingMask >> (system->gameObject().layer & 31)) & 1u) == 0) continue;
        particleData_.clear();
        for (const Particle& p : system->particles()) {
            const float half = system->SizeOf(p) * 0.5f;
            const Color c = system->ColorOf(p);
            ParticleVertex v{};
            // Clamped first, as converting a float outside the byte's range is undefined. The
            // fraction is cut off, so 0.5 becomes 127.
            v.color[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            v.color[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            v.color[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            v.color[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255);
            // Corners run bottom left, bottom right, top right, top left. The texture coordinates
            // and the index pattern below depend on this order.
            const Vector3 corners[4] = {
                p.position - right * half - up * half, p.position + right * half - up * half,
                p.position + right * half + up * half, p.position - right * half + up * half};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k) {
                v.position[0] = corners[k].x;
                v.position[1] = corners[k].y;
                v.position[2] = corners[k].z;
                v.uv[0] = uv[k][0];
                v.uv[1] = uv[k][1];
                particleData_.push_back(v);
            }
        }
        const size_t quads = system->particles().size();
        // The index pattern never depends on the particles, so it is rebuilt only when a system
        // needs more squares than before. It at least doubles: from 100, a need of 130 gives 200
        // and a need of 500 gives 500.
        if (quads > particleQuadCapacity_) {
            particleQuadCapacity_ = std::max(quads, particleQuadCapacity_ * 2);
            std::vector<std::uint32_t> indices;
            indices.reserve(particleQuadCapacity_ * 6);
            for (std::uint32_t q = 0; q < particleQuadCapacity_; ++q) {
                const std::uint32_t b = q * 4;
                // Two triangles sharing a diagonal: square 1 starts at vertex 4 and yields 4, 5, 6
                // and 4, 6, 7.
                indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
            }
            // Goes into particleIbo_ through the bound vertex array, so particleVao_ must stay
            // bound throughout the loop.
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                         GL_STATIC_DRAW);
        }
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(ParticleVertex)),
                     particleData_.data(), GL_STREAM_DRAW);
        const Material* m = system->material.get();
        // Either the system or its material can ask for additive blending, and the material may be
        // null.
        const bool additive = system->additive || (m && m->blend == MaterialBlend::Additive);
        if (additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glUniform1f(particles_.Uniform("u_additive"), additive ? 1.0f : 0.0f);
        // Chosen before the texture calls because ParticleTexture may create its image on the
        // active unit.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D,
                      m && m->mainTexture ? textures_.Get(*m->mainTexture) : ParticleTexture());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.particles += static_cast<int>(quads);
    }
    // Unbinding keeps later index buffer bindings from changing particleVao_. The other lines undo
    // the state set before the loop.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace hc
