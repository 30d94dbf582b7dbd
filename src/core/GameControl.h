#pragma once
// The driving-control facade: the control mode and the on-screen driving buttons' state.
#include "core/ControlMode.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class VehicleCamera;

class GameControl : public Component {
public:
    static inline Ref<GameControl> manager;
    static inline float accelFwd = 0;
    static inline float accelBack = 0;
    static inline float steerAmount = 0;
    static inline bool shift = false;
    static inline bool brake = false;
    static inline bool driving = false;
    static inline bool jump = false;
    static inline bool isShooting = false;

    ControlMode controlMode = ControlMode::simple;
    Ref<GameObject> getInVehicle;
    Ref<VehicleCamera> vehicleCamera;
    float drivingTimer = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void VehicleAccelForward(float amount);
    void VehicleAccelBack(float amount);
    void VehicleSteer(float amount);
    void VehicleHandBrake(bool HBrakeing);
    void VehicleShift(bool Shifting);
    void Jumping();
    void shootBtn();
    void shootStop();
    // Entry and exit requests lock each other out for 3 s.
    void GetInVehicle();
    void GetOutVehicle();
    // Cycles the vehicle camera's view index through 0 ... number of views.
    void CameraSwitch();
};

}  // namespace hc
