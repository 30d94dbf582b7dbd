/*
 * Builds three state machines from named states, clips and transitions, and hands each out as a
 * shared read-only object. Transitions test parameters by name, so the flag declared, the flag
 * tested and the flag written by the caller must agree in spelling. The player has a base layer
 * for the whole body and a second one for the upper body, so aiming can run over walking; the
 * pedestrian and the seated figure use the base layer alone. Many states are entered from any
 * state on a flag and left through BackWhenOff once that flag falls.
 */
#include "content/animation/CharacterControllers.h"

#include <initializer_list>
#include <string>

#include "content/animation/HumanoidClips.h"
#include "platform/anim/HumanoidJoint.h"

namespace hc {

namespace {
using Mode = AnimatorConditionMode;
using C = HumanoidClips;

// Only Forward, Crouch and OnGround are read by the trees and transitions below. OnGround starts
// out true, so that a player whose mover has not written it yet is not sent to Airborne.
void AddMoverParameters(AnimatorController& c) {
    c.AddFloat("Forward");
    c.AddFloat("Turn");
    c.AddFloat("Jump");
    c.AddFloat("JumpLeg");
    c.AddBool("Crouch");
    c.AddBool("OnGround", true);
}

// The tree follows Forward from 0 to 1: 0.25 lies halfway between idle and walk, 0.75 halfway
// between walk and run.
BlendTree1D Locomotion(PoseClip idle, PoseClip walk, PoseClip run) {
    BlendTree1D tree("Forward");
    tree.Add(0, std::move(idle), 2.4f).Add(0.5f, std::move(walk), 1.05f).Add(1, std::move(run), 0.7f);
    return tree;
}

// Leaves `state` for `to` once `flag` is false again.
void BackWhenOff(AnimatorController& c, const char* state, const char* flag, const char* to, int layer = 0) {
    // The flag is the sole condition, so it must stay up for as long as the state should show. The
    // layer defaults to the base; upper-body states must pass 1.
    c.AddTransition(state, to, layer).When(flag, Mode::IsFalse).Duration(0.2f);
}

std::shared_ptr<const AnimatorController> BuildPlayer() {
    auto c = std::make_shared<AnimatorController>("Player");
    for (const char* b : {"isPunch", "isPunch2", "isKick", "isKick2", "isShooting", "isPistol", "isRunFast",
                          "isReloading", "isDead", "isSwimming", "DriveCar", "DriveBike"}) {
        c->AddBool(b);
    }
    c->AddFloat("CarStatus");
    c->AddFloat("BikeStatus");
    AddMoverParameters(*c);

    // Base layer.
    c->AddBlendState("Grounded", Locomotion(C::Idle(), C::Walk(), C::Run()));
    c->AddState("Sprint", C::Sprint(), 0.55f);
    BlendTree1D crouch("Forward");
    crouch.Add(0, C::CrouchIdle(), 2).Add(1, C::CrouchWalk(), 1.1f);
    c->AddBlendState("Crouching", std::move(crouch));
    c->AddState("Airborne", C::Airborne(), 1);
    // The blows do not loop. Their first and last keys are the same pose, so a flag held too long
    // leaves the figure in the stance it started from.
    c->AddState("Punch", C::Punch(false), 0.7f).loop = false;
    c->AddState("Punch2", C::Punch(true), 0.7f).loop = false;
    c->AddState("Kick", C::FrontKick(), 0.8f).loop = false;
    c->AddState("Kick2", C::SideKick(), 0.9f).loop = false;
    c->AddState("Swim", C::Swim(), 1.4f);
    // No transition starts from "Dead": clearing isDead does not by itself bring the figure back
    // to "Grounded".
    c->AddState("Dead", C::Death(), 1.2f).loop = false;
    BlendTree1D car("CarStatus");
    // The steps sit on whole numbers, so CarStatus 2 shows climbing in alone, while 2.5 would mix
    // it with closing the door. Idle stands at both ends, before the door is opened and after
    // getting out.
    car.Add(0, C::Idle()).Add(1, C::CarOpenDoor()).Add(2, C::CarClimbIn()).Add(3, C::CarCloseDoor());
    car.Add(4, C::CarDrive()).Add(5, C::CarGetOut()).Add(6, C::Idle());
    c->AddBlendState("Drive Car", std::move(car), 1.0f).loop = false;
    BlendTree1D bike("BikeStatus");
    bike.Add(0, C::Idle()).Add(1, C::BikeGetOn()).Add(2, C::BikeRide()).Add(3, C::BikeGetOff());
    c->AddBlendState("Drive Bike", std::move(bike), 1.0f).loop = false;

    // Death first, then the water, then the blows; none of them while seated in a vehicle.
    c->AddAnyStateTransition("Dead").When("isDead", Mode::IsTrue).Duration(0.15f);
    c->AddAnyStateTransition("Swim")
        .When("isSwimming", Mode::IsTrue)
        .When("isDead", Mode::IsFalse)
        .Duration(0.3f);
    // Each pair yields both the way into a blow and the way back, so a new blow needs its flag,
    // its state and one entry here.
    for (auto [flag, state] : {std::pair{"isPunch", "Punch"}, std::pair{"isPunch2", "Punch2"},
                               std::pair{"isKick", "Kick"}, std::pair{"isKick2", "Kick2"}}) {
        c->AddAnyStateTransition(state)
            .When(flag, Mode::IsTrue)
            .When("isDead", Mode::IsFalse)
            .When("isSwimming", Mode::IsFalse)
            .When("DriveCar", Mode::IsFalse)
            .When("DriveBike", Mode::IsFalse)
            .Duration(0.08f);
        BackWhenOff(*c, state, flag, "Grounded");
    }
    BackWhenOff(*c, "Swim", "isSwimming", "Grounded");
    // "Crouching" has no such exit; a crouching figure that loses the ground reaches "Airborne" by
    // way of "Grounded" once Crouch is off.
    c->AddTransition("Grounded", "Airborne").When("OnGround", Mode::IsFalse).Duration(0.15f);
    c->AddTransition("Sprint", "Airborne").When("OnGround", Mode::IsFalse).Duration(0.15f);
    c->AddTransition("Airborne", "Grounded").When("OnGround", Mode::IsTrue).Duration(0.1f);
    c->AddTransition("Grounded", "Crouching").When("Crouch", Mode::IsTrue).Duration(0.2f);
    BackWhenOff(*c, "Crouching", "Crouch", "Grounded");
    // Sprinting starts above 0.4 but ends below 0.2, so a Forward value wavering around one
    // threshold does not flip the state back and forth. At 0.3 the figure stays in whichever of
    // the two it is in.
    c->AddTransition("Grounded", "Sprint")
        .When("isRunFast", Mode::IsTrue)
        .When("Forward", Mode::Greater, 0.4f);
    BackWhenOff(*c, "Sprint", "isRunFast", "Grounded");
    c->AddTransition("Sprint", "Grounded").When("Forward", Mode::Less, 0.2f).Duration(0.2f);
    // The flag has to be up while the state is played by name, or this transition takes the figure
    // straight back to "Grounded".
    BackWhenOff(*c, "Drive Car", "DriveCar", "Grounded");
    BackWhenOff(*c, "Drive Bike", "DriveBike", "Grounded");

    // Upper body: aiming and reloading over whatever the legs do.
    AnimatorLayer& upper = c->AddLayer("UpperBody");
    // Hips and legs are left out, so they keep following the base layer.
    upper.mask = {HumanoidJoint::kSpine,     HumanoidJoint::kHead,      HumanoidJoint::kUpperArmL,
                  HumanoidJoint::kLowerArmL, HumanoidJoint::kUpperArmR, HumanoidJoint::kLowerArmR};
    c->AddState("Empty", C::Nothing(), 1, 1);
    c->AddState("AimRifle", C::AimRifle(), 3, 1);
    c->AddState("AimPistol", C::AimPistol(), 3, 1);
    c->AddState("Reload", C::Reload(), 1.2f, 1);
    // One transition per blocker, because any single one is enough to clear the arms, whereas
    // conditions chained on one transition must all hold.
    for (const char* blocker : {"isDead", "DriveCar", "DriveBike", "isSwimming"}) {
        c->AddAnyStateTransition("Empty", 1).When(blocker, Mode::IsTrue).Duration(0.15f);
    }
    // The counterpart of the blockers above: all four must be off before the arms may leave
    // "Empty", otherwise the two sets would pull against each other. It returns the transition so
    // that the chain can go on.
    auto free = [](AnimatorTransition& t) -> AnimatorTransition& {
        return t.When("isDead", Mode::IsFalse)
            .When("DriveCar", Mode::IsFalse)
            .When("DriveBike", Mode::IsFalse)
            .When("isSwimming", Mode::IsFalse);
    };
    free(c->AddAnyStateTransition("Reload", 1).When("isReloading", Mode::IsTrue)).Duration(0.15f);
    // Each gun's aiming pose has its own flag: "isShooting" raises a long gun, "isPistol" the pistol.
    free(c->AddTransition("Empty", "AimRifle", 1).When("isShooting", Mode::IsTrue)).Duration(0.15f);
    free(c->AddTransition("Empty", "AimPistol", 1).When("isPistol", Mode::IsTrue)).Duration(0.15f);
    // With both flags up the long gun wins; going back to the pistol therefore also asks for
    // isShooting to be off.
    c->AddTransition("AimPistol", "AimRifle", 1).When("isShooting", Mode::IsTrue).Duration(0.2f);
    c->AddTransition("AimRifle", "AimPistol", 1)
        .When("isShooting", Mode::IsFalse)
        .When("isPistol", Mode::IsTrue)
        .Duration(0.2f);
    BackWhenOff(*c, "AimRifle", "isShooting", "Empty", 1);
    BackWhenOff(*c, "AimPistol", "isPistol", "Empty", 1);
    BackWhenOff(*c, "Reload", "isReloading", "Empty", 1);
    return c;
}

std::shared_ptr<const AnimatorController> BuildPedestrian() {
    auto c = std::make_shared<AnimatorController>("Pedestrian");
    for (const char* b : {"isRun", "isAttack", "RunOnfire", "walkInAttack", "isShooter", "StartFight",
                          "weaponOn", "onGameOver"}) {
        c->AddBool(b);
    }
    AddMoverParameters(*c);

    c->AddBlendState("Locomotion", Locomotion(C::Idle(), C::Walk(), C::Run()));
    // A frightened figure standing still cowers; from 0.5 upwards both points hold the same run.
    c->AddBlendState("Flee", Locomotion(C::Cower(), C::FleeRun(), C::FleeRun()));
    c->AddState("Fight", C::FightStance(), 1.2f);
    c->AddState("Shoot", C::AimRifle(), 3);
    c->AddState("Cheer", C::Cheer(), 0.8f);

    // The other any-state transitions require onGameOver to be off, so nothing interrupts the
    // cheering while it is set.
    c->AddAnyStateTransition("Cheer").When("onGameOver", Mode::IsTrue).Duration(0.3f);
    c->AddAnyStateTransition("Shoot")
        .When("weaponOn", Mode::IsTrue)
        .When("onGameOver", Mode::IsFalse)
        .Duration(0.2f);
    c->AddAnyStateTransition("Fight")
        .When("StartFight", Mode::IsTrue)
        .When("isAttack", Mode::IsTrue)
        .When("weaponOn", Mode::IsFalse)
        .When("onGameOver", Mode::IsFalse)
        .Duration(0.2f);
    // A fighter never draws, so it has no range test: it squares up once it has reached the player.
    c->AddAnyStateTransition("Fight")
        .When("isAttack", Mode::IsTrue)
        .When("isShooter", Mode::IsFalse)
        .When("isRun", Mode::IsFalse)
        .When("walkInAttack", Mode::IsFalse)
        .When("onGameOver", Mode::IsFalse)
        .Duration(0.2f);
    c->AddTransition("Locomotion", "Flee")
        .When("RunOnfire", Mode::IsTrue)
        .When("isAttack", Mode::IsFalse)
        .Duration(0.2f);
    // The fleeing run also serves an attacker without a gun who is still running and has not
    // started to fight.
    c->AddTransition("Locomotion", "Flee")
        .When("isRun", Mode::IsTrue)
        .When("isAttack", Mode::IsTrue)
        .When("isShooter", Mode::IsFalse)
        .When("StartFight", Mode::IsFalse)
        .Duration(0.2f);
    c->AddTransition("Flee", "Locomotion")
        .When("RunOnfire", Mode::IsFalse)
        .When("isRun", Mode::IsFalse)
        .Duration(0.3f);
    // Covers an attack that begins while RunOnfire is still set, which the transition above would
    // not let go.
    c->AddTransition("Flee", "Locomotion")
        .When("isAttack", Mode::IsTrue)
        .When("isRun", Mode::IsFalse)
        .Duration(0.3f);
    BackWhenOff(*c, "Shoot", "weaponOn", "Locomotion");
    // Limited to shooters, since a fighter may stand in "Fight" without StartFight ever being set.
    c->AddTransition("Fight", "Locomotion")
        .When("StartFight", Mode::IsFalse)
        .When("isShooter", Mode::IsTrue)
        .Duration(0.2f);
    c->AddTransition("Fight", "Locomotion").When("walkInAttack", Mode::IsTrue).Duration(0.2f);
    BackWhenOff(*c, "Fight", "isAttack", "Locomotion");
    return c;
}
std::shared_ptr<const AnimatorController> BuildSeated() {
    auto c = std::make_shared<AnimatorController>("Seated");
    c->AddBool("Bike");
    c->AddState("Drive", C::CarDrive(), 3);
    c->AddState("Ride", C::BikeRide(), 3);
    // No blending time, so car and bike poses are never mixed.
    c->AddTransition("Drive", "Ride").When("Bike", Mode::IsTrue).Duration(0);
    c->AddTransition("Ride", "Drive").When("Bike", Mode::IsFalse).Duration(0);
    return c;
}
}  // namespace

std::shared_ptr<const AnimatorController> CharacterControllers::Seated() {
    // Built on the first call; later calls return the same object.
    static const std::shared_ptr<const AnimatorController> controller = BuildSeated();
    return controller;
}

std::shared_ptr<const AnimatorController> CharacterControllers::Player() {
    static const std::shared_ptr<const AnimatorController> controller = BuildPlayer();
    return controller;
}

std::shared_ptr<const AnimatorController> CharacterControllers::Pedestrian() {
    static const std::shared_ptr<const AnimatorController> controller = BuildPedestrian();
    return controller;
}

}  // namespace hc
