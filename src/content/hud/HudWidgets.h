#pragma once
// Building blocks of the play HUD on the 1280 x 720 design canvas: panels, labels, bars and
// buttons anchored to a corner, an edge or the centre of their parent, so the layout holds on
// 16:9, 4:3 and 21:9 windows alike.
#include <string>

#include "platform/math/Types.h"
#include "platform/ui/UIAction.h"

namespace hc {

class Engine;
class GameObject;
class UIButton;
class UISlider;
class UIText;

namespace HudWidgets {

// Where an element sits in its parent: the anchor point (0,0 bottom-left ... 1,1 top-right), which
// is also the element's pivot, the offset from it and the size, in design units.
struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 offset{0, 0};
    Vector2 size{100, 100};
};

inline const Color kPanelColor{0.05f, 0.07f, 0.1f, 0.82f};
inline const Color kButtonColor{0.16f, 0.38f, 0.62f, 0.95f};
inline const Color kTextColor{1, 1, 1, 1};

// An element with a rectangle only (a container).
GameObject& Group(Engine& engine, GameObject& parent, const std::string& name, const Place& place);
// Stretched over the whole parent.
GameObject& Fill(Engine& engine, GameObject& parent, const std::string& name, Color color);
GameObject& Panel(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                  Color color = kPanelColor);
UIText& Label(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
              const std::string& text, int fontSize, int alignment = 4 /* middle centre */);
// A button named for the handler it fires; the label is its child.
UIButton& Button(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                 const std::string& text, UIAction action, int fontSize = 26, Color color = kButtonColor);
// A horizontal bar from 0 to 100 filled from the left; not draggable.
UISlider& Bar(Engine& engine, GameObject& parent, const std::string& name, const Place& place, Color fill);

}  // namespace HudWidgets
}  // namespace hc
