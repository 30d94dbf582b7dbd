/*
 * Carries the player into and out of cars and bikes. Touching a handle trigger while entry is
 * requested makes OnTriggerStay store the vehicle's parts and raise gettingOnCar or gettingOnBike;
 * Update then runs GetinCar or GetinBike each frame until that flag drops. Both are state machines
 * timed by the animation clip, with 1 as its end. Meanwhile the player is a child of the seat with
 * the character's own components off, and StandUp undoes both. The vehicle's `driving` and
 * vehicleStatus fields and the GlobalConstant flags tell other code how far the sequence has come.
 */
#include "vehicles/DriveVehicle.h"

#include "core/AIContoller.h"
#include "core/GameControl.h"
#include "core/GlobalConstant.h"
#include "hud/SoundManger.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputService.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/packages/HeadLookController.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerCamera.h"
#include "player/ThirdPersonUserControl.h"
#include "traffic/AIVehicle.h"
#include "traffic/BikeControl.h"
#include "traffic/VehicleControl.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"
#include "vehicles/CharacterComponents.h"
#include "vehicles/DrivingControls.h"
#include "vehicles/VehicleCamera.h"

namespace hc {

namespace {
constexpr float kAlarmSeconds = 3;
constexpr float kInCarMusicDelay = 3;

// Local door rotation about the y axis: 0 is shut and 45 is open.
Quaternion DoorAt(float yaw) {
    return Rot::Euler(0, yaw, 0);
}
}  // namespace

// In simple mode the held button is the request; in touch mode GameControl::driving holds the
// wanted state. Other modes, or no GameControl, request nothing.
bool DriveVehicle::EntryRequested() {
    GameControl* control = GameControl::manager.Get();
    if (!control) return false;
    if (control->controlMode == ControlMode::simple) return DrivingControls::GetInHeld();
    return control->controlMode == ControlMode::touch && GameControl::driving;
}

// Mirrors EntryRequested: simple mode reads the same button, so one control both enters and
// leaves, while touch mode leaves once GameControl::driving is false.
bool DriveVehicle::ExitRequested() {
    GameControl* control = GameControl::manager.Get();
    if (!control) return false;
    if (control->controlMode == ControlMode::simple) return DrivingControls::GetInHeld();
    return control->controlMode == ControlMode::touch && !GameControl::driving;
}

void DriveVehicle::Awake() {
    m_Animator = gameObject().GetComponent<Animator>();
    if (InputService* input = InputService::Current()) DrivingControls::DefineGamepadButtons(*input);
    soundMangaer = Engine::Current().FindObjectOfType<SoundManger>();
    // These flags are global and outlast this component, so values left by an earlier player are
    // cleared here.
    GlobalConstant::isHumanFireOnCar = false;
    GlobalConstant::inCar = false;
    GlobalConstant::isOnVehicle = false;
}

void DriveVehicle::Update() {
    // StandUp sets awaitRelease_ when the button is still down; only letting go of it allows the
    // next entry.
    if (awaitRelease_ && !DrivingControls::GetInHeld()) awaitRelease_ = false;
    if (gettingOnCar) {
        GetinCar();
    } else if (gettingOnBike) {
        GetinBike();
    }
}

void DriveVehicle::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag("HandleTrigger")) return;
    ShowGetIn(true);
    // One entry at a time; a sequence already carries the player.
    if (gettingOnCar || gettingOnBike) return;
    if (!EntryRequested() || awaitRelease_) return;
    SetHeadLook(false);

    GameObject& root = other.transform().Root().gameObject();
    AIVehicle* vehicle = root.GetComponent<AIVehicle>();
    // A root without an AIVehicle takes the car branch here, with its delayed music.
    if (vehicle && vehicle->isBike) {
        GlobalConstant::inCar = false;
    } else {
        Invoke(&DriveVehicle::incarSoundPlay, kInCarMusicDelay);
        GlobalConstant::inCar = true;
    }
    GlobalConstant::isHumanFireOnCar = true;
    // The flag raised above holds for 3 s, then the delayed call clears it.
    Invoke(&DriveVehicle::ResetFireHumanVeriable, kAlarmSeconds);
    if (characterComponents && characterComponents->myThirdPersonUserControl) {
        characterComponents->myThirdPersonUserControl->GunHide();
    }

    if (auto* car = root.GetComponent<CarComponents>()) {
        carComponents = car;
        m_AIVehicle = vehicle;
        m_VehicleControl = root.GetComponent<VehicleControl>();
        // The parts are copied from the vehicle now, because the sequence goes on after the
        // trigger contact has ended.
        handleTrigger = car->handleTrigger;
        door = car->door;
        sitPoint = car->sitPoint;
        gettingOnCar = true;
        gettingOnBike = false;
        GlobalConstant::isOnBike = false;
        ShowGetIn(false);
    }
    // Tested after the car block, so a root with both components is entered as a bike.
    if (auto* bike = root.GetComponent<BikeComponents>()) {
        bikeComponents = bike;
        m_AIVehicle = vehicle;
        m_BikeControl = root.GetComponent<BikeControl>();
        handleTrigger = bike->handleTrigger;
        sitPoint = bike->sitPoint;
        GlobalConstant::isOnBike = true;
        gettingOnCar = false;
        gettingOnBike = true;
        ShowGetIn(false);
    }
}

