#pragma once
// A picture a UI image or the GUI pass shows: a named sprite the renderer resolves (content
// pictures), or a texture the renderer created (downloaded icons, camera images) by its handle.
// The pixel size is what layout code reads (the crosshair is drawn at its texture's size).
#include <cstdint>
#include <string>

namespace hc {

struct UITexture {
    std::string name;
    std::uint64_t handle = 0;  // renderer-defined; 0 for none
    int width = 0;
    int height = 0;

    bool empty() const { return name.empty() && handle == 0; }
    bool operator==(const UITexture&) const = default;
};

}  // namespace hc
