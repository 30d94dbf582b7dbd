#pragma once
// The player fixture with what getting in and driving need: the camera rig with both cameras, the
// population manager and the driving-control manager, a street, and the city's real car and bike
// templates.
#include "content/animation/CharacterControllers.h"
#include "content/driving/VehicleEntry.h"
#include "content/vehicles/VehicleTemplates.h"
#include "core/AIContoller.h"
#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "player/PlayerFixture.h"
#include "traffic/AIVehicle.h"
#include "vehicles/VehicleCamera.h"

namespace hc::testing {

class DrivingFixture : public PlayerFixture {
  protected:
    DrivingFixture() {
        dt = 0.02f;
        // The driving-control fields are class-wide and outlive a scene.
        GameControl::accelFwd = GameControl::accelBack = GameControl::steerAmount = 0;
        GameControl::shift = GameControl::brake = GameControl::driving = false;
        GameObject& street = AddFloor({0, -0.5f, 0}, {400, 1, 400});
        street.tag = "street";
    }

    // Main camera with the player camera and the (disabled) vehicle camera; the managers.
    void AddManagers(ControlMode mode) {
        GameObject& rig = AddCamera({0, 3, -8});
        playerCamera = &rig.AddComponent<PlayerCamera>();
        vehicleCamera = &rig.AddComponent<VehicleCamera>();
        vehicleCamera->SetEnabled(false);
        GameObject& ai = engine.CreateGameObject("AIControl");
        auto& population = ai.AddComponent<AIContoller>();
        population.playerCamera = playerCamera;
        population.vehicleCamera = vehicleCamera;
        population.showStatus = false;
        control = &ai.AddComponent<GameControl>();
        control->controlMode = mode;
        VehicleEntry::SetUpScene(engine, *vehicleCamera, *control, nullptr,
                                 engine.CreateGameObject("Canvas"));
    }

    // The playable player, with the real animator controller (it has the vehicle states).
    GameObject& AddDriver(Vector3 position) {
        GameObject& body = AddBody(position);
        body.GetComponent<Animator>()->controller = CharacterControllers::Player();
        EquipPlayer(engine, body);
        playerCamera->target = &body.transform();
        return body;
    }

    GameObject& AddCar(bool withDriver, Vector3 at = {0, 0.05f, 0}) {
        return engine.Instantiate(*VehicleTemplates::Car(0, withDriver), at, kIdentity);
    }
    GameObject& AddBike(bool withRider, Vector3 at = {0, 0.05f, 0}) {
        return engine.Instantiate(*VehicleTemplates::Bike(0, withRider), at, kIdentity);
    }

    static AIVehicle& VehicleOf(GameObject& v) { return *v.GetComponent<AIVehicle>(); }

    // Frames until `done` holds, at most `seconds` of game time; false when it never did.
    template <class Pred>
    bool RunUntil(Pred done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            if (done()) return true;
            engine.RunFrame(dt);
        }
        return done();
    }

    PlayerCamera* playerCamera = nullptr;
    VehicleCamera* vehicleCamera = nullptr;
    GameControl* control = nullptr;
};

}  // namespace hc::testing
