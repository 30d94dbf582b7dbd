#pragma once
// Where the game hears from (normally on the main camera). The first active listener is used;
// without one, sounds are heard from the world origin.
#include "platform/core/Component.h"

namespace hc {

class AudioListener : public Component {
  public:
    // Master gain over every source, 0 to 1, effective within the frame it is set.
    inline static float volume = 1;
    // Holds every source that does not ignore it (they stay "playing" but do not advance).
    inline static bool pause = false;

    static AudioListener* Active();

  protected:
    // Registration with the audio service, which a subclass cannot skip.
    void EngineEnable() final;
    void EngineDisable() final;

  private:
    friend class AudioService;
    int audioSlot_ = -1;
};

}  // namespace hc
