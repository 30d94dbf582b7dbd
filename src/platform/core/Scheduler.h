/*
 * Holds deferred work for components in two stores: timed function calls in a priority queue, and
 * coroutine sequences in a list. Entries carry the owner's life token beside its raw pointer, so
 * OwnerGone can judge from the token alone, without following the pointer. The frame loop supplies
 * the order, and the shared TimeState supplies the clock.
 */
#pragma once
// Timed calls and timed sequences of components, resumed by the frame loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"

namespace hc {

class Component;

class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void ScheduleCall(Component& owner, std::function<void()> call, float seconds, float rate);
    void CancelCalls(const Component& owner);
    bool HasCalls(const Component& owner) const;

    void StartSequence(Component& owner, Task task);
    void StopSequences(const Component& owner);
    bool HasSequences(const Component& owner) const;

    // Frame step 5: due timed calls, then due sequences.
    void RunDueCalls();
    void ResumeSequences();
    // Frame step 8.
    void ResumeEndOfFrame();
    // Drops everything owned by components that are being destroyed.
    void DropDestroyed();

private:
    struct TimedCall {
        double due;
        std::uint64_t order;
        Component* owner;
        std::shared_ptr<LifeToken> ownerToken;
        std::uint64_t generation;
        float rate;
        std::function<void()> call;
    };
    // std::priority_queue keeps the largest element on top, so the comparison is reversed to bring
    // up the earliest due time. Equal times fall back to the order number: of two calls due at 2.0
    // with orders 5 and 6, 5 comes out first.
    struct Later {
        bool operator()(const TimedCall& a, const TimedCall& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    struct Sequence {
        Component* owner;
        std::shared_ptr<LifeToken> ownerToken;
        // A coroutine handle frees nothing when it goes out of scope, so the frame has to be
        // destroyed explicitly, and once.
        Task::Handle handle;
        double waitStart = 0;
        std::uint64_t waitFrame = 0;
        bool waitBeganAtEndOfFrame = false;
        bool running = false;
        bool finished = false;
    };

    bool IsDue(const Sequence& s) const;
    void Resume(Sequence& s, bool atEndOfFrame);
    void Finish(Sequence& s);
    void Sweep();
    static bool OwnerGone(const std::shared_ptr<LifeToken>& token);

    // Held by reference, so the TimeState must outlive the scheduler.
    const TimeState& time_;
    std::priority_queue<TimedCall, std::vector<TimedCall>, Later> calls_;
    // Held by pointer so that a Sequence keeps its address when the vector grows.
    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::uint64_t nextOrder_ = 0;
    bool inEndOfFrame_ = false;
    bool sweepDue_ = false;  // a sequence finished since the last sweep
};

}  // namespace hc
