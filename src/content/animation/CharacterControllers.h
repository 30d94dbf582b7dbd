#pragma once
// The characters' animator controllers, built in code once and shared by every character.
//
// Player, base layer: "Grounded" (idle, walk and run blended by "Forward"), "Sprint" ("isRunFast"),
// "Crouching", "Airborne", "Punch", "Punch2", "Kick", "Kick2", "Swim", "Dead", and the vehicle
// states "Drive Car" and "Drive Bike", which the vehicle entry plays by name and which show the
// step given by "CarStatus" / "BikeStatus" (one play per step; their normalised time keeps
// growing after it). Upper-body layer: the rifle and pistol aims ("isShooting", "isPistol") and
// the reload ("isReloading").
//
// Pedestrian: "Locomotion" (by "Forward"), "Flee" ("RunOnfire", "isRun"), "Fight" ("StartFight"
// while attacking), "Shoot" ("weaponOn"), "Cheer" ("onGameOver").
//
// Seated: the driver of a car or the rider of a bike.
//
// The player and the pedestrians carry the mover's parameters: "Forward", "Turn", "Jump", "JumpLeg",
// "Crouch", "OnGround".
#include <memory>

#include "platform/anim/AnimatorController.h"

namespace hc {

class CharacterControllers {
  public:
    static std::shared_ptr<const AnimatorController> Player();
    static std::shared_ptr<const AnimatorController> Pedestrian();
    // A driver or rider sitting in a vehicle: "Drive" (car) or, with "Bike" set, "Ride".
    static std::shared_ptr<const AnimatorController> Seated();
};

}  // namespace hc
