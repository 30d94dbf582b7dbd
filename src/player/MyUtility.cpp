/*
 * Answers touch questions for screens used with one finger, by polling Input at the time of the
 * call. The click tests join two steps: a touch that has just begun and an overlap query at the
 * pointer's world point. Some results also stay in static fields, which all callers share.
 */
#include "player/MyUtility.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/UIImage.h"

namespace hc {

Vector3 MyUtility::touchPosition() {
    // Zero also stands for no touch, so a caller cannot tell it from a finger at the screen's
    // origin.
    if (Input::touchCount() < 1) return Vector3{0, 0, 0};
    const Vector2 p = Input::GetTouch(0).position;
    return Vector3{p.x, p.y, 0};
}

bool MyUtility::isTouched() {
    return Input::touchCount() == 1;
}

bool MyUtility::isTouchedDown() {
    return SingleTouchBegan();
}

bool MyUtility::SingleTouchBegan() {
    // The count is tested first, so GetTouch(0) is asked only when a touch exists; a second finger
    // makes the result false.
    return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began;
}

Vector2 MyUtility::PointerWorldPoint() {
    const Vector2 mouse = Input::mousePosition();
    Camera* main = Camera::main();
    if (!main) return mouse;
    const Vector3 world = main->ScreenToWorldPoint(Vector3{mouse.x, mouse.y, 0});
    return Vector2{world.x, world.y};
}

bool MyUtility::isClicked_2D(const Collider2D* collider2D, int detectedLayer) {
    status = false;
    if (SingleTouchBegan()) {
        Collider2D* top = Physics2D::OverlapPoint(PointerWorldPoint(), detectedLayer);
        // Testing top first keeps a null collider2D from matching an empty spot. Only the collider
        // the query returns counts, so one lying under it is not clicked.
        status = top && top == collider2D;
    }
    return status;
}

bool MyUtility::isClicked_2D(const Collider2D* collider2D) {
    return isClicked_2D(collider2D, Physics2D::kAllLayers);
}

Collider2D* MyUtility::isClicked_2D() {
    if (!SingleTouchBegan()) return nullptr;
    return Physics2D::OverlapPoint(PointerWorldPoint());
}

Vector2 MyUtility::getPositionVector2() {
    if (Input::touchCount() == 1) {
        const Vector2 p = Input::GetTouch(0).position;
        if (Camera* main = Camera::main()) {
            const Vector3 world = main->ScreenToWorldPoint(Vector3{p.x, p.y, 0});
            vector2D_getPositonVector2 = Vector2{world.x, world.y};
        } else {
            vector2D_getPositonVector2 = p;
        }
    }
    // Without exactly one touch this is the last position found, or (0, 0) before the first.
    return vector2D_getPositonVector2;
}

Vector2 MyUtility::getDeltaPositionVector2() {
    return vector2D_getDeltaPositonVector2;
}

TouchPhase MyUtility::getTouched_Phase2D(int touchedIndex) {
    // The caller must pass an index below Input::touchCount().
    touchPhase = Input::GetTouch(touchedIndex).phase;
    return touchPhase;
}

Vector3 MyUtility::getPositionVector3(bool isDown) {
    if (Input::touchCount() != 1) return Vector3{0, 0, 0};
    const Touch touch = Input::GetTouch(0);
    // With isDown true the position is given for as long as the touch lasts, with false only when
    // it begins.
    if (!isDown && touch.phase != TouchPhase::Began) return Vector3{0, 0, 0};
    return Vector3{touch.position.x, touch.position.y, 0};
}

bool MyUtility::ChangeSprite(UIImage& spriteRenderer, std::string_view spriteAddress) {
    if (!TextureLibrary::Find(spriteAddress)) return false;
    spriteRenderer.sprite = TextureLibrary::Sprite(spriteAddress);
    return true;
}

bool MyUtility::ChangeSprite(MeshRenderer& spriteRenderer, std::string_view spriteAddress) {
    auto texture = TextureLibrary::Find(spriteAddress);
    if (!texture) return false;
    spriteRenderer.material().mainTexture = std::move(texture);
    return true;
}

Task MyUtility::Waiting(int time) {
    co_await WaitForSeconds(static_cast<float>(time));
}

}  // namespace hc
