#pragma once
// The sky's cloud spawner (on the object "Env"): six clouds at the start, and one more entering
// at the right edge whenever a cloud drifts out on the left, so the sky keeps a steady number.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace hc {

class EnvironmentScript : public Component {
  public:
    static constexpr float kRightEdge = 15.0f;
    static constexpr int kStartClouds = 6;

    std::vector<TemplateRef> clouds;  // at least six templates

    void Awake() override;
    void CreateClouds();
};

}  // namespace hc
