#pragma once
// Pictures by name: content registers the sprites it makes, the renderer looks up the names UI
// images and the GUI pass ask for (UITexture::name), and game code loads sprites by path.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"
#include "platform/ui/UITexture.h"

namespace hc {

class TextureLibrary {
  public:
    // Replaces what the name held before.
    static void Register(std::string name, std::shared_ptr<Texture> texture);
    static void Remove(std::string_view name);
    static std::shared_ptr<Texture> Find(std::string_view name);
    // A UITexture naming the sprite, with its size when it is known (an empty name otherwise).
    static UITexture Sprite(std::string_view name);
    // What a UITexture shows: the texture with its handle, else the one registered under its
    // name, else null.
    static std::shared_ptr<Texture> Resolve(const UITexture& texture);
    static void Clear();
};

}  // namespace hc
