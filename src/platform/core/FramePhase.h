#pragma once
// The frame as a list of named phases, in the order they run (ARCHITECTURE.md section 4):
//
//   SceneLoad         a load requested last frame: the old scene goes, the new one is built
//                     (only in frames that apply a load)
//   Input             the runner's script lines, then device input, then pointers over the UI
//   Start             pictures-only state undone (bodies back on their simulated pose), then the
//                     start callbacks; later start callbacks of the frame are timed here too
//   PhysicsCallbacks  once per due fixed step: the physics-step callbacks,
//   PhysicsSimulate   the world step,
//   Contacts          the contact callbacks
//   Update            the per-frame callbacks
//   Completions       work handed back from other threads: log lines, then network results
//   TimedCalls        timed calls that are due
//   Sequences         timed sequences that are due
//   Animation         physics interpolation, navigation agents, animation, particles
//   LateUpdate        the late per-frame callbacks (cameras)
//   Draw              the retained UI catches up, the 3D scene is drawn
//   Gui               the GUI pass, then the 2D layers and the profiler overlay on top
//   AudioSubmit       the frame's sound goes to the mixer, the sources' clocks advance
//   EndOfFrame        end-of-frame waits resume
//   Destruction       destruction requested this frame and delayed destruction that is due
//   Commit            the save store commits the frame's writes
//
// A service adds each hook to the phase it serves with an order from the table below. Inside a
// phase, hooks run by ascending order; the engine's own work of the phase (the components'
// callbacks, the scene build, the scheduler) sits at order 0, so a negative order runs before the
// components and a positive one after them. The table, not the order in which services happened
// to be added, decides the frame.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Time.h"

namespace hc {

enum class FramePhase : std::uint8_t {
    SceneLoad,
    Input,
    Start,
    PhysicsCallbacks,
    PhysicsSimulate,
    Contacts,
    Update,
    Completions,
    TimedCalls,
    Sequences,
    Animation,
    LateUpdate,
    Draw,
    Gui,
    AudioSubmit,
    EndOfFrame,
    Destruction,
    Commit,
};

inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::Commit) + 1;

std::string_view PhaseName(FramePhase phase);

// Every service hook's place in its phase.
namespace phase_order {
// SceneLoad: the old scene's navigation mesh goes before its objects; the new one is baked from
// the objects the build created.
inline constexpr int kNavMeshClear = -10;
inline constexpr int kNavMeshBake = 10;
// Input: script lines act first (engine, 0), then devices are sampled, then the UI reads the
// pointers of that sample.
inline constexpr int kInputSample = 10;
inline constexpr int kUiPointers = 20;
// Start: game code of the frame sees the simulated poses, never the drawn ones.
inline constexpr int kPhysicsSimulatedPoses = -10;
// Fixed step.
inline constexpr int kPhysicsWorldStep = 10;
inline constexpr int kPhysicsContacts = 10;
// Completions: log lines of worker threads (engine, 0), then results of web requests and pings.
inline constexpr int kNetworkCompletions = 10;
// Then the ad networks' events, which may act on network answers of the same frame.
inline constexpr int kAdEvents = 20;
// Animation: bodies are shown between their last two steps, agents move their objects, the
// animation poses the limbs of what moved, particles follow their emitters.
inline constexpr int kPhysicsInterpolation = 10;
inline constexpr int kNavigationAgents = 20;
inline constexpr int kAnimationUpdate = 30;
inline constexpr int kParticles = 40;
// Draw.
inline constexpr int kUiVisuals = 10;
inline constexpr int kSceneImage = 20;
// Gui: last frame's GUI calls are cleared, the components record theirs (engine, 0), then the 2D
// layers are drawn over the scene.
inline constexpr int kGuiBegin = -10;
inline constexpr int kOverlayImage = 10;
// Ad panels are recorded after the components' calls, so they lie over the game's own GUI.
inline constexpr int kAdPanels = 5;
// AudioSubmit: the mixer gets the voices as they were heard this frame, then their clocks move on.
inline constexpr int kAudioMix = 10;
inline constexpr int kAudioClock = 20;
// Commit.
inline constexpr int kStoreCommit = 10;
}  // namespace phase_order

// The hooks of every phase, kept sorted by phase, then order, then registration.
class FramePhases {
  public:
    using Hook = std::function<void(const TimeState&)>;

    // Order 0 belongs to the engine's own work of the phase.
    void Add(FramePhase phase, int order, Hook hook);

    struct Entry {
        int order;
        Hook hook;
    };
    const std::vector<Entry>& Hooks(FramePhase phase) const { return hooks_[static_cast<int>(phase)]; }

  private:
    std::vector<Entry> hooks_[kFramePhaseCount];
};

}  // namespace hc
