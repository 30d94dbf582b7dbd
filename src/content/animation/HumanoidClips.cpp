/*
 * Makes each motion as a function from a phase to a pose, with no animation files involved.
 * Looping motions go through Cycle, which turns the phase into a sine and cosine and lets a short
 * writer set the limbs; one-off motions are a few fixed poses at rising times, joined by Keys.
 * Both write through Figure, a chain of calls that set joints in degrees, where a later call for a
 * limb replaces an earlier one. The clips keep no state between samples, so a pose depends only on
 * the phase. Vehicle steps share their start and end poses, so that they join up.
 */
#include "content/animation/HumanoidClips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/anim/HumanoidJoint.h"
#include "platform/math/Mathf.h"

namespace hc {

namespace {
namespace J = HumanoidJoint;
// One full turn in radians, for the sine and cosine; joint angles are in degrees.
constexpr float kTau = 2 * Mathf::kPi;

// Writes a pose limb by limb (Euler angles in degrees).
class Figure {
  public:
    // Hips are the one joint given an offset as well as a rotation, since moving them moves the
    // whole figure.
    Figure& Hips(Vector3 euler, Vector3 offset = {0, 0, 0}) {
        pose_.SetEuler(J::kHips, euler, offset);
        return *this;
    }
    Figure& Spine(Vector3 euler) {
        pose_.SetEuler(J::kSpine, euler);
        return *this;
    }
    Figure& Head(Vector3 euler) {
        pose_.SetEuler(J::kHead, euler);
        return *this;
    }
    Figure& ArmL(Vector3 upper, Vector3 lower) {
        pose_.SetEuler(J::kUpperArmL, upper);
        pose_.SetEuler(J::kLowerArmL, lower);
        return *this;
    }
    Figure& ArmR(Vector3 upper, Vector3 lower) {
        pose_.SetEuler(J::kUpperArmR, upper);
        pose_.SetEuler(J::kLowerArmR, lower);
        return *this;
    }
    Figure& LegL(Vector3 upper, Vector3 lower) {
        pose_.SetEuler(J::kUpperLegL, upper);
        pose_.SetEuler(J::kLowerLegL, lower);
        return *this;
    }
    Figure& LegR(Vector3 upper, Vector3 lower) {
        pose_.SetEuler(J::kUpperLegR, upper);
        pose_.SetEuler(J::kLowerLegR, lower);
        return *this;
    }
    // Elsewhere left limbs mostly take a negative z and right ones a positive z, which spreads
    // them; here the signs are swapped to bring the fists in front of the body.
    Figure& Guard() { return ArmL({-45, 0, 10}, {-115, 0, 0}).ArmR({-45, 0, -10}, {-115, 0, 0}); }
    // Thigh and knee cancel out: -85 swings the thigh forward and +85 bends the shin back to
    // vertical. The hips drop to match.
    Figure& Seated() {
        return Hips({0, 0, 0}, {0, -0.45f, 0}).LegL({-85, 0, -4}, {85, 0, 0}).LegR({-85, 0, 4}, {85, 0, 0});
    }
    Figure& Straddle() {
        return Hips({0, 0, 0}, {0, -0.32f, 0}).LegL({-55, 0, -18}, {70, 0, 0}).LegR({-55, 0, 18}, {70, 0, 0});
    }
    // Moves the pose out, so the figure is spent afterwards. Returning by value is what lets a
    // whole chain start from a temporary Figure.
    Pose Done() { return std::move(pose_); }
    // Direct access for replacing the whole pose at once, as Cycle and BikeRide do.
    Pose& Get() { return pose_; }

