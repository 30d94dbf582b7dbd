#pragma once
// Getting into and out of cars and bikes. Standing in a door handle's trigger ("HandleTrigger")
// the player asks to get in (F held in keyboard mode, or the get-in button: the driving-requested
// flag in touch mode); the player is then carried through the entry, step by step on the normalised
// time t of the animator's current base-layer state, which restarts at 0 with every step:
//
//   car:  Idle      walk to the handle (3 units/s, 250 deg/s), parented to the seat
//         OpenDoor  door to 45 deg once t > 0.6                               (t >= 1: next)
//         inCar     turn to the seat (t <= 0.3), then walk onto it; the driver is thrown out
//         RollDoor  door back to 0 once t > 0.5
//         Sit       vehicle camera on, status Player; leaves on an exit request once t >= 1
//         OutCar    door open again (0.1 < t <= 0.3), then walk to the handle
//         CloseDoor door closed (0.2 < t <= 0.5), on foot again once t > 0.5
//   bike: Idle, GettingOn (onto the seat once t > 0.4), Sit, GettingOff (to the handle)
//
// The player's parts (input, mover, obstacle, collider, body) are off while seated. Taking a vehicle
// alarms the crowd for 3 s; a car's in-car music starts 3 s after the request.
// After getting out with F held, F must be let go before the next entry.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"
#include "vehicles/CameraViewSetting.h"

namespace hc {

class AIVehicle;
class Animator;
class BikeComponents;
class BikeControl;
class CarComponents;
class CharacterComponents;
class SoundManger;
class VehicleControl;
enum class VehicleStatus;

enum class PlayerCarStatus {
    Idle = 0,
    OpenDoor = 1,
    inCar = 2,
    RollDoor = 3,
    Sit = 4,
    OutCar = 5,
    CloseDoor = 6
};
enum class PlayerBikeStatus { Idle = 0, GettingOn = 1, Sit = 2, GettingOff = 3 };

class DriveVehicle : public Component {
  public:
    static constexpr float kWalkSpeed = 3;
    static constexpr float kWalkTurn = 250;

    Ref<CharacterComponents> characterComponents;
    PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
    PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
    bool gettingOnCar = false;
    bool gettingOnBike = false;
    Ref<Animator> m_Animator;
    Ref<CarComponents> carComponents;
    Ref<BikeComponents> bikeComponents;
    Ref<AIVehicle> m_AIVehicle;
    Ref<VehicleControl> m_VehicleControl;
    Ref<BikeControl> m_BikeControl;
    Ref<Transform> handleTrigger;
    Ref<Transform> door;
    Ref<Transform> sitPoint;
    Ref<SoundManger> soundMangaer;

    void Awake() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void ComponentsStatus(bool active);
    void incarSoundPlay();
    void ResetFireHumanVeriable();
    void GetinCar();
    void GetinBike();

    // Entry and exit requests of the current control mode.
    static bool EntryRequested();
    static bool ExitRequested();

  private:
    float StateTime() const;
    // The next step: the status parameter, and the state's time back to 0.
    void Step(const char* parameter, float value);
    void WalkTo(const Transform& point);
    void TurnDoor(Transform* doorTransform, float yaw, float degreesPerSecond);
    void SeatCamera(const CameraViewSetting& views);
    void FootCamera();
    void SetHeadLook(bool on);
    void SetVehicleStatus(VehicleStatus status);
    void StandUp();
    void PlayDoorSound(bool open);
    void ShowGetIn(bool shown);

    bool awaitRelease_ = false;
};

}  // namespace hc
