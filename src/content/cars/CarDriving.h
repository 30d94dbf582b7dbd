#pragma once
// Makes a built car drivable: its driving component on the root, wired to the car's named parts
// (wheel models, lamps, sounds, nitro jets, steering wheel) with the city's ground types. The
// wheels it adds at creation leave skid marks.
#include <string_view>

#include "platform/core/Template.h"
#include "platform/math/Types.h"

namespace hc {

class Engine;
class GameObject;
class Transform;

class CarDriving {
  public:
    static void Equip(GameObject& car, float wheelRadius);
    // "Driven car": a city car already driven by the player's controls, for scripted test drives
    // (null for any other name).
    static TemplateRef Scripted(std::string_view name);
    // A lamp: a dark housing with, inside it, the lens that glows while its light ("Lamp") is on.
    static GameObject& Lamp(Engine& engine, Transform& root, const char* name, Color housing, Color glow,
                            Vector3 at, Vector3 size);
};

}  // namespace hc
