#pragma once
// A 1280 x 720 canvas and helpers to hang UI elements on it.
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIService.h"

namespace hc::test {

struct UITestScene {
    Engine engine;
    InputService& input = engine.AddService<InputService>();
    UIService& ui = engine.AddService<UIService>();
    GameObject& canvasObject = engine.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    // An element at a rectangle of its parent (bottom-left based, canvas units).
    GameObject& Element(const std::string& name, const Rect& rect, GameObject* parent = nullptr) {
        GameObject& o = engine.CreateGameObject(name, &(parent ? *parent : canvasObject).transform());
        o.AddComponent<UIRect>().Place(rect);
        return o;
    }
    void Frame() { engine.RunFrame(1.0f / 60); }
};

}  // namespace hc::test
