/*
 * Maps property names onto a material's storage. Colour names reach the color field, the main
 * texture's offset has its own field, and other names live in a map of 4-vectors. Colour and float
 * accessors go through GetVector and SetVector, so the naming rules sit in one place.
 */
#include "platform/render/Material.h"

namespace hc {

namespace {

// Both names share one field: setting "_TintColor" also changes what "_Color" reads.
bool IsColorName(std::string_view property) {
    return property == "_Color" || property == "_TintColor";
}
bool IsMainTexture(std::string_view property) {
    return property.empty() || property == "_MainTex";
}

}  // namespace

bool Material::IsTransparent() const {
    switch (blend) {
        case MaterialBlend::Opaque:
            return false;
        case MaterialBlend::Transparent:
        case MaterialBlend::Additive:
            return true;
        case MaterialBlend::Auto:
            break;
    }
    // The margin lets an alpha that is 1 but for rounding stay opaque, while 254/255 (about 0.996)
    // is already blended.
    return color.a < 0.999f;
}

bool Material::HasProperty(std::string_view property) const {
    // True for the colour and main texture names even when nothing was set; other names count once
    // they have been stored.
    return IsColorName(property) || IsMainTexture(property) || vectors_.find(property) != vectors_.end();
}

Vector4 Material::GetVector(std::string_view property) const {
    if (IsColorName(property)) return {color.r, color.g, color.b, color.a};
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4{0, 0, 0, 0} : it->second;
}

void Material::SetVector(std::string_view property, const Vector4& value) {
    if (IsColorName(property)) {
        color = Color{value.x, value.y, value.z, value.w};
        return;
    }
    // The map's transparent comparison finds a string_view directly, so a string is built only
    // when a name is first stored.
    auto it = vectors_.find(property);
    if (it == vectors_.end()) {
        vectors_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

Color Material::GetColor(std::string_view property) const {
    const Vector4 v = GetVector(property);
    return Color{v.x, v.y, v.z, v.w};
}

void Material::SetColor(std::string_view property, const Color& value) {
    SetVector(property, Vector4{value.r, value.g, value.b, value.a});
}

void Material::SetFloat(std::string_view property, float value) {
    // Replaces the whole vector, so y, z and w of an earlier value are lost.
    SetVector(property, Vector4{value, 0, 0, 0});
}

float Material::GetFloat(std::string_view property) const {
    return GetVector(property).x;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
    if (IsMainTexture(property)) {
        mainTextureOffset = offset;
        return;
    }
    // The "_ST" vector holds two pairs: x and y are carried over, and the offset goes into z and
    // w, where GetTextureOffset reads it.
    const Vector4 old = GetVector(std::string(property) + "_ST");
    SetVector(std::string(property) + "_ST", Vector4{old.x, old.y, offset.x, offset.y});
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    if (IsMainTexture(property)) return mainTextureOffset;
    const Vector4 st = GetVector(std::string(property) + "_ST");
    return {st.z, st.w};
}

}  // namespace hc
