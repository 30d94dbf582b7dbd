#pragma once
// The scene's sun: a directional light shining along its object's forward axis. The renderer
// uses the first active, enabled directional light (creation order); intensity 0 is dark but still
// a light. Point lights are lamps (a car's brake lights): game code switches and dims them, and
// they never light the scene or become the sun.
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

enum class LightShadows { None, Hard, Soft };
enum class LightType { Directional, Point };

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;  // 0 to 8
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.8f;  // 0 no darkening, 1 black shadows

    // The light the renderer uses, or null.
    static Light* Main();
    // Unit vector the light travels along (its object's forward axis).
    Vector3 Direction() const;

  protected:
    // Registration with the render world, which a subclass cannot skip.
    void EngineEnable() final;
    void EngineDisable() final;

  private:
    friend class RenderWorld;
    int renderSlot_ = -1;
};

}  // namespace hc
