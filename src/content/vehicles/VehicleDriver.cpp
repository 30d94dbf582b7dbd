/*
 * Puts a computer-controlled character into a vehicle seat. The look number is first turned into
 * an outfit, which a bike then partly overrides, and the finished look goes to CharacterBody
 * before the animator and the voice are added to the same object.
 */
#include "content/vehicles/VehicleDriver.h"

#include "content/animation/CharacterControllers.h"
#include "content/characters/CharacterBody.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace hc {

namespace {
CharacterLook DriverLook(int look) {
    CharacterLook l;
    l.name = "Driver";
    // The double modulo keeps negative numbers in range: -1 % 3 is -1 in C++, and adding 3 gives
    // 2, the outfit with glasses.
    switch (((look % 3) + 3) % 3) {
        case 0:
            l.top = {0.2f, 0.45f, 0.7f, 1};
            l.headWear = HeadWear::ShortHair;
            break;
        case 1:
            l.top = {0.85f, 0.85f, 0.82f, 1};
            l.skin = {0.45f, 0.3f, 0.2f, 1};
            l.headWear = HeadWear::Cap;
            l.accent = {0.8f, 0.2f, 0.1f, 1};
            break;
        default:
            l.top = {0.25f, 0.25f, 0.28f, 1};
            l.hair = {0.6f, 0.6f, 0.58f, 1};
            l.glasses = true;
            break;
    }
    return l;
}
}  // namespace

GameObject& VehicleDriver::Build(Engine& engine, Transform& seat, int look, bool onBike) {
    CharacterLook l = DriverLook(look);
    // Must follow DriverLook, since it replaces the headwear and accent chosen there; top, skin,
    // hair and glasses still vary with the look.
    if (onBike) {
        l.name = "Rider";
        l.headWear = HeadWear::Beanie;  // stands in for a helmet
        l.accent = {0.1f, 0.1f, 0.1f, 1};
    }
    GameObject& driver = engine.CreateGameObject(l.name, &seat);
    // Drivers do not fight: no striking volumes.
    CharacterBody::Build(engine, driver, l, "");
    auto& animator = driver.AddComponent<Animator>();
    animator.controller = CharacterControllers::Seated();
    animator.SetBool("Bike", onBike);
    auto& voice = driver.AddComponent<AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = 1;
    voice.maxDistance = 50;
    return driver;
}

}  // namespace hc
