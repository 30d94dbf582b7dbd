/*
 * Creates the basic HUD elements, each built on a simpler one: Group makes the rectangle, Panel
 * adds a background to it, and Button and Bar add behaviour to a Panel. Label puts text on a
 * Group, and Fill covers the whole parent instead of taking a Place. New objects become children
 * of the given parent, so they move and hide with it.
 */
#include "content/hud/HudWidgets.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace hc::HudWidgets {

GameObject& Group(Engine& engine, GameObject& parent, const std::string& name, const Place& place) {
    GameObject& object = engine.CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<UIRect>();
    rect.SetAnchor(place.anchor);
    // Using one point as anchor and pivot makes the offset a distance between matching corners or
    // edges. Anchor (1, 1) with offset (-16, -146) puts the element's top right corner 16 left of
    // and 146 below the parent's.
    rect.pivot = place.anchor;
    rect.anchoredPosition = place.offset;
    rect.sizeDelta = place.size;
    return object;
}

GameObject& Fill(Engine& engine, GameObject& parent, const std::string& name, Color color) {
    GameObject& object = engine.CreateGameObject(name, &parent.transform());
    object.AddComponent<UIRect>().Stretch();
    object.AddComponent<UIImage>().color = color;
    return object;
}

GameObject& Panel(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                  Color color) {
    GameObject& object = Group(engine, parent, name, place);
    object.AddComponent<UIImage>().color = color;
    return object;
}

UIText& Label(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
              const std::string& text, int fontSize, int alignment) {
    GameObject& object = Group(engine, parent, name, place);
    auto& label = object.AddComponent<UIText>();
    label.text = text;
    label.fontSize = fontSize;
    // The number is cast without a check, so it has to be a valid UITextAlignment value.
    label.alignment = static_cast<UITextAlignment>(alignment);
    label.color = kTextColor;
    return label;
}

UIButton& Button(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                 const std::string& text, UIAction action, int fontSize, Color color) {
    GameObject& object = Panel(engine, parent, name, place, color);
    auto& button = object.AddComponent<UIButton>();
    button.onClick.AddListener(std::move(action));
    // An empty text gives a button with no caption child. Otherwise the caption fills the button
    // and is centred, so it follows the button's size.
    if (!text.empty()) {
        GameObject& caption = engine.CreateGameObject(name + "Text", &object.transform());
        caption.AddComponent<UIRect>().Stretch();
        auto& label = caption.AddComponent<UIText>();
        label.text = text;
        label.fontSize = fontSize;
        label.alignment = UITextAlignment::MiddleCenter;
    }
    return button;
}

UISlider& Bar(Engine& engine, GameObject& parent, const std::string& name, const Place& place, Color fill) {
    GameObject& back = Panel(engine, parent, name, place, Color{0, 0, 0, 0.55f});
    // Panel has just added the image, so the lookup finds it. Back and fill both ignore the
    // pointer, which keeps the bar from catching clicks.
    back.GetComponent<UIImage>()->raycastTarget = false;
    GameObject& filled = engine.CreateGameObject(name + "Fill", &back.transform());
    auto& fillRect = filled.AddComponent<UIRect>();
    fillRect.Stretch();
    auto& fillImage = filled.AddComponent<UIImage>();
    fillImage.color = fill;
    fillImage.raycastTarget = false;
    auto& slider = back.AddComponent<UISlider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.interactable = false;
    // The slider shows its value through this rectangle, so the fill has to exist before it is
    // assigned.
    slider.fillRect = fillRect;
    // Starts full, and sets the value without calling listeners during the build.
    slider.SetValueWithoutNotify(100);
    return slider;
}

}  // namespace hc::HudWidgets
