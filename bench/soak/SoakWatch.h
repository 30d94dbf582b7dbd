#pragma once
// Watches every person of the running city frame by frame for the faults a long session shows:
// a body that falls through the world, one that wants to walk but has not moved for 10 s, a pose
// that is not a number, and a live count above the population manager's cap.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Types.h"

namespace hc {
class Engine;
}

namespace hc::bench {

class SoakWatch {
  public:
    static constexpr double kStuckSeconds = 10;
    static constexpr float kFloor = -5;  // below every walkable surface of the city

    void AfterFrame(Engine& engine);

    struct Fault {
        double t;
        std::string what;
    };
    const std::vector<Fault>& Faults() const { return faults_; }
    int MaxCount() const { return maxCount_; }
    int MaxLive() const { return maxLive_; }
    int Created() const { return created_; }
    int Deaths() const { return deaths_; }
    int Removed() const { return removed_; }
    int SceneLoads() const { return sceneLoads_; }
    double LongestStill() const { return longestStill_; }
    // Counts seen at each whole minute.
    const std::vector<int>& CountByMinute() const { return countByMinute_; }

  private:
    struct Seen {
        Vector3 at{0, 0, 0};
        double stillSince = 0;
        bool alive = true;
        bool faulted = false;
    };
    void Report(double t, std::string what);

    std::unordered_map<std::uint64_t, Seen> seen_;  // by the object's creation index
    std::vector<Fault> faults_;
    std::string scene_;
    std::uint64_t sceneLoadFrame_ = 0;
    int lastCount_ = 0;
    int maxCount_ = 0, maxLive_ = 0, created_ = 0, deaths_ = 0, removed_ = 0, sceneLoads_ = 0;
    double longestStill_ = 0;
    std::vector<int> countByMinute_;
};

}  // namespace hc::bench
