/*
 * Holds the shared record of AI population and shows it on screen. Awake publishes the object
 * through the static manager, Update measures the frame rate, LateUpdate logs changed counts, and
 * OnGUI draws the same label texts that are logged.
 */
#include "core/AIContoller.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/GUI.h"
#include "player/PlayerCamera.h"

namespace hc {

void AIContoller::Awake() {
    if (playerCamera) player = &playerCamera->transform();
    manager = this;
}

void AIContoller::Update() {
    // Checked before the early return, so the reload key works with the overlay hidden too.
    if (Input::GetKeyDown(KeyCode::R)) Engine::Current().ReloadScene();
    if (!showStatus) return;
    frameCount += 1;
    dt += Time::deltaTime();
    // With updateRate 10 the window is 0.1 s: starting from zero, four frames of 0.03 s make 0.12
    // s, so fps becomes 33.3 and 0.02 s is carried into the next window.
    if (dt > 1.0f / updateRate) {
        fps = static_cast<float>(frameCount) / dt;
        frameCount = 0;
        dt -= 1.0f / updateRate;
    }
}

void AIContoller::LateUpdate() {
    if (currentVehicles != loggedVehicles_) {
        loggedVehicles_ = currentVehicles;
        Log::Info(VehiclesLabel());
    }
    if (currentHumans != loggedHumans_) {
        loggedHumans_ = currentHumans;
        Log::Info(HumansLabel());
    }
}

std::string AIContoller::VehiclesLabel() const {
    return Concat("Max Vehicles: ", currentVehicles, "/", maxVehicles);
}

std::string AIContoller::HumansLabel() const {
    return Concat("Max Humans: ", currentHumans, "/", maxHumans);
}

namespace {
// A pale panel under the black status text, so it reads over dark walls as well as the sky.
UITexture StatusBacking() {
    constexpr const char* kName = "status_backing";
    // Finding the texture by name means it is created on the first draw only, not on each one.
    if (auto known = TextureLibrary::Find(kName)) return known->AsUITexture();
    auto texture = Texture::Create(1, 1, Color{1, 1, 1, 1});
    texture->name = kName;
    TextureLibrary::Register(kName, texture);
    return texture->AsUITexture();
}
}  // namespace

void AIContoller::OnGUI() {
    if (!showStatus) return;
    GUI::color = Color{1, 1, 1, 0.6f};
    GUI::DrawTexture(Rect{4, 28, 176, 96}, StatusBacking());
    // The colour tints whatever is drawn after it, so it is set once for the panel and again for
    // the text.
    GUI::color = Color{0, 0, 0, 1};
    GUI::Label(Rect{10, 30, 200, 20}, VehiclesLabel());
    GUI::Label(Rect{10, 60, 200, 20}, HumansLabel());
    GUI::Label(Rect{10, 100, 200, 20}, Concat("FPS: ", FormatFixed(fps, 1)));
}

}  // namespace hc
