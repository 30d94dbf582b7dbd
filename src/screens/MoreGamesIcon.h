#pragma once
// One promoted app's icon, downloaded and shown over a UI image's own picture. A load that fails
// leaves the image as it was (its placeholder); of two loads in flight the one that ends last wins.
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hc {

class Texture;
class UIImage;

class MoreGamesIcon {
  public:
    // Runs as a sequence of the panel that owns this icon, so it ends with the panel.
    Task Download(std::string url, Ref<UIImage> render);
    const std::shared_ptr<Texture>& texture() const { return shown_; }

  private:
    std::shared_ptr<Texture> shown_;
};

}  // namespace hc
