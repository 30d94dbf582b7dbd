#pragma once
// Single-finger touch helpers and 2D hit tests under the pointer. Class-wide operations; the few
// results they keep are class-wide fields holding the last computed value.
#include <string_view>

#include "platform/core/Task.h"
#include "platform/input/Touch.h"
#include "platform/math/Types.h"

namespace hc {

class Collider2D;
class MeshRenderer;
class UIImage;

class MyUtility {
  public:
    static inline bool status = false;
    static inline TouchPhase touchPhase = TouchPhase::Began;
    static inline Vector2 vector2D_getPositonVector2{0, 0};
    static inline Vector2 vector2D_getDeltaPositonVector2{0, 0};

    static Vector3 touchPosition();
    static bool isTouched();
    static bool isTouchedDown();
    static bool isClicked_2D(const Collider2D* collider2D, int detectedLayer);
    static bool isClicked_2D(const Collider2D* collider2D);
    static Collider2D* isClicked_2D();
    static Vector2 getPositionVector2();
    static Vector2 getDeltaPositionVector2();
    static TouchPhase getTouched_Phase2D(int touchedIndex);
    static Vector3 getPositionVector3(bool isDown);
    // Shows the sprite registered under that resource path; false when there is none. Pictures
    // of the 2D screens are UI images, and world-space ones mesh quads, so both are accepted.
    static bool ChangeSprite(UIImage& spriteRenderer, std::string_view spriteAddress);
    static bool ChangeSprite(MeshRenderer& spriteRenderer, std::string_view spriteAddress);
    static Task Waiting(int time);

  private:
    // The world point under the pointer, x and y only.
    static Vector2 PointerWorldPoint();
    static bool SingleTouchBegan();
};

}  // namespace hc
