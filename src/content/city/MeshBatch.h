#pragma once
// Collects coloured boxes and merges them into one mesh, so a whole block of buildings or all of
// the road markings cost one renderer.
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace hc {

class MeshBatch {
  public:
    void Box(const Vector3& center, const Vector3& size, float yaw, const Color& color);
    // A bar of the given width and height from a to b, lying flat.
    void Bar(const Vector3& a, const Vector3& b, float width, float height, const Color& color);
    // A rectangular frame, unturned: four bands `width` wide inside the outline `outer` (its
    // height is the frame's).
    void Frame(const Vector3& center, const Vector3& outer, float width, const Color& color);
    bool Empty() const { return pieces_.empty(); }
    int Count() const { return static_cast<int>(pieces_.size()); }
    std::shared_ptr<Mesh> Build(const char* name) const;

  private:
    std::vector<CombineInstance> pieces_;
};

}  // namespace hc
