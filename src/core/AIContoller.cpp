#include "core/AIContoller.h"

#include "platform/core/Engine.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/GUI.h"
#include "player/PlayerCamera.h"

namespace hc {

void AIContoller::Awake() {
    if (playerCamera) player = &playerCamera->transform();
    manager = this;
}

void AIContoller::Update() {
    if (Input::GetKeyDown(KeyCode::R)) Engine::Current().ReloadScene();
    if (!showStatus) return;
    frameCount += 1;
    dt += Time::deltaTime();
    if (dt > 1.0f / updateRate) {
        fps = static_cast<float>(frameCount) / dt;
        frameCount = 0;
        dt -= 1.0f / updateRate;
    }
}

void AIContoller::OnGUI() {
    if (!showStatus) return;
    GUI::color = Color{0, 0, 0, 1};
    GUI::Label(Rect{10, 30, 200, 20}, Concat("Max Vehicles: ", currentVehicles, "/", maxVehicles));
    GUI::Label(Rect{10, 60, 200, 20}, Concat("Max Humans: ", currentHumans, "/", maxHumans));
    GUI::Label(Rect{10, 100, 200, 20}, Concat("FPS: ", FormatFixed(fps, 1)));
}

}  // namespace hc
