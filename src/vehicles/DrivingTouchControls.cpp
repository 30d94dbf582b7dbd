/*
 * Turns the state of the on-screen driving zones into calls on the GameControl handlers, once a
 * frame and only in touch mode. AddZones creates the zones hidden and disabled, and Update then
 * reveals them as the player reaches a door handle or sits down. The shared flag
 * GlobalConstant::isOnVehicle says whether the player is seated; seated_ holds the value last
 * acted on, so the swap of on-foot and driving zones runs once per change.
 */
#include "vehicles/DrivingTouchControls.h"

#include "core/GameControl.h"
#include "core/GlobalConstant.h"
#include "platform/input/TouchControls.h"

namespace hc {

namespace {
// The zones that appear and vanish with the seat. The get-in button is not among them because it
// follows the door handle, and Update sets it separately.
constexpr const char* kDrivingZones[] = {DrivingTouchControls::kGetOut,    DrivingTouchControls::kAccel,
                                         DrivingTouchControls::kReverse,   DrivingTouchControls::kWheel,
                                         DrivingTouchControls::kHandBrake, DrivingTouchControls::kBoost,
                                         DrivingTouchControls::kView};
}  // namespace

void DrivingTouchControls::AddZones(TouchControls& touch) {
    touch.AddButton(kGetIn, {1120, 470, 130, 100});
    touch.AddButton(kGetOut, {1140, 610, 120, 80});
    touch.AddButton(kAccel, {1130, 40, 120, 200});
    touch.AddButton(kReverse, {980, 40, 120, 140});
    touch.AddJoystick(kWheel, {30, 30, 420, 300}, "", "").radius = 90;
    touch.AddButton(kHandBrake, {980, 210, 120, 90});
    touch.AddButton(kBoost, {1130, 270, 120, 90});
    touch.AddButton(kView, {1010, 610, 110, 80});
    for (const char* zone : {kGetIn, kGetOut, kAccel, kReverse, kWheel, kHandBrake, kBoost, kView}) {
        touch.SetZoneHidden(zone, true);
        touch.SetZoneEnabled(zone, false);
    }
}

void DrivingTouchControls::Show(const char* zone, bool shown) {
    if (!touch) return;
    touch->SetZoneHidden(zone, !shown);
    touch->SetZoneEnabled(zone, shown);
}

void DrivingTouchControls::Update() {
    GameControl* manager = control.Get();
    if (!manager || !touch || manager->controlMode != ControlMode::touch) return;
    Show(kGetIn,
         !GlobalConstant::isOnVehicle && manager->getInVehicle && manager->getInVehicle->ActiveSelf());
    // The swap comes before the pedals are read. On the frame the player gets out, Seat clears the
    // inputs and the return below keeps the handlers from writing them again.
    if (GlobalConstant::isOnVehicle != seated_) Seat(GlobalConstant::isOnVehicle);

    if (TouchControls::GetButtonDown(kGetIn)) manager->GetInVehicle();
    if (!seated_) return;
    if (TouchControls::GetButtonDown(kGetOut)) manager->GetOutVehicle();
    if (TouchControls::GetButtonDown(kView)) manager->CameraSwitch();
    // Both pedals are reported every frame, released ones as 0, so letting go needs no event of
    // its own. Forward is 0 or 1 and reverse 0 or -1; with both held, each handler gets its own
    // value.
    manager->VehicleAccelForward(TouchControls::GetButton(kAccel) ? 1.0f : 0.0f);
    manager->VehicleAccelBack(TouchControls::GetButton(kReverse) ? -1.0f : 0.0f);
    manager->VehicleSteer(TouchControls::GetAxis(kWheel, "x"));
    manager->VehicleHandBrake(TouchControls::GetButton(kHandBrake));
    manager->VehicleShift(TouchControls::GetButton(kBoost));
}

void DrivingTouchControls::Seat(bool seated) {
    seated_ = seated;
    TouchControls& zones = *touch;
    if (seated) {
        footZones_.clear();
        for (int i = 0; i < zones.ZoneCount(); ++i) {
            const TouchZone& zone = *zones.Zone(i);
            // Driving zones must stay out of the saved list, or getting out would restore flags
            // that Show controls.
            if (IsDrivingZone(zone.name)) continue;
            // Saved before the two calls below change the flags; afterwards every zone would be
            // recorded as hidden and disabled. A zone that was already hidden on foot therefore
            // comes back hidden.
            footZones_.push_back({zone.name, zone.hidden, zone.enabled});
            zones.SetZoneHidden(i, true);
            zones.SetZoneEnabled(i, false);
        }
    } else {
        for (const FootZone& zone : footZones_) {
            zones.SetZoneHidden(zone.name, zone.hidden);
            zones.SetZoneEnabled(zone.name, zone.enabled);
        }
        // Pedals let go with the seat.
        GameControl::accelFwd = GameControl::accelBack = GameControl::steerAmount = 0;
        GameControl::brake = GameControl::shift = false;
    }
    for (const char* zone : kDrivingZones) Show(zone, seated);
}

bool DrivingTouchControls::IsDrivingZone(std::string_view name) {
    // A string_view compares the text, not the pointer, so names held by the zones match these
    // constants.
    if (name == kGetIn) return true;
    for (const char* zone : kDrivingZones) {
        if (name == zone) return true;
    }
    return false;
}

}  // namespace hc