void DriveVehicle::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("HandleTrigger")) return;
    Log::Info("Trigger not Call");
    ShowGetIn(false);
    if (characterComponents && characterComponents->myThirdPersonUserControl) {
        characterComponents->myThirdPersonUserControl->GunShow();
    }
}

// Switches the player's own movement, obstacle and collision together; a part that is not set is
// skipped. It is called with false on every frame of the walk to the handle, and with true from
// StandUp.
void DriveVehicle::ComponentsStatus(bool active) {
    CharacterComponents* parts = characterComponents.Get();
    if (!parts) return;
    if (parts->myThirdPersonUserControl) parts->myThirdPersonUserControl->SetEnabled(active);
    if (parts->myThirdPersonCharacter) parts->myThirdPersonCharacter->SetEnabled(active);
    if (parts->myNavMeshObstacle) parts->myNavMeshObstacle->SetEnabled(active);
    if (Rigidbody* body = parts->myRigidbody.Get()) {
        // Kinematic while seated, so gravity and collisions do not push the body off the place the
        // sequence gives it.
        body->isKinematic = !active;
        body->interpolation = active ? RigidbodyInterpolation::Interpolate : RigidbodyInterpolation::None;
    }
    if (parts->myCollider) parts->myCollider->SetEnabled(active);
}

void DriveVehicle::incarSoundPlay() {
    // Runs 3 s after the entry began, so play may have ended in between.
    if (!GlobalConstant::isGameOver && soundMangaer) soundMangaer->InCarSound();
}

void DriveVehicle::ResetFireHumanVeriable() {
    GlobalConstant::isHumanFireOnCar = false;
}

void DriveVehicle::GetinCar() {
    Transform* handle = handleTrigger.Get();
    Transform* seat = sitPoint.Get();
    if (!handle || !seat || !carComponents) {
        // The car is gone (exploded or removed) under the player.
        gettingOnCar = false;
        StandUp();
        return;
    }
    // Read once before the switch: a step that ends restarts the clip, and the next step first
    // sees the new time on the following frame.
    const float t = StateTime();
    switch (playerCarStatus) {
        case PlayerCarStatus::Idle:
            Log::Info("Idel");
            // As a child of the seat the player is carried along if the car is still moving.
            transform().SetParent(seat);
            ComponentsStatus(false);
            WalkTo(*handle);
            // Stays in Idle, walking a little each frame, until both place and rotation match the
            // handle; only then does the animation start.
            if (Vec::ApproxEqual(transform().Position(), handle->Position()) &&
                Rot::ApproxEqual(transform().Rotation(), handle->Rotation())) {
                if (m_Animator) {
                    m_Animator->SetFloat("CarStatus", 1);
                    m_Animator->SetBool("DriveCar", true);
                    m_Animator->Play("Drive Car", 0, 0);
                }
                PlayDoorSound(true);
                playerCarStatus = PlayerCarStatus::OpenDoor;
            }
            break;
        case PlayerCarStatus::OpenDoor:
            GlobalConstant::isOnVehicle = true;
            // The door waits for 60 percent of the clip, then 45 degrees at 300 per second take
            // 0.15 s.
            if (t > 0.6f) TurnDoor(door.Get(), 45, 300);
            if (t >= 1) {
                Step("CarStatus", 2);
                playerCarStatus = PlayerCarStatus::inCar;
            }
            break;
        case PlayerCarStatus::inCar:
            GlobalConstant::isOnVehicle = true;
            // CarComponents::Update reacts to this by throwing the computer driver out at the
            // handle.
            carComponents->driving = false;
            // For the first 30 percent the player only turns, relative to the seat; after that the
            // body moves to the seat.
            if (t <= 0.3f) {
                transform().SetLocalRotation(Rot::RotateTowards(
                    transform().LocalRotation(), Quaternion{1, 0, 0, 0}, 500 * Time::deltaTime()));
            } else {
                WalkTo(*seat);
            }
            if (t >= 1) {
                Step("CarStatus", 3);
                playerCarStatus = PlayerCarStatus::RollDoor;
            }
            break;
        case PlayerCarStatus::RollDoor:
            // Shutting starts halfway through the clip: 45 degrees at 250 per second take 0.18 s.
            if (t > 0.5f) TurnDoor(door.Get(), 0, 250);
            if (t >= 1) {
                Step("CarStatus", 4);
                PlayDoorSound(false);
                playerCarStatus = PlayerCarStatus::Sit;
            }
            break;
        case PlayerCarStatus::Sit:
            GlobalConstant::isOnVehicle = true;
            // Repeated every frame, so distance changes that CarComponents makes during a power
            // shift reach the camera.
            SeatCamera(carComponents->cameraViewSetting);
            SetVehicleStatus(VehicleStatus::Player);
            // No exit before the sitting clip has played through once.
            if (t >= 1 && ExitRequested()) {
                Step("CarStatus", 5);
                // Overrides the Player status set just above; the next frame is in OutCar, which
                // does not write it again.
                SetVehicleStatus(VehicleStatus::EmptyOn);
                PlayDoorSound(true);
                playerCarStatus = PlayerCarStatus::OutCar;
            }
            break;
        case PlayerCarStatus::OutCar:
            SetHeadLook(true);
            if (soundMangaer) soundMangaer->GamePlay();
            // The door opens between 10 and 30 percent of the clip, and the player moves out only
            // after that.
            if (t > 0.3f) {
                WalkTo(*handle);
            } else if (t > 0.1f) {
                TurnDoor(door.Get(), 45, 250);
            }
            if (t >= 1) {
                Step("CarStatus", 6);
                playerCarStatus = PlayerCarStatus::CloseDoor;
            }
            break;
        case PlayerCarStatus::CloseDoor:
            FootCamera();
            // The door swings shut between 20 and 50 percent; past that, the block below ends the
            // sequence without waiting for the end of the clip.
            if (t <= 0.5f && t > 0.2f) {
                if (auto* car = handle->Root().gameObject().GetComponent<CarComponents>())
                    TurnDoor(car->door.Get(), 0, 250);
                if (m_Animator) m_Animator->SetBool("DriveCar", false);
            }
            if (t > 0.5f) {
                gettingOnCar = false;
                StandUp();
                PlayDoorSound(false);
                // Back to Idle, so the next entry begins with the walk to the handle.
                playerCarStatus = PlayerCarStatus::Idle;
                GlobalConstant::isOnVehicle = false;
            }
            break;
    }
}

