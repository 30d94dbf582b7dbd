#pragma once
// Watches every car of the traffic frame by frame for the faults a long session shows: a car off
// the roads for more than a few seconds, one that falls through the world, a pose that is not a
// number, one lying on its side, and two cars stuck in each other (centres closer than their two
// half-widths while neither moves, for 10 s; a bike is narrower than a car).
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Types.h"

namespace hc {
class Engine;
}

namespace hc::bench {

class TrafficWatch {
  public:
    static constexpr double kOffRoadSeconds = 3;
    static constexpr double kStuckSeconds = 10;
    static constexpr double kOverturnedSeconds = 5;
    static constexpr float kFloor = -5;

    TrafficWatch();
    void AfterFrame(Engine& engine);

    struct Counts {
        int offRoad = 0, fell = 0, nan = 0, overturned = 0, stuckPairs = 0;
        int carsSeen = 0, mostLive = 0;
        double longestOffRoad = 0;
        double distance = 0;  // driven by all cars together
    };
    const Counts& counts() const { return counts_; }
    const std::vector<std::string>& Faults() const { return faults_; }

  private:
    struct Car {
        Vector3 at{0, 0, 0};
        Vector3 sample{0, 0, 0};  // where it was at sampledAt
        double sampledAt = 0;
        float speed = 0;
        double offRoadSince = -1, onSideSince = -1;
        bool offRoadFault = false, fellFault = false, nanFault = false, sideFault = false;
    };
    bool OnRoad(Engine& engine, Vector3 p);
    void Fault(double t, const std::string& what);

    std::unordered_map<std::uint64_t, Car> cars_;
    std::map<std::pair<std::uint64_t, std::uint64_t>, double> closeSince_;
    std::map<std::pair<std::uint64_t, std::uint64_t>, bool> pairFaulted_;
    Counts counts_;
    std::uint64_t traceId_ = 0;
    std::vector<std::string> faults_;
};

}  // namespace hc::bench
