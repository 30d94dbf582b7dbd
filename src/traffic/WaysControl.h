#pragma once
// A junction: the point where up to four ways meet (`way1` ... `way4`, each the first node of a
// path leaving or entering it), and its traffic lights.
//
// Light phases: `trafficNumbers[i]` is a bit mask of the ways (bit j = way j+1) that are green
// together in phase i+1. The current phase (`TrafficNumber`, 1-based) is green for `TrafficTime`
// seconds while every other phase's ways are red; then every way of every phase shows amber for
// 3 s; then the next phase (wrapping after `TrafficWays`) turns green:
//
//     green timer  TrafficTime -> 0      (Go for the current phase, Stop for the others)
//     amber timer  3 -> 0                (Wait for all)
//     TrafficNumber = TrafficNumber >= TrafficWays ? 1 : TrafficNumber + 1
//
// `TrafficWaitTimer` at exactly 3 means no amber is running. The lights run wherever the player is:
// a junction held while nobody is near keeps its red for good, and the cars there wait for ever.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "traffic/Node.h"

namespace hc {

class Transform;

class WaysControl : public Component {
  public:
    enum class WayMode { Side = 1, Center = 2 };
    static constexpr float kAmberSeconds = 3;

    // The light clock alone: no engine state, so it can be stepped by hand.
    struct Clock {
        float timer = 0;
        float waitTimer = kAmberSeconds;
        int number = 1;
        void Step(float deltaTime, float greenSeconds, int phaseCount);
        // The light of a way in phase `phaseIndex` (0-based).
        TrafficMode ModeOf(int phaseIndex) const;
    };

    int ways = 1;
    Ref<Transform> way1, way2, way3, way4;
    int way1Mode = 0, way2Mode = 0, way3Mode = 0, way4Mode = 1;
    std::array<Ref<Node>, 4> waysConnected;
    bool TCActive = false;
    std::vector<int> trafficNumbers{0, 0, 0};
    std::vector<std::string> trafficMode{"Way1", "Way2", "Way3", "Way4"};
    int TrafficNumber = 1;
    int TrafficWays = 2;
    float TrafficTime = 10;
    float TrafficTimer = 0;
    float TrafficWaitTimer = kAmberSeconds;
    float stopDistance = 4;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Writes the light of every way that a phase names.
    void TrafficController();

    // way1 ... way4 by number (1-based); null outside 1..4.
    const Ref<Transform>& Way(int k) const;
    int WayModeOf(int k) const;
};

}  // namespace hc
