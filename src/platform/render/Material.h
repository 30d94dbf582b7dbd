#pragma once
// How a surface looks: a colour (alpha below 1 draws it blended), an optional main texture with
// offset and scale, and named 4-vector properties (custom shader inputs such as the waving
// vegetation's "_WaveAndDistance", or a sky's colours). Renderers share a material until one
// asks for its own copy (MeshRenderer::material()).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Types.h"

namespace hc {

class Texture;

enum class MaterialBlend {
    Auto,  // blended when the colour's alpha is below 1
    Opaque,
    Transparent,  // alpha blended, drawn after opaque surfaces, back to front
    Additive,     // glows (particles, lights)
};

class Material {
  public:
    Material() = default;
    explicit Material(Color c, std::string materialName = {}) : name(std::move(materialName)), color(c) {}

    std::string name;
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    MaterialBlend blend = MaterialBlend::Auto;
    // Ignores the light, shadows and fog colour shading: signs, lamps, the map.
    bool unlit = false;
    // Seen from both sides (leaves, flags).
    bool doubleSided = false;

    bool IsTransparent() const;

    // Named properties. "_Color" is the colour; unknown names read (0, 0, 0, 0).
    bool HasProperty(std::string_view property) const;
    Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, const Vector4& value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    // "_MainTex" is the main texture.
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view property) const;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  private:
    std::map<std::string, Vector4, std::less<>> vectors_;
};

}  // namespace hc
