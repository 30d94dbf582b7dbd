#pragma once
// Which frame callbacks a component type overrides, found at compile time so the
// frame loop only visits components that do something in each pass.
#include <cstdint>
#include <type_traits>

namespace hc {

class Component;

enum CallbackBit : std::uint32_t {
    kCbUpdate = 1u << 0,
    kCbLateUpdate = 1u << 1,
    kCbFixedUpdate = 1u << 2,
    kCbOnGUI = 1u << 3,
    kCbFocus = 1u << 4,
};

template <class T, class Base>
constexpr bool kOverrides = !std::is_same_v<T, Base>;

template <class T>
constexpr std::uint32_t CallbackMaskOf() {
    using Step = void (Component::*)();
    using Focus = void (Component::*)(bool);
    std::uint32_t mask = 0;
    if constexpr (kOverrides<decltype(&T::Update), Step>) mask |= kCbUpdate;
    if constexpr (kOverrides<decltype(&T::LateUpdate), Step>) mask |= kCbLateUpdate;
    if constexpr (kOverrides<decltype(&T::FixedUpdate), Step>) mask |= kCbFixedUpdate;
    if constexpr (kOverrides<decltype(&T::OnGUI), Step>) mask |= kCbOnGUI;
    if constexpr (kOverrides<decltype(&T::OnApplicationFocus), Focus>) mask |= kCbFocus;
    return mask;
}

}  // namespace hc
