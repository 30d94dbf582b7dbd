#include "traffic/VehicleControl.h"

#include "platform/core/Time.h"

namespace hc {

void VehicleControl::Awake() {}

void VehicleControl::Update() {}

void VehicleControl::FixedUpdate() {}

void VehicleControl::OnCollisionEnter(const Collision& /*collision*/) {}

void VehicleControl::OnCollisionStay(const Collision& /*collision*/) {}

void VehicleControl::ShiftUp() {
    const float now = Time::timeSinceLevelLoad();
    if (now < shiftDelay || currentGear >= static_cast<int>(carSetting.gears.size()) - 1) return;
    if (!carSetting.automaticGear && currentGear == 0) {
        // Reverse -> neutral -> first.
        if (!NeutralGear) {
            NeutralGear = true;
        } else {
            NeutralGear = false;
            currentGear = 1;
        }
    } else {
        ++currentGear;
    }
    shiftDelay = now + 1.0f;
}

void VehicleControl::ShiftDown() {
    const float now = Time::timeSinceLevelLoad();
    if (now < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
    if (!carSetting.automaticGear) {
        if (currentGear == 0) {
            NeutralGear = false;
        } else if (currentGear == 1) {
            if (!NeutralGear) {
                currentGear = 0;
                NeutralGear = true;
            }
        } else {
            --currentGear;
        }
    } else {
        --currentGear;
    }
    shiftDelay = now + 0.1f;
}

VehicleControl::WheelComponent VehicleControl::SetWheelComponent(const Ref<Transform>& wheel, float maxSteer,
                                                                 bool drive) {
    WheelComponent result;
    result.wheel = wheel;
    result.maxSteer = maxSteer;
    result.drive = drive;
    return result;
}

}  // namespace hc
