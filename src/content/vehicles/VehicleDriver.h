#pragma once
// The computer-controlled driver or rider sitting in a vehicle of the traffic: a body with its
// ragdoll (kinematic, colliders off, thrown off when the player takes the vehicle), a seated pose
// and an audio source for its cry.
namespace hc {

class Engine;
class GameObject;
class Transform;

class VehicleDriver {
  public:
    // Seated at `seat` (the vehicle's sit point); `look` picks one of a few faces and outfits.
    static GameObject& Build(Engine& engine, Transform& seat, int look, bool onBike);
};

}  // namespace hc