// Follows the same pattern as GetinCar without the door steps: walk to the handle, get on, sit,
// get off.
void DriveVehicle::GetinBike() {
    Transform* handle = handleTrigger.Get();
    Transform* seat = sitPoint.Get();
    if (!handle || !seat || !bikeComponents) {
        gettingOnBike = false;
        // OnTriggerStay raised this flag when entry began, so giving up has to lower it too.
        GlobalConstant::isOnBike = false;
        StandUp();
        return;
    }
    const float t = StateTime();
    switch (playerBikeStatus) {
        case PlayerBikeStatus::Idle:
            transform().SetParent(seat);
            ComponentsStatus(false);
            WalkTo(*handle);
            if (Vec::ApproxEqual(transform().Position(), handle->Position()) &&
                Rot::ApproxEqual(transform().Rotation(), handle->Rotation())) {
                if (m_Animator) {
                    m_Animator->SetFloat("BikeStatus", 1);
                    m_Animator->SetBool("DriveBike", true);
                    m_Animator->Play("Drive Bike", 0, 0);
                }
                playerBikeStatus = PlayerBikeStatus::GettingOn;
            }
            break;
        case PlayerBikeStatus::GettingOn:
            // BikeComponents::Update answers by dropping the bike's own rider, which frees the
            // seat before the player moves there at 40 percent.
            bikeComponents->driving = false;
            if (t > 0.4f) WalkTo(*seat);
            if (t >= 1) {
                Step("BikeStatus", 2);
                playerBikeStatus = PlayerBikeStatus::Sit;
            }
            break;
        case PlayerBikeStatus::Sit:
            GlobalConstant::isOnVehicle = true;
            SeatCamera(bikeComponents->cameraViewSetting);
            SetVehicleStatus(VehicleStatus::Player);
            if (t >= 1 && ExitRequested()) {
                Step("BikeStatus", 3);
                // Written after the Player status above, so EmptyOn is what remains once the
                // player leaves.
                SetVehicleStatus(VehicleStatus::EmptyOn);
                playerBikeStatus = PlayerBikeStatus::GettingOff;
            }
            break;
        case PlayerBikeStatus::GettingOff:
            GlobalConstant::isOnVehicle = false;
            SetHeadLook(true);
            FootCamera();
            // The player steps back to the handle between 40 and 80 percent of the clip; after 80
            // percent the sequence ends and control returns.
            if (t <= 0.8f && t > 0.4f) {
                WalkTo(*handle);
                if (m_Animator) m_Animator->SetBool("DriveBike", false);
            }
            if (t > 0.8f) {
                GlobalConstant::isOnBike = false;
                gettingOnBike = false;
                StandUp();
                playerBikeStatus = PlayerBikeStatus::Idle;
            }
            break;
    }
}

