/*
 * Records the touching pairs of a step and turns them into events. A step runs BeginStep, then
 * Touch and AddPoint for the contacts, then EndStep; the events stay readable until the next
 * BeginStep or Clear. Pairs outlive the step, and index_ maps two slots to a position in pairs_.
 */
#include "platform/physics/ContactTracker.h"

#include <utility>

namespace hc {

void ContactTracker::BeginStep() {
    ++step_;
    events_.clear();
    points_.clear();
}

int ContactTracker::Touch(int x, std::uint32_t genX, int y, std::uint32_t genY, bool trigger) {
    // The lower slot goes first, so touches (5, 2) and (2, 5) share one key.
    if (y < x) {
        std::swap(x, y);
        std::swap(genX, genY);
    }
    auto [it, inserted] = index_.try_emplace(Key(x, y), static_cast<int>(pairs_.size()));
    if (inserted) pairs_.push_back(Pair{x, y, genX, genY, 0, -1, trigger});
    Pair& p = pairs_[static_cast<size_t>(it->second)];
    if (p.genA != genX || p.genB != genY) {
        // The slot was reused by another collider: a new pair.
        p = Pair{x, y, genX, genY, 0, -1, trigger};
    }
    if (p.lastStep == step_) return p.event;
    // Stay needs a touch in the step just before and the same trigger flag; a lastStep of 0 marks
    // a pair created in this call.
    bool stay = p.lastStep != 0 && p.lastStep + 1 == step_ && p.trigger == trigger;
    p.lastStep = step_;
    p.trigger = trigger;
    p.event = static_cast<int>(events_.size());
    Event e;
    e.a = x;
    e.b = y;
    e.genA = genX;
    e.genB = genY;
    e.phase = stay ? Phase::Stay : Phase::Enter;
    e.trigger = trigger;
    events_.push_back(e);
    return p.event;
}

void ContactTracker::AddPoint(int event, int x, const Vector3& point, const Vector3& normalTowardsX,
                              const Vector3& impulseOnX, float separation) {
    Event& e = events_[static_cast<size_t>(event)];
    // Events store vectors as seen from a, so they are flipped when x is b.
    float sign = x == e.a ? 1.0f : -1.0f;
    int index = static_cast<int>(points_.size());
    points_.push_back(Point{point, normalTowardsX * sign, impulseOnX * sign, separation, -1});
    if (e.lastPoint >= 0) {
        points_[static_cast<size_t>(e.lastPoint)].next = index;
    } else {
        e.firstPoint = index;
    }
    e.lastPoint = index;
}

void ContactTracker::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        const Pair& p = pairs_[i];
        if (p.lastStep != step_) {
            index_.erase(Key(p.a, p.b));
            continue;
        }
        if (out != i) {
            // A kept pair slides down into the gap, and its index must follow or Touch would reach
            // the wrong pair.
            pairs_[out] = p;
            index_[Key(p.a, p.b)] = static_cast<int>(out);
        }
        ++out;
    }
    pairs_.resize(out);
}

void ContactTracker::Clear() {
    pairs_.clear();
    index_.clear();
    events_.clear();
    points_.clear();
}

}  // namespace hc
