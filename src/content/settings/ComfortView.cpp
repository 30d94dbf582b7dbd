/*
 * Pushes the player's comfort settings onto whichever of the camera and shake components share its
 * object, at start and on each Refresh.
 */
#include "content/settings/ComfortView.h"

#include "content/settings/PlayerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/packages/CameraShake.h"
#include "platform/render/Camera.h"

namespace hc {

void ComfortView::Start() {
    Refresh();
}

void ComfortView::Refresh() {
    const UserSettings& settings = PlayerSettings::Current();
    if (auto* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = settings.fieldOfView;
    if (auto* shake = gameObject().GetComponent<CameraShake>()) {
        // The scene's strength is kept once and scaled afresh each time, so refreshes don't
        // compound: 2 at share 0.5 stays 1.
        if (baseShake_ < 0) baseShake_ = shake->maxMagnitude;
        shake->maxMagnitude = baseShake_ * settings.cameraShake;
    }
}

}  // namespace hc
