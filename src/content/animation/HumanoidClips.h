#pragma once
// The procedural motions of the content's low-poly characters, on the joints of HumanoidJoint
// (hips, spine, head, upper and lower arms and legs). Rest pose: standing upright, arms hanging,
// facing +z. Turning a limb about x by a negative angle swings it forward; the hips' offset lowers
// or shifts the whole body. Cycles take a phase from 0 to 1 and loop; one-off motions end in
// their final pose.
#include "platform/anim/PoseClip.h"

namespace hc {

class HumanoidClips {
  public:
    // Standing and moving.
    static PoseClip Idle();
    static PoseClip Walk();
    static PoseClip Run();
    static PoseClip Sprint();
    static PoseClip CrouchIdle();
    static PoseClip CrouchWalk();
    static PoseClip Airborne();
    // Fighting.
    static PoseClip Punch(bool leftHand);
    static PoseClip FrontKick();
    static PoseClip SideKick();
    static PoseClip FightStance();  // guard with alternating jabs
    // Guns.
    static PoseClip AimRifle();
    static PoseClip AimPistol();
    static PoseClip Reload();
    // Water and death.
    static PoseClip Swim();
    static PoseClip Death();
    // Pedestrians.
    static PoseClip FleeRun();
    static PoseClip Cower();
    static PoseClip Cheer();
    // Getting into and out of vehicles, one per step of the sequence.
    static PoseClip CarOpenDoor();
    static PoseClip CarClimbIn();
    static PoseClip CarCloseDoor();
    static PoseClip CarDrive();
    static PoseClip CarGetOut();
    static PoseClip BikeGetOn();
    static PoseClip BikeRide();
    static PoseClip BikeGetOff();
    // Nothing: a layer playing it leaves the layers below untouched.
    static PoseClip Nothing();
};

}  // namespace hc
