#pragma once
// One thing the renderer draws for the retained UI, fully resolved for the current screen.
// Items come in drawing order: later items are on top.
#include <array>
#include <string>

#include "platform/input/Rect.h"
#include "platform/math/Types.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITexture.h"

namespace hc {

class GameObject;

enum class UIDrawKind { Image, Text };

struct UIDrawItem {
    UIDrawKind kind = UIDrawKind::Image;
    const GameObject* object = nullptr;  // valid during the visit only

    // Screen pixels, origin TOP-LEFT, y down (as a 2D renderer wants them): the element's corners
    // as shown on screen, top-left, top-right, bottom-right, bottom-left (rotation and scale
    // applied), and their axis-aligned bounds.
    std::array<Vector2, 4> corners{};
    Rect bounds;
    float rotation = 0;       // degrees, counter-clockwise as seen on screen
    Color color{1, 1, 1, 1};  // graphic colour x button tint; alpha included

    // Images: the picture (empty for a plain rectangle) and how much of it shows.
    UITexture texture;
    UIFillMethod fillMethod = UIFillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Texts: size in screen pixels, laid out inside the corners.
    std::string text;
    float fontSize = 14;
    UITextAlignment alignment = UITextAlignment::UpperLeft;
};

}  // namespace hc
