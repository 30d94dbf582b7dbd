#pragma once
// A bed or bench zone: while the player stands in its trigger a prompt shows, and E loads the
// night or day version of the city.
#include <string>

#include "platform/core/Component.h"

namespace hc {

class SleepZone : public Component {
  public:
    bool drawGUI = false;  // the player stands in the zone

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Update() override;
    void OnGUI() override;

  protected:
    SleepZone(std::string scene, std::string prompt) : scene_(std::move(scene)), prompt_(std::move(prompt)) {}

  private:
    std::string scene_;
    std::string prompt_;
};

}  // namespace hc
