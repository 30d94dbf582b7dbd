/*
 * Keeps a process-wide map from names to textures and turns UITexture values back into textures.
 * The map shares ownership, so a registered texture lives at least until its name is removed,
 * replaced or cleared.
 */
#include "platform/render/TextureLibrary.h"

#include <map>

namespace hc {

namespace {

// std::less<> lets find() take a string_view without building a std::string.
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Names() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> names;
    return names;
}

}  // namespace

void TextureLibrary::Register(std::string name, std::shared_ptr<Texture> texture) {
    if (!texture) {
        Remove(name);
        return;
    }
    // Must run before the next line moves the name away; a texture that already has a name keeps
    // it.
    if (texture->name.empty()) texture->name = name;
    Names()[std::move(name)] = std::move(texture);
}

void TextureLibrary::Remove(std::string_view name) {
    if (auto it = Names().find(name); it != Names().end()) Names().erase(it);
}

std::shared_ptr<Texture> TextureLibrary::Find(std::string_view name) {
    auto it = Names().find(name);
    return it == Names().end() ? nullptr : it->second;
}

UITexture TextureLibrary::Sprite(std::string_view name) {
    if (auto texture = Find(name)) {
        UITexture out = texture->AsUITexture();
        out.name = std::string(name);
        return out;
    }
    return UITexture{std::string(name), 0, 0, 0};
}

std::shared_ptr<Texture> TextureLibrary::Resolve(const UITexture& texture) {
    if (texture.handle != 0) {
        // A handle whose texture is gone falls through to the lookup by name.
        if (auto found = Texture::FromHandle(texture.handle)) return found;
    }
    return texture.name.empty() ? nullptr : Find(texture.name);
}

void TextureLibrary::Clear() {
    Names().clear();
}

}  // namespace hc
