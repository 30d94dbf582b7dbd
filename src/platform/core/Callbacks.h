/*
 * Builds a bit mask for a component class from the types of its callbacks' member pointers. When T
 * merely inherits Update, &T::Update has the type void (Component::*)(), because the pointer type
 * names the class that declares the function; an override in T, or in a class between the two,
 * changes that type and sets the bit. No object is needed, and an override with an empty body
 * still counts.
 */
#pragma once
// Which frame and contact callbacks a component type overrides, found at compile time so the
// frame loop and contact delivery only visit components that do something in each pass.
#include <cstdint>
#include <type_traits>

namespace hc {

class Collider;
class Component;
struct Collision;

enum CallbackBit : std::uint32_t {
    kCbUpdate = 1u << 0,
    kCbLateUpdate = 1u << 1,
    kCbFixedUpdate = 1u << 2,
    kCbOnGUI = 1u << 3,
    kCbFocus = 1u << 4,
    kCbTriggerEnter = 1u << 5,
    kCbTriggerStay = 1u << 6,
    kCbTriggerExit = 1u << 7,
    kCbCollisionEnter = 1u << 8,
    kCbCollisionStay = 1u << 9,
    // Masking with this tells whether a class has at least one contact bit.
    kCbContacts = kCbTriggerEnter | kCbTriggerStay | kCbTriggerExit | kCbCollisionEnter | kCbCollisionStay,
};

// Base is the member pointer type an inherited callback would have, not a base class.
template <class T, class Base>
constexpr bool kOverrides = !std::is_same_v<T, Base>;

template <class T>
constexpr std::uint32_t CallbackMaskOf() {
    using Step = void (Component::*)();
    using Focus = void (Component::*)(bool);
    std::uint32_t mask = 0;
    // These five are named without a fallback, so an override that is not accessible here stops
    // the build.
    if constexpr (kOverrides<decltype(&T::Update), Step>) mask |= kCbUpdate;
    if constexpr (kOverrides<decltype(&T::LateUpdate), Step>) mask |= kCbLateUpdate;
    if constexpr (kOverrides<decltype(&T::FixedUpdate), Step>) mask |= kCbFixedUpdate;
    if constexpr (kOverrides<decltype(&T::OnGUI), Step>) mask |= kCbOnGUI;
    if constexpr (kOverrides<decltype(&T::OnApplicationFocus), Focus>) mask |= kCbFocus;
    // Contact callbacks may be declared protected or private; one not visible here counts as overridden.
    using Trigger = void (Component::*)(Collider&);
    using Contact = void (Component::*)(const Collision&);
    if constexpr (requires { &T::OnTriggerEnter; }) {
        if (kOverrides<decltype(&T::OnTriggerEnter), Trigger>) mask |= kCbTriggerEnter;
    } else {
        mask |= kCbTriggerEnter;
    }
    if constexpr (requires { &T::OnTriggerStay; }) {
        if (kOverrides<decltype(&T::OnTriggerStay), Trigger>) mask |= kCbTriggerStay;
    } else {
        mask |= kCbTriggerStay;
    }
    if constexpr (requires { &T::OnTriggerExit; }) {
        if (kOverrides<decltype(&T::OnTriggerExit), Trigger>) mask |= kCbTriggerExit;
    } else {
        mask |= kCbTriggerExit;
    }
    if constexpr (requires { &T::OnCollisionEnter; }) {
        if (kOverrides<decltype(&T::OnCollisionEnter), Contact>) mask |= kCbCollisionEnter;
    } else {
        mask |= kCbCollisionEnter;
    }
    if constexpr (requires { &T::OnCollisionStay; }) {
        if (kOverrides<decltype(&T::OnCollisionStay), Contact>) mask |= kCbCollisionStay;
    } else {
        mask |= kCbCollisionStay;
    }
    return mask;
}

}  // namespace hc
