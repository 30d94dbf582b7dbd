#pragma once
// Names of the 32 object layers and masks built from them. Layer n is bit n of a mask.
#include <initializer_list>
#include <string>
#include <string_view>

namespace hc {

class LayerMask {
  public:
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // Mask of the named layers; unknown names are skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; the rest unnamed.
    static void ResetNames();
};

}  // namespace hc
