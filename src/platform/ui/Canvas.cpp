/*
 * Works out how a canvas maps onto the window and registers enabled canvases with the UI service.
 * The screen size comes from the input service, the scale factor from that size, and the frame
 * from both. Nothing is cached, so each call follows the current screen.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/InputService.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIService.h"

namespace hc {

int Canvas::ScreenWidth() {
    const InputService* input = InputService::Current();
    return input ? input->ScreenWidth() : 1280;
}

int Canvas::ScreenHeight() {
    const InputService* input = InputService::Current();
    return input ? input->ScreenHeight() : 720;
}

float Canvas::ScaleFactorFor(Vector2 reference, float match, int screenWidth, int screenHeight) {
    // An empty reference or screen yields scale 1, which keeps log2 away from zero and FrameFor
    // from dividing by zero.
    if (reference.x <= 0 || reference.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    // Blending in log space keeps 2x wider and 2x narrower screens symmetric.
    const float w = std::log2(static_cast<float>(screenWidth) / reference.x);
    const float h = std::log2(static_cast<float>(screenHeight) / reference.y);
    // With a 1280 x 720 reference, a 2560 x 720 screen gives w = 1 and h = 0; match 0.5 blends
    // them to 0.5, so the scale is about 1.41.
    return std::exp2(Mathf::LerpUnclamped(w, h, Mathf::Clamp01(match)));
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    return ScaleFactorFor(referenceResolution, matchWidthOrHeight, screenWidth, screenHeight);
}

float Canvas::ScaleFactor() const {
    return ScaleFactor(ScreenWidth(), ScreenHeight());
}

namespace {
UIFrame FrameFor(float scale) {
    return {UIAffine::Scale({scale, scale}),
            {static_cast<float>(Canvas::ScreenWidth()) / scale,
             static_cast<float>(Canvas::ScreenHeight()) / scale},
            {0, 0}};
}
}  // namespace

Vector2 Canvas::Size() const {
    return FrameFor(ScaleFactor()).size;
}

UIFrame Canvas::RootFrame() const {
    return FrameFor(ScaleFactor());
}

UIFrame Canvas::DefaultRootFrame() {
    return FrameFor(ScaleFactorFor({1280, 720}, 0.5f, ScreenWidth(), ScreenHeight()));
}

bool Canvas::IsRoot() const {
    // Starts at the parent, so the canvas's own component does not count.
    for (Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::OnEnable() {
    if (UIService* ui = UIService::Current()) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (UIService* ui = UIService::Current()) ui->Unregister(*this);
}

}  // namespace hc