// The clip's progress, 0 at its start and 1 at its end. Without an Animator it is 1, so steps that
// wait for the end of a clip finish at once and the sequence cannot hang on them.
float DriveVehicle::StateTime() const {
    return m_Animator ? m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
}

// Sets the parameter that selects the step, then replays the current state from 0. Without the
// restart the next step would still read a time of 1 or more and end immediately.
void DriveVehicle::Step(const char* parameter, float value) {
    if (!m_Animator) return;
    m_Animator->SetFloat(parameter, value);
    m_Animator->Play(m_Animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0, 0);
}

// Moves one frame's share toward the point, so callers repeat it each frame. Both ends are world
// positions read anew, which lets it follow a moving vehicle, and it does not overshoot.
void DriveVehicle::WalkTo(const Transform& point) {
    const float dt = Time::deltaTime();
    transform().SetPositionAndRotation(
        Vec::MoveTowards(transform().Position(), point.Position(), dt * kWalkSpeed),
        Rot::RotateTowards(transform().Rotation(), point.Rotation(), dt * kWalkTurn));
}

// Turns from the door's current rotation, so a half-finished swing continues from where it is. A
// car without a door is allowed.
void DriveVehicle::TurnDoor(Transform* doorTransform, float yaw, float degreesPerSecond) {
    if (!doorTransform) return;
    doorTransform->SetLocalRotation(Rot::RotateTowards(doorTransform->LocalRotation(), DoorAt(yaw),
                                                       degreesPerSecond * Time::deltaTime()));
}

void DriveVehicle::SeatCamera(const CameraViewSetting& views) {
    // Comes before the early returns, so the driving controls appear even when there is no camera
    // to switch.
    DrivingControls::SetDriving(true);
    AIContoller* population = AIContoller::manager.Get();
    if (!population) return;
    if (population->playerCamera) population->playerCamera->SetEnabled(false);
    VehicleCamera* camera = population->vehicleCamera.Get();
    if (!camera) return;
    camera->cameraSwitchView = views.cameraViews;
    camera->distance = views.distance;
    camera->height = views.height;
    camera->Angle = views.Angle;
    // The handle belongs to the vehicle, so its root is the whole car or bike for the camera to
    // follow.
    if (Transform* handle = handleTrigger.Get()) camera->target = &handle->Root();
    camera->SetEnabled(true);
}

// Reverses SeatCamera: walking controls, player camera on, vehicle camera off. The framing values
// stay in the vehicle camera until the next SeatCamera overwrites them.
void DriveVehicle::FootCamera() {
    DrivingControls::SetDriving(false);
    AIContoller* population = AIContoller::manager.Get();
    if (!population) return;
    if (population->playerCamera) population->playerCamera->SetEnabled(true);
    if (population->vehicleCamera) population->vehicleCamera->SetEnabled(false);
}

void DriveVehicle::SetHeadLook(bool on) {
    if (auto* look = gameObject().GetComponent<HeadLookController>()) look->SetEnabled(on);
}

void DriveVehicle::SetVehicleStatus(VehicleStatus status) {
    if (m_AIVehicle) m_AIVehicle->vehicleStatus = status;
}

void DriveVehicle::StandUp() {
    // Detached first, so the angles set below are no longer tied to the vehicle's tilt.
    transform().SetParent(nullptr);
    ComponentsStatus(true);
    // Keeps only the heading: angles of (20, 135, 5) on a sloping car become (0, 135, 0).
    transform().SetEulerAngles({0, transform().EulerAngles().y, 0});
    // The button that asked to leave may still be down next to the handle, and would otherwise
    // start a new entry at once.
    if (DrivingControls::GetInHeld()) awaitRelease_ = true;
}

// Silent when the vehicle has no VehicleControl or the chosen sound is not set.
void DriveVehicle::PlayDoorSound(bool open) {
    VehicleControl* control = m_VehicleControl.Get();
    if (!control) return;
    AudioSource* sound = open ? control->carSounds.openDoor.Get() : control->carSounds.closeDoor.Get();
    if (sound) sound->Play();
}

void DriveVehicle::ShowGetIn(bool shown) {
    GameControl* control = GameControl::manager.Get();
    if (control && control->getInVehicle) control->getInVehicle->SetActive(shown);
}

}  // namespace hc
