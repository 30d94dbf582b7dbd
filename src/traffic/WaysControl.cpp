/*
 * Sets the direction mode of a junction's ways, then runs its lights. Awake writes the modes, so a
 * path whose Start copies its first node's mode finds it already set. Start resolves the nodes,
 * and Update steps a Clock built from the public timer fields, stores it back and has
 * TrafficController write the result to the nodes.
 */
#include "traffic/WaysControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace hc {

void WaysControl::Clock::Step(float deltaTime, float greenSeconds, int phaseCount) {
    // MoveTowards stops exactly on 0, so the exact tests work. The frame that ends green also
    // starts amber: timer 0.01 with a 0.02 s step leaves waitTimer at 2.98.
    timer = Mathf::MoveTowards(timer, 0, deltaTime);
    if (timer != 0) return;
    waitTimer = Mathf::MoveTowards(waitTimer, 0, deltaTime);
    if (waitTimer != 0) return;
    number = number >= phaseCount ? 1 : number + 1;
    timer = greenSeconds;
    waitTimer = kAmberSeconds;
}

TrafficMode WaysControl::Clock::ModeOf(int phaseIndex) const {
    // Step refills waitTimer with this same constant, so exact equality holds until amber begins.
    if (waitTimer != kAmberSeconds) return TrafficMode::Wait;
    return phaseIndex == number - 1 ? TrafficMode::Go : TrafficMode::Stop;
}

const Ref<Transform>& WaysControl::Way(int k) const {
    // The method returns a reference, so the null result needs storage that outlives the call.
    static const Ref<Transform> none;
    switch (k) {
        case 1:
            return way1;
        case 2:
            return way2;
        case 3:
            return way3;
        case 4:
            return way4;
        default:
            return none;
    }
}

int WaysControl::WayModeOf(int k) const {
    const int modes[] = {way1Mode, way2Mode, way3Mode, way4Mode};
    return k >= 1 && k <= 4 ? modes[k - 1] : 0;
}

void WaysControl::Awake() {
    for (int k = 1; k <= 4; ++k) {
        if (!Way(k) || ways < k) continue;
        if (Node* node = Way(k)->gameObject().GetComponent<Node>())
            node->mode = WayModeOf(k) == 1 ? "TwoWay" : "OnWay";
    }
}

void WaysControl::Start() {
    for (int k = 1; k <= 4; ++k) {
        waysConnected[static_cast<size_t>(k - 1)] =
            Way(k) ? Way(k)->gameObject().GetComponent<Node>() : nullptr;
    }
    TrafficWaitTimer = kAmberSeconds;
    if (TCActive) {
        // Gives the first phase its full green and sets the lights before the first Update.
        TrafficTimer = TrafficTime;
        TrafficController();
    }
}

void WaysControl::Update() {
    if (!TCActive) return;
    Clock clock{TrafficTimer, TrafficWaitTimer, TrafficNumber};
    clock.Step(Time::deltaTime(), TrafficTime, TrafficWays);
    TrafficTimer = clock.timer;
    TrafficWaitTimer = clock.waitTimer;
    TrafficNumber = clock.number;
    TrafficController();
}

void WaysControl::TrafficController() {
    const Clock clock{TrafficTimer, TrafficWaitTimer, TrafficNumber};
    for (size_t i = 0; i < trafficNumbers.size(); ++i) {
        for (size_t j = 0; j < waysConnected.size(); ++j) {
            // A mask of 5 (binary 101) picks j = 0 and j = 2, that is way1 and way3.
            if ((trafficNumbers[i] & (1 << j)) == 0) continue;
            Node* node = waysConnected[j].Get();
            if (!node) continue;
            node->trafficMode = clock.ModeOf(static_cast<int>(i));
            node->trafficNode = true;
        }
    }
}

}  // namespace hc
