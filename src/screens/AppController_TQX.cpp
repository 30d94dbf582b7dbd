/*
 * Converts lengths between the design canvas and the current screen, treating width and height
 * separately, so a different aspect ratio stretches the two unequally. The getM and getR functions
 * undo each other up to rounding. The two list functions skip empty references.
 */
#include "screens/AppController_TQX.h"

#include "platform/physics/Collider2D.h"
#include "platform/render/Screen.h"

namespace hc {

// In this order and in single precision, so every layout rounds alike.
float AppController_TQX::getMWidth(float w) {
    // On a screen 1920 pixels wide, 640 becomes 50, then 0.5, then 960 pixels.
    return w * 100.0f / 1280.0f / 100.0f * static_cast<float>(Screen::width());
}
float AppController_TQX::getMHeight(float h) {
    return h * 100.0f / 720.0f / 100.0f * static_cast<float>(Screen::height());
}
float AppController_TQX::getRWidth(float w) {
    // The way back: 960 pixels on that screen give 640. The screen width must not be zero.
    return w * 100.0f / static_cast<float>(Screen::width()) / 100.0f * 1280.0f;
}
float AppController_TQX::getRHeight(float h) {
    return h * 100.0f / static_cast<float>(Screen::height()) / 100.0f * 720.0f;
}

// The flag is passed straight to SetActive, so true switches the objects on in spite of the name.
void AppController_TQX::ButtonsOff(const std::vector<Ref<GameObject>>& objects, bool on) {
    for (const Ref<GameObject>& object : objects) {
        if (object) object->SetActive(on);
    }
}

void AppController_TQX::CollidersOff(const std::vector<Ref<GameObject>>& objects, bool on) {
    for (const Ref<GameObject>& object : objects) {
        if (!object) continue;
        if (auto* collider = object->GetComponent<Collider2D>()) collider->SetEnabled(on);
    }
}

}  // namespace hc
