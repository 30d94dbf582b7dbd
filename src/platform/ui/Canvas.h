#pragma once
// The root of a retained-UI tree. Its children are laid out on a reference canvas (1280 x 720 by
// default) scaled uniformly to the window: the scale factor blends the width and height ratios
// (in log space) by matchWidthOrHeight, so the design keeps its proportions on any aspect.
// Canvases draw in sortingOrder, then creation order; a later one is drawn on top. A canvas nested
// under another canvas is only a container.
#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/ui/UIFrame.h"

namespace hc {

class Canvas : public Component {
  public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height

    float ScaleFactor(int screenWidth, int screenHeight) const;
    static float ScaleFactorFor(Vector2 reference, float match, int screenWidth, int screenHeight);
    // For the current screen (InputService's screen size, 1280 x 720 without one).
    float ScaleFactor() const;
    // The canvas in its own units: screen size / scale factor.
    Vector2 Size() const;
    // Canvas units to screen pixels, origin at the bottom-left corner, pivot there too.
    UIFrame RootFrame() const;
    // What elements outside any canvas are laid out in: a default canvas of the current screen.
    static UIFrame DefaultRootFrame();
    // Not inside another canvas.
    bool IsRoot() const;

    // The current screen: the input service's size, 1280 x 720 without one.
    static int ScreenWidth();
    static int ScreenHeight();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hc
