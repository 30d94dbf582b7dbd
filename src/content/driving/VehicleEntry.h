#pragma once
// What lets the player get into the city's vehicles and drive them: the entry components on the
// car and bike templates, the player's part of it, the chase camera's tuning and the rule that a
// shot at a bike's rider kills the rider.
namespace hc {

class Engine;
class GameObject;
class GameControl;
class TouchControls;
class VehicleCamera;

class VehicleEntry {
  public:
    // CarComponents on a car built by CarBuilder, from its named parts; returns the car.
    static GameObject& AddCarEntry(GameObject& car);
    // The bike's vehicle, driving and entry components and its rider's death mark (BikeBuilder).
    static void AddBikeEntry(GameObject& bike, bool withRider);
    // DriveVehicle and the parts it switches off, on a player root made by EquipPlayer.
    static void AddPlayerEntry(GameObject& playerRoot);
    // Damping and line of sight of the scene's chase camera; the rider-shot rule; the HUD's get-in
    // prompt as the get-in button and, on the touch controls, the driving zones.
    static void SetUpScene(Engine& engine, VehicleCamera& camera, GameControl& control, TouchControls* touch,
                           GameObject& hud);
};

}  // namespace hc
