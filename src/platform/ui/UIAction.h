#pragma once
// A handler bound to a UI event: a component's operation with no argument or with one constant
// argument (int, float, bool or text), as scene data binds them. The binding holds a weak handle:
// once the target component is destroyed (or is being destroyed) the action does nothing.
//
//   button.onClick.AddListener(UIAction::Bind(gameUI, &GameUI::btnClick, "btnPause"));
//   pedal.onPress.AddListener(UIAction::Bind(control, &GameControl::VehicleAccelForward, 1.0f));
//   slider.onValueChanged.AddListener(UIAction::BindValue(menu, &Menu::OnVolume));
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace hc {

template <class T>
concept UIArgument =
    std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, bool> || std::same_as<T, std::string>;

class UIAction {
  public:
    UIAction() = default;

    template <class T, class C, class R>
    requires std::derived_from<T, C> && std::derived_from<T, Object>
    static UIAction Bind(T& target, R (C::*method)()) {
        return UIAction(target, [method](Object& o, float) { (static_cast<T&>(o).*method)(); });
    }

    template <class T, class C, class R, class P, class V>
    requires std::derived_from<T, C> && std::derived_from<T, Object> && UIArgument<std::remove_cvref_t<P>> &&
        std::convertible_to<V, std::remove_cvref_t<P>>
    static UIAction Bind(T& target, R (C::*method)(P), V&& argument) {
        return UIAction(target, [method, arg = std::remove_cvref_t<P>(std::forward<V>(argument))](
                                    Object& o, float) { (static_cast<T&>(o).*method)(arg); });
    }

    // The handler receives the control's value (a slider's new value).
    template <class T, class C, class R>
    requires std::derived_from<T, C> && std::derived_from<T, Object>
    static UIAction BindValue(T& target, R (C::*method)(float)) {
        return UIAction(target, [method](Object& o, float value) { (static_cast<T&>(o).*method)(value); });
    }

    // Any callable, always alive (engine code and tests).
    static UIAction Call(std::function<void()> call);

    // Runs the handler unless its target is gone; false when it did not run.
    bool Invoke(float value = 0) const;
    // Bound to a target that still exists and is not being destroyed (or not bound to any).
    bool IsAlive() const;
    explicit operator bool() const { return static_cast<bool>(call_); }

  private:
    UIAction(Object& target, std::function<void(Object&, float)> call)
        : target_(&target), hasTarget_(true), call_(std::move(call)) {}

    Ref<Object> target_;
    bool hasTarget_ = false;
    std::function<void(Object&, float)> call_;
    std::function<void()> free_;
};

}  // namespace hc
