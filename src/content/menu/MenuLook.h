#pragma once
// Colours and shared pieces of the launch screens (splash, intro, menu): the title and the
// loading bar.
#include <string>

#include "content/hud/HudWidgets.h"

namespace hc {

class Engine;
class GameObject;
class UIImage;

namespace MenuLook {

inline const Color kBackdrop{0.04f, 0.06f, 0.09f, 1};
inline const Color kAccent{0.95f, 0.62f, 0.16f, 1};
inline const Color kDim{0, 0, 0, 0.6f};
inline const Color kLocked{0.55f, 0.16f, 0.14f, 0.95f};

// A root canvas for the scene's screens.
GameObject& Canvas(Engine& engine, const std::string& name, int sortingOrder = 0);
// "HARBOR CITY" with a line under it.
void Title(Engine& engine, GameObject& parent, const HudWidgets::Place& place, int fontSize);
// A framed bar whose fill image starts empty; returns the fill.
UIImage& LoadingBar(Engine& engine, GameObject& parent, const std::string& name,
                    const HudWidgets::Place& place);

}  // namespace MenuLook
}  // namespace hc