  private:
    Pose pose_;
};

using CycleWriter = std::function<void(float phase, float s, float c, Figure& f)>;

// A looping motion written from its phase, with s = sin and c = cos of the phase angle.
PoseClip Cycle(CycleWriter write) {
    // Phases 0 and 1 give the same sine and cosine, so a writer using only s and c loops without a
    // jump. One that uses the phase itself must see to its own seam.
    return PoseClip([write = std::move(write)](float phase, Pose& out) {
        // The figure borrows the cleared pose's storage, so a frame's sample does not allocate.
        Figure f;
        f.Get() = std::move(out);
        const float a = kTau * phase;
        write(phase, std::sin(a), std::cos(a), f);
        // The pose was moved into the figure above and has to be handed back, or the caller would
        // be left without the sample.
        out = f.Done();
    });
}

// The times are passed on as given, without sorting. The lists below all rise from 0 to 1.
PoseClip Keys(std::vector<std::pair<float, Pose>> keys) {
    std::vector<PoseKey> k;
    for (auto& [time, pose] : keys) k.push_back({time, std::move(pose)});
    return PoseClip::FromKeys(std::move(k));
}

Pose Standing() {
    return Figure().Hips({0, 0, 0}).Done();
}

// Uses the same hips, legs, spine and arms as CarDrive, so climbing in runs into driving without a
// shift.
Pose SeatedDriving() {
    return Figure()
        .Seated()
        .Spine({-5, 0, 0})
        .ArmL({-50, 0, 12}, {-40, 0, 0})
        .ArmR({-50, 0, -12}, {-40, 0, 0})
        .Done();
}

// The head tips back 20 against a spine leaning 25 forward, so the rider looks ahead.
Pose Riding() {
    return Figure()
        .Straddle()
        .Spine({25, 0, 0})
        .Head({-20, 0, 0})
        .ArmL({-65, 0, -8}, {-20, 0, 0})
        .ArmR({-65, 0, 8}, {-20, 0, 0})
        .Done();
}

// Legs and arms of a stride of the given size (degrees), knees lifting through the swing.
void Stride(Figure& f, float s, float c, float legSwing, float knee, float armSwing, float elbow) {
    // The left thigh moves forward while c is positive, and that is when its knee bends; the right
    // leg does so in the other half. For Walk at phase 0, both thighs are at 0, the left knee is
    // at 8 + 35 = 43 and the right at 8. At phase 0.25 the left thigh is at -28, the right at 28,
    // and both knees are back at 8.
    const float kneeL = 8 + knee * std::max(0.0f, c);
    const float kneeR = 8 + knee * std::max(0.0f, -c);
    f.LegL({-legSwing * s, 0, 0}, {kneeL, 0, 0}).LegR({legSwing * s, 0, 0}, {kneeR, 0, 0});
    // The arms take the opposite sign to the leg on their side, so the left arm goes back as the
    // left leg comes forward.
    f.ArmL({armSwing * s, 0, -6}, {-elbow, 0, 0}).ArmR({-armSwing * s, 0, 6}, {-elbow, 0, 0});
}
}  // namespace

PoseClip HumanoidClips::Nothing() {
    // Writes no joint at all, not even a rest pose.
    return PoseClip([](float, Pose&) {});
}

PoseClip HumanoidClips::Idle() {
    return Cycle([](float, float s, float, Figure& f) {
        // The head gives back 1.5 of the spine's 2 degrees, so the face stays nearly still while
        // the chest moves.
        f.Hips({0, 0, 0}, {0, 0.005f * s, 0}).Spine({2 * s, 0, 0}).Head({-1.5f * s, 0, 0});
        f.ArmL({0, 0, -5 - s}, {-8, 0, 0}).ArmR({0, 0, 5 + s}, {-8, 0, 0});
    });
}

PoseClip HumanoidClips::Walk() {
    return Cycle([](float, float s, float c, Figure& f) {
        // The absolute value makes the hips bob twice per cycle, once per step: 0.01 up as the
        // legs pass each other, 0.02 down at full stride. The spine turns against the hips, which
        // keeps the shoulders facing roughly forward.
        f.Hips({0, 4 * s, 0}, {0, 0.03f * std::abs(c) - 0.02f, 0}).Spine({3, -6 * s, 0});
        Stride(f, s, c, 28, 35, 22, 15);
    });
}

PoseClip HumanoidClips::Run() {
    return Cycle([](float, float s, float c, Figure& f) {
        f.Hips({0, 6 * s, 0}, {0, 0.06f * std::abs(c) - 0.05f, 0}).Spine({12, -10 * s, 0}).Head({-8, 0, 0});
        Stride(f, s, c, 48, 80, 45, 75);
    });
}

PoseClip HumanoidClips::Sprint() {
    return Cycle([](float, float s, float c, Figure& f) {
        f.Hips({0, 7 * s, 0}, {0, 0.08f * std::abs(c) - 0.07f, 0}).Spine({20, -12 * s, 0}).Head({-15, 0, 0});
        Stride(f, s, c, 60, 100, 60, 90);
    });
}

PoseClip HumanoidClips::CrouchIdle() {
    return Cycle([](float, float s, float, Figure& f) {
        // The hips offset belongs to the leg angles below it; changing one alone lifts the feet or
        // sinks them.
        f.Hips({0, 0, 0}, {0, -0.38f, 0}).Spine({25 + s, 0, 0}).Head({-20, 0, 0});
        f.LegL({-70, 0, -8}, {110, 0, 0}).LegR({-70, 0, 8}, {110, 0, 0});
        f.ArmL({-20, 0, -5}, {-40, 0, 0}).ArmR({-20, 0, 5}, {-40, 0, 0});
    });
}

PoseClip HumanoidClips::CrouchWalk() {
    return Cycle([](float, float s, float c, Figure& f) {
        f.Hips({0, 3 * s, 0}, {0, -0.36f, 0}).Spine({28, 0, 0}).Head({-22, 0, 0});
        // The thighs swing 20 to either side of the crouched -70, so the left one runs from -50 to
        // -90, and the hips stay at one height.
        f.LegL({-70 - 20 * s, 0, -8}, {105 + 15 * std::max(0.0f, c), 0, 0});
        f.LegR({-70 + 20 * s, 0, 8}, {105 + 15 * std::max(0.0f, -c), 0, 0});
        f.ArmL({-20 + 15 * s, 0, -5}, {-45, 0, 0}).ArmR({-20 - 15 * s, 0, 5}, {-45, 0, 0});
    });
}

PoseClip HumanoidClips::Airborne() {
    // A single pose for any phase, with one leg tucked and the other trailing.
    return PoseClip::Constant(Figure()
                                  .Hips({0, 0, 0})
                                  .Spine({8, 0, 0})
                                  .LegL({-40, 0, -5}, {70, 0, 0})
                                  .LegR({10, 0, 5}, {40, 0, 0})
                                  .ArmL({-30, 0, -35}, {-30, 0, 0})
                                  .ArmR({20, 0, 35}, {-30, 0, 0})
                                  .Done());
}

PoseClip HumanoidClips::Punch(bool leftHand) {
    // The twist is mirrored with the hand, so one set of keys serves both. Guard comes first and
    // the striking arm then replaces its half of it.
    auto strike = [leftHand](float upperX, float lowerX, float twist) {
        Figure f;
        f.Hips({0, 0, 0}).Spine({5, leftHand ? twist : -twist, 0}).Guard();
        if (leftHand) {
            f.ArmL({upperX, 0, 12}, {lowerX, 0, 0});
        } else {
            f.ArmR({upperX, 0, -12}, {lowerX, 0, 0});
        }
        f.LegL({-15, 0, -4}, {12, 0, 0}).LegR({12, 0, 4}, {8, 0, 0});
        return f.Done();
    };
    // The arm draws back until 0.3, then the elbow opens from -125 to -5 by 0.45 while the spine
    // swings from 15 to -25; this short gap is what makes it a blow. The last key repeats the
    // first.
    return Keys({{0.0f, strike(-45, -115, 0)},
                 {0.3f, strike(-30, -125, 15)},
                 {0.45f, strike(-92, -5, -25)},
                 {0.6f, strike(-88, -10, -20)},
                 {1.0f, strike(-45, -115, 0)}});
}

PoseClip HumanoidClips::FrontKick() {
    auto kick = [](float upperX, float lowerX, float lean) {
        return Figure()
            .Hips({0, 0, 0})
            .Spine({lean, 0, 0})
            .Guard()
            .LegL({-8, 0, -4}, {12, 0, 0})
            .LegR({upperX, 0, 4}, {lowerX, 0, 0})
            .Done();
    };
    // The knee is drawn up at 0.3, straightened at 0.5 and drawn up again at 0.7, so the foot goes
    // out and returns by the same path, with the spine leaning back as a counterweight.
    return Keys({{0.0f, kick(0, 5, 0)},
                 {0.3f, kick(-65, 95, -5)},
                 {0.5f, kick(-95, 2, -18)},
                 {0.7f, kick(-65, 95, -8)},
                 {1.0f, kick(0, 5, 0)}});
}

PoseClip HumanoidClips::SideKick() {
    auto kick = [](float upperZ, float lowerX, float lean, float turn) {
        return Figure()
            .Hips({0, turn, 0})
            .Spine({0, 0, lean})
            .Guard()
            .LegL({-5, 0, -6}, {10, 0, 0})
            .LegR({-25, 0, upperZ}, {lowerX, 0, 0})
            .Done();
    };
    // Hips turn and spine leans away as the leg rises sideways to 80, all three peaking together
    // at 0.5.
    return Keys({{0.0f, kick(4, 5, 0, 0)},
                 {0.3f, kick(40, 100, -10, -30)},
                 {0.5f, kick(80, 5, -28, -60)},
                 {0.7f, kick(40, 100, -12, -30)},
                 {1.0f, kick(4, 5, 0, 0)}});
}

PoseClip HumanoidClips::FightStance() {
    return Cycle([](float phase, float s, float, Figure& f) {
        f.Hips({0, -15, 0}, {0, -0.05f + 0.02f * std::abs(s), 0}).Spine({8, 10, 0}).Guard();
        f.LegL({-20, 0, -6}, {20, 0, 0}).LegR({15, 0, 8}, {18, 0, 0});
        // A jab with each hand per cycle.
        const float jabR =
            std::max(0.0f, std::sin(kTau * std::clamp((phase - 0.15f) / 0.25f, 0.0f, 1.0f) * 0.5f));
        // The clamp turns the window from 0.6 to 0.85 into half a sine wave: 0 at 0.6, 1 at 0.725,
        // 0 again at 0.85, and flat outside it. The right hand's window ends at 0.4, so the jabs
        // do not overlap. The maximum removes a tiny negative rounding result at the end.
        const float jabL =
            std::max(0.0f, std::sin(kTau * std::clamp((phase - 0.6f) / 0.25f, 0.0f, 1.0f) * 0.5f));
        // Replaces the arms set by Guard: with no jab the angles equal the guard's, and at full
        // reach they are -90 and -5, an almost straight arm.
        f.ArmR({-45 - 45 * jabR, 0, -10}, {-115 + 110 * jabR, 0, 0});
        f.ArmL({-45 - 45 * jabL, 0, 10}, {-115 + 110 * jabL, 0, 0});
    });
}

PoseClip HumanoidClips::AimRifle() {
    return Cycle([](float, float s, float, Figure& f) {
        // Hips and legs are not written, so the clip has no say in how the figure stands. The head
        // turns back by 10 against the spine's 12 to look along the aim.
        f.Spine({3 + 0.5f * s, 12, 0}).Head({0, -10, 0});
        f.ArmR({-75, -15, -10}, {-35, 0, 0}).ArmL({-85, 20, 28}, {-25, 0, 0});
    });
}

PoseClip HumanoidClips::AimPistol() {
    return Cycle([](float, float s, float, Figure& f) {
        f.Spine({2 + 0.5f * s, 0, 0});
        f.ArmR({-88, 0, -12}, {-2, 0, 0}).ArmL({-84, 0, 22}, {-8, 0, 0});
    });
}

PoseClip HumanoidClips::Reload() {
    return Cycle([](float phase, float, float, Figure& f) {
        // Half a sine wave over the cycle: the hand is at rest at phases 0 and 1 and furthest out
        // at 0.5, so the loop still closes.
        const float reach = std::sin(Mathf::kPi * phase);
        f.Spine({10, 8, 0}).Head({15, 0, 0});
        f.ArmR({-45, 0, -12}, {-65, 0, 0}).ArmL({-30 - 25 * reach, 0, 25 * reach}, {-90 + 20 * reach, 0, 0});
    });
}

PoseClip HumanoidClips::Swim() {
    return Cycle([](float phase, float, float, Figure& f) {
        // Tips the body forward to lie face down and raises the head out of that line.
        f.Hips({80, 0, 0}, {0, -0.55f, 0}).Head({-55, 0, 0});
        // Crawl: each arm turns a full circle, half a turn apart; the legs flutter.
        f.ArmL({-360 * phase, 0, -10}, {-20, 0, 0})
            .ArmR({-360 * Mathf::Repeat(phase + 0.5f, 1), 0, 10}, {-20, 0, 0});
        // Doubling the angle gives two leg beats for each full turn of the arms.
        const float kick = 18 * std::sin(2 * kTau * phase);
        f.LegL({kick, 0, -3}, {15, 0, 0}).LegR({-kick, 0, 3}, {15, 0, 0});
    });
}

PoseClip HumanoidClips::Death() {
    Pose stand = Standing();
    Pose buckle = Figure()
                      .Hips({-15, 0, 0}, {0, -0.3f, 0})
                      .Spine({25, 0, 0})
                      .Head({20, 0, 0})
                      .LegL({-45, 0, -5}, {70, 0, 0})
                      .LegR({-35, 0, 5}, {60, 0, 0})
                      .ArmL({-40, 0, -30}, {-30, 0, 0})
                      .ArmR({-40, 0, 30}, {-30, 0, 0})
                      .Done();
    Pose lying = Figure()
                     .Hips({-88, 0, 0}, {0, -0.78f, -0.15f})
                     .Spine({-4, 0, 0})
                     .Head({-10, 25, 0})
                     .LegL({-6, 0, -10}, {8, 0, 0})
                     .LegR({-10, 0, 12}, {15, 0, 0})
                     .ArmL({-10, 0, -75}, {-15, 0, 0})
                     .ArmR({-20, 0, 70}, {-25, 0, 0})
                     .Done();
    // The lying pose appears twice, so the body is at rest for the last fifth of the clip and
    // stays down when it ends.
    return Keys({{0.0f, stand}, {0.35f, buckle}, {0.8f, lying}, {1.0f, lying}});
}

PoseClip HumanoidClips::FleeRun() {
    return Cycle([](float, float s, float c, Figure& f) {
        f.Hips({0, 5 * s, 0}, {0, 0.06f * std::abs(c) - 0.05f, 0}).Spine({15, 0, 0}).Head({-5, 20 * s, 0});
        // Only the legs of the stride are wanted, hence the zero arm values; the arms below must
        // be written after this call, which would otherwise overwrite them.
        Stride(f, s, c, 48, 80, 0, 0);
        // Hands over the head, flailing.
        f.ArmL({-150 + 20 * s, 0, -25}, {-60, 0, 0}).ArmR({-150 - 20 * s, 0, 25}, {-60, 0, 0});
    });
}

PoseClip HumanoidClips::Cower() {
    return Cycle([](float, float s, float, Figure& f) {
        f.Hips({0, 0, 0}, {0, -0.15f, 0}).Spine({30 + 2 * s, 0, 0}).Head({25, 0, 0});
        f.LegL({-30, 0, -6}, {45, 0, 0}).LegR({-30, 0, 6}, {45, 0, 0});
        f.ArmL({-150, 0, -30}, {-110, 0, 0}).ArmR({-150, 0, 30}, {-110, 0, 0});
    });
}

PoseClip HumanoidClips::Cheer() {
    return Cycle([](float, float s, float, Figure& f) {
        // Negative halves are cut off, so the figure hops in the first half of the cycle and
        // stands in the second. Offset, thighs and knees all scale with the hop and return to the
        // ground together.
        const float hop = std::max(0.0f, s);
        f.Hips({0, 0, 0}, {0, 0.12f * hop, 0}).Spine({-8, 0, 0}).Head({-15, 0, 0});
        f.ArmL({-165, 0, -25 - 10 * s}, {-20, 0, 0}).ArmR({-165, 0, 25 + 10 * s}, {-20, 0, 0});
        f.LegL({-10 * hop, 0, -5}, {20 * hop, 0, 0}).LegR({-10 * hop, 0, 5}, {20 * hop, 0, 0});
    });
}

PoseClip HumanoidClips::CarOpenDoor() {
    Pose reach = Figure().Hips({0, 0, 0}).Spine({10, -20, 0}).ArmL({-60, 0, -35}, {-20, 0, 0}).Done();
    Pose pull = Figure()
                    .Hips({0, 0, 0}, {0, 0, -0.1f})
                    .Spine({0, -35, 0})
                    .ArmL({-45, 0, -70}, {-10, 0, 0})
                    .LegL({15, 0, 0}, {10, 0, 0})
                    .Done();
    // Ends with the left arm still out on the door, not back at rest.
    return Keys({{0.0f, Standing()}, {0.5f, reach}, {1.0f, pull}});
}

PoseClip HumanoidClips::CarClimbIn() {
    Pose ducking = Figure()
                       .Hips({0, 0, 0}, {0, -0.2f, 0})
                       .Spine({35, 0, 0})
                       .Head({-25, 0, 0})
                       .LegL({-60, 0, -5}, {75, 0, 0})
                       .LegR({-20, 0, 5}, {30, 0, 0})
                       .ArmL({-40, 0, -20}, {-30, 0, 0})
                       .ArmR({-40, 0, 20}, {-30, 0, 0})
                       .Done();
    // Ends in the pose where closing the door begins and ends, and where getting out begins.
    return Keys({{0.0f, Standing()}, {0.45f, ducking}, {1.0f, SeatedDriving()}});
}

PoseClip HumanoidClips::CarCloseDoor() {
    Pose out = Figure()
                   .Seated()
                   .Spine({0, -25, 0})
                   .ArmL({-45, 0, -65}, {-10, 0, 0})
                   .ArmR({-50, 0, -12}, {-40, 0, 0})
                   .Done();
    return Keys({{0.0f, SeatedDriving()}, {0.4f, out}, {1.0f, SeatedDriving()}});
}

PoseClip HumanoidClips::CarDrive() {
    return Cycle([](float, float s, float, Figure& f) {
        f.Seated().Spine({-5, 0, 0}).Head({0, 6 * s, 0});
        f.ArmL({-50, 0, 12}, {-40, 0, 0}).ArmR({-50, 0, -12}, {-40, 0, 0});
    });
}

PoseClip HumanoidClips::CarGetOut() {
    Pose swing = Figure()
                     .Hips({0, -40, 0}, {0, -0.4f, 0})
                     .Spine({15, 20, 0})
                     .LegL({-60, 0, -10}, {60, 0, 0})
                     .LegR({-60, 0, 5}, {60, 0, 0})
                     .ArmL({-30, 0, -40}, {-20, 0, 0})
                     .Done();
    // Runs from the seat back to standing, the pose in which opening the door began.
    return Keys({{0.0f, SeatedDriving()}, {0.5f, swing}, {1.0f, Standing()}});
}

PoseClip HumanoidClips::BikeGetOn() {
    // Only the right leg is swung out, to 65; the left is not written and keeps its rest pose.
    Pose legOver = Figure()
                       .Hips({0, 0, 0}, {0, -0.1f, 0})
                       .Spine({20, 0, 0})
                       .LegR({-40, 0, 65}, {40, 0, 0})
                       .ArmL({-60, 0, -8}, {-20, 0, 0})
                       .ArmR({-60, 0, 8}, {-20, 0, 0})
                       .Done();
    return Keys({{0.0f, Standing()}, {0.5f, legOver}, {1.0f, Riding()}});
}

PoseClip HumanoidClips::BikeRide() {
    return Cycle([](float, float s, float, Figure& f) {
        // Replaces the entire pose, so it has to come before the head, which then sways by 5
        // around the riding angle.
        f.Get() = Riding();
        f.Head({-20, 5 * s, 0});
    });
}

PoseClip HumanoidClips::BikeGetOff() {
    Pose legOver = Figure()
                       .Hips({0, 0, 0}, {0, -0.1f, 0})
                       .Spine({15, 0, 0})
                       .LegR({-40, 0, 65}, {40, 0, 0})
                       .ArmL({-50, 0, -8}, {-20, 0, 0})
                       .Done();
    return Keys({{0.0f, Riding()}, {0.5f, legOver}, {1.0f, Standing()}});
}

}  // namespace hc
