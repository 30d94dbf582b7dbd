#pragma once
// Which collider pairs touch from one physics step to the next, turned into enter / stay / exit
// events. Colliders are named by their slot in the world and a generation that changes whenever the
// slot is given up, so a pair whose collider left the world is dropped without an exit.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Types.h"

namespace hc {

class ContactTracker {
  public:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    struct Point {
        Vector3 point{0, 0, 0};
        Vector3 normal{0, 0, 0};   // towards collider a of the event
        Vector3 impulse{0, 0, 0};  // applied to collider a's body
        float separation = 0;
        int next = -1;
    };

    struct Event {
        int a = -1, b = -1;  // a < b
        std::uint32_t genA = 0, genB = 0;
        Phase phase = Phase::Enter;
        bool trigger = false;
        int firstPoint = -1, lastPoint = -1;
    };

    // Starts a step: forgets the previous step's events.
    void BeginStep();
    // Colliders x and y touch in this step; returns the event of their pair (one per pair and step).
    int Touch(int x, std::uint32_t genX, int y, std::uint32_t genY, bool trigger);
    // A contact point of that event, with the normal pointing towards x and the impulse on x as given
    // to Touch.
    void AddPoint(int event, int x, const Vector3& point, const Vector3& normalTowardsX,
                  const Vector3& impulseOnX, float separation);
    // Ends the step: pairs that touched in the previous step but not in this one end; trigger pairs get
    // an exit if valid(slot, gen) holds for both colliders. A solid pair whose two sides are both
    // resting(slot, gen) (asleep or static, so not tested this step) keeps touching quietly.
    template <class Valid, class Resting>
    void EndStep(Valid&& valid, Resting&& resting);

    const std::vector<Event>& Events() const { return events_; }
    const std::vector<Point>& Points() const { return points_; }
    int PairCount() const { return static_cast<int>(pairs_.size()); }
    // Forgets every pair (no exits).
    void Clear();

  private:
    struct Pair {
        int a, b;
        std::uint32_t genA, genB;
        std::uint32_t lastStep;
        int event;
        bool trigger;
    };
    static std::uint64_t Key(int a, int b) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
               static_cast<std::uint32_t>(b);
    }
    void Compact();

    std::vector<Pair> pairs_;
    std::unordered_map<std::uint64_t, int> index_;
    std::vector<Event> events_;
    std::vector<Point> points_;
    std::uint32_t step_ = 1;
};

template <class Valid, class Resting>
void ContactTracker::EndStep(Valid&& valid, Resting&& resting) {
    bool any = false;
    for (Pair& p : pairs_) {
        if (p.lastStep == step_) continue;
        if (p.lastStep + 1 == step_ && !p.trigger && resting(p.a, p.genA) && resting(p.b, p.genB)) {
            p.lastStep = step_;
            continue;
        }
        any = true;
        if (p.lastStep + 1 == step_ && p.trigger && valid(p.a, p.genA) && valid(p.b, p.genB)) {
            Event e;
            e.a = p.a;
            e.b = p.b;
            e.genA = p.genA;
            e.genB = p.genB;
            e.phase = Phase::Exit;
            e.trigger = true;
            events_.push_back(e);
        }
    }
    if (any) Compact();
}

}  // namespace hc
