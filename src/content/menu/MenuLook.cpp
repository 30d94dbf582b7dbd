/*
 * Makes the pieces the launch screens share out of HudWidgets and plain UI components. The objects
 * belong to the scene, and callers keep the returned references to attach or drive things.
 */
#include "content/menu/MenuLook.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace hc::MenuLook {

GameObject& Canvas(Engine& engine, const std::string& name, int sortingOrder) {
    GameObject& canvas = engine.CreateGameObject(name);
    // The hc:: is needed because this function's own name hides the component type.
    canvas.AddComponent<hc::Canvas>().sortingOrder = sortingOrder;
    return canvas;
}

void Title(Engine& engine, GameObject& parent, const HudWidgets::Place& place, int fontSize) {
    GameObject& title = HudWidgets::Group(engine, parent, "Title", place);
    // The 14 units taken off leave room for the 6-unit line at the bottom: a title 130 high gets a
    // label of 116.
    HudWidgets::Label(engine, title, "TitleText", {{0.5f, 1}, {0, 0}, {place.size.x, place.size.y - 14}},
                      "HARBOR CITY", fontSize);
    HudWidgets::Panel(engine, title, "TitleLine", {{0.5f, 0}, {0, 0}, {place.size.x * 0.6f, 6}}, kAccent);
}

UIImage& LoadingBar(Engine& engine, GameObject& parent, const std::string& name,
                    const HudWidgets::Place& place) {
    GameObject& frame = HudWidgets::Panel(engine, parent, name + "Frame", place, Color{0, 0, 0, 0.7f});
    GameObject& fill = engine.CreateGameObject(name, &frame.transform());
    auto& rect = fill.AddComponent<UIRect>();
    rect.Stretch();
    // Insets the fill within its frame: 640 x 26 becomes 632 x 18.
    rect.sizeDelta = {-8, -8};
    auto& image = fill.AddComponent<UIImage>();
    image.color = kAccent;
    image.SetFillAmount(0);
    return image;
}

}  // namespace hc::MenuLook
