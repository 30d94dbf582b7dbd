/*
 * Shows a prompt while the player is inside a trigger and loads the scene given at construction
 * when E is pressed. The trigger events set drawGUI, and both Update and OnGUI depend on it.
 */
#include "hud/SleepZone.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Screen.h"
#include "platform/ui/GUI.h"

namespace hc {

void SleepZone::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Player")) drawGUI = true;
}

void SleepZone::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("Player")) drawGUI = false;
}

void SleepZone::Update() {
    if (drawGUI && Input::GetKeyDown(KeyCode::E)) Engine::Current().LoadScene(scene_);
}

void SleepZone::OnGUI() {
    if (!drawGUI) return;
    // On a screen 1000 wide, the box starts at 480 - 51 = 429.
    GUI::Box(Rect{static_cast<float>(Screen::width()) * 0.48f - 51, 200, 202, 22}, prompt_);
}

}  // namespace hc
