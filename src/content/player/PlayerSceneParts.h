#pragma once
// What AddPlayerSceneParts put into the scene.
namespace hc {

class PlayerCamera;
class TouchControls;

struct PlayerSceneParts {
    PlayerCamera* camera = nullptr;
    TouchControls* touchControls = nullptr;  // switched off in keyboard mode
};

}  // namespace hc
