/*
 * Runs delayed calls and coroutine sequences on behalf of components, against the shared frame
 * time. Calls wait in a queue and are run by RunDueCalls; sequences run to their first wait when
 * started and are continued by ResumeSequences or ResumeEndOfFrame, depending on what they wait
 * for. Both kinds hold the owner's life token and check it before touching the owner, which may
 * have been removed meanwhile. Ending a sequence takes two steps: Finish marks it, and Sweep later
 * destroys its coroutine, so a sequence can be stopped from inside its own step.
 */
#include "platform/core/Scheduler.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace hc {

namespace {
// Float frame times that sum to a delay must count as having reached it.
constexpr double kTimeTolerance = 1e-6;

void LogFailure(const std::exception_ptr& error) {
    try {
        // Rethrowing is the way to get at the type and message behind an exception_ptr.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("unknown failure in a timed sequence");
    }
}
}  // namespace

Scheduler::~Scheduler() {
    for (auto& s : sequences_) {
        if (s->handle) s->handle.destroy();
    }
}

bool Scheduler::OwnerGone(const std::shared_ptr<LifeToken>& token) {
    return !token->object || token->object->IsDestroying();
}

// ---- timed calls --------------------------------------------------------------------------

void Scheduler::ScheduleCall(Component& owner, std::function<void()> call, float seconds, float rate) {
    // The owner's current generation is stored with the call so that a later cancel can be
    // recognised. A negative rate means the call runs once.
    calls_.push({time_.time + seconds, nextOrder_++, &owner, owner.Token(), owner.invokeGeneration_, rate,
                 std::move(call)});
    owner.pendingCalls_ += 1;
}

void Scheduler::CancelCalls(const Component& owner) {
    auto& c = const_cast<Component&>(owner);
    // Queued entries stay where they are; their older generation makes RunDueCalls skip them. That
    // is also why the count can go straight to zero: skipped entries never lower it.
    c.invokeGeneration_ += 1;
    c.pendingCalls_ = 0;
}

bool Scheduler::HasCalls(const Component& owner) const {
    return owner.pendingCalls_ > 0;
}

void Scheduler::RunDueCalls() {
    // Calls scheduled while running wait for a later frame, even with no delay.
    const std::uint64_t limit = nextOrder_;
    std::vector<TimedCall> repeats;
    while (!calls_.empty()) {
        const TimedCall& top = calls_.top();
        // With a due time of 0.5 and a clock at 0.4999995, the limit is 0.5000005, so the call
        // runs now instead of a frame late.
        if (top.due > time_.time + kTimeTolerance || top.order >= limit) break;
        // Moved out and popped before it runs, because the call may schedule others and so change
        // the queue.
        TimedCall entry = std::move(const_cast<TimedCall&>(top));
        calls_.pop();
        if (OwnerGone(entry.ownerToken) || entry.generation != entry.owner->invokeGeneration_) continue;
        entry.owner->pendingCalls_ -= 1;
        try {
            entry.call();
        } catch (...) {
            LogFailure(std::current_exception());
        }
        // Checked again because the call itself may have destroyed its owner or cancelled its
        // calls.
        if (entry.rate >= 0 && !OwnerGone(entry.ownerToken) &&
            entry.generation == entry.owner->invokeGeneration_) {
            // Counts from the previous due time, not from now, so delays do not add up. A call due
            // at 1.0 with rate 0.5, first reached at 2.2, is next due at 1.5 and catches up one
            // run per pass. A rate of 0 advances by the frame time.
            entry.due += entry.rate > 0 ? entry.rate : time_.deltaTime;
            entry.order = nextOrder_++;
            entry.owner->pendingCalls_ += 1;
            repeats.push_back(std::move(entry));
        }
    }
    // Put back only after the loop; an overdue repeat in the queue would carry an order past the
    // limit and stop the loop before other due calls.
    for (auto& r : repeats) calls_.push(std::move(r));
}

// ---- timed sequences ----------------------------------------------------------------------

void Scheduler::StartSequence(Component& owner, Task task) {
    auto s = std::make_unique<Sequence>();
    s->owner = &owner;
    s->ownerToken = owner.Token();
    s->handle = task.Release();
    owner.runningSequences_ += 1;
    Sequence& ref = *s;
    // The list holds pointers, so ref stays valid even if the first step starts more sequences and
    // the list grows.
    sequences_.push_back(std::move(s));
    Resume(ref, inEndOfFrame_);  // runs to its first wait at once
}

void Scheduler::StopSequences(const Component& owner) {
    if (owner.runningSequences_ == 0) return;  // most destroyed components never ran one
    for (auto& s : sequences_) {
        if (s->owner == &owner && !s->finished) Finish(*s);
    }
}

bool Scheduler::HasSequences(const Component& owner) const {
    return owner.runningSequences_ > 0;
}

void Scheduler::Finish(Sequence& s) {
    if (s.finished) return;
    s.finished = true;
    sweepDue_ = true;
    // The owner's count is left alone once it is going away, as its memory may already be freed.
    if (!OwnerGone(s.ownerToken)) s.owner->runningSequences_ -= 1;
}

bool Scheduler::IsDue(const Sequence& s) const {
    // A wait begun in this frame is never due in the same frame, even one of zero seconds.
    if (s.finished || s.running || s.waitFrame == time_.frameCount) return false;
    const SequenceWait& wait = s.handle.promise().wait;
    switch (wait.kind) {
        case SequenceWait::Kind::Seconds:
            return time_.time - s.waitStart + kTimeTolerance >= wait.seconds;
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::Until:
            // An empty condition counts as already met.
            return !wait.until || wait.until();
        case SequenceWait::Kind::EndOfFrame:
        // ResumeEndOfFrame handles these waits in its own pass.
        case SequenceWait::Kind::None:
            return false;
    }
    return false;
}

void Scheduler::Resume(Sequence& s, bool atEndOfFrame) {
    s.running = true;
    // Clears the previous wait so that the step starts without an old condition.
    s.handle.promise().wait = {};
    s.handle.resume();
    s.running = false;
    s.waitStart = time_.time;
    s.waitFrame = time_.frameCount;
    s.waitBeganAtEndOfFrame = atEndOfFrame;
    auto& promise = s.handle.promise();
    // An exception thrown in the step is read from the promise here, then logged, and ends only
    // this sequence.
    if (promise.error) {
        LogFailure(promise.error);
        Finish(s);
    } else if (s.handle.done() || OwnerGone(s.ownerToken)) {
        Finish(s);  // a sequence ends with its component, after its current step
    }
}

void Scheduler::ResumeSequences() {
    // Sequences started during this pass already ran their first step.
    for (size_t i = 0, n = sequences_.size(); i < n; ++i) {
        Sequence& s = *sequences_[i];
        if (!s.finished && OwnerGone(s.ownerToken)) Finish(s);
        // A wait condition is part of the sequence: its failure ends the sequence, not the frame.
        try {
            if (IsDue(s)) Resume(s, false);
        } catch (...) {
            s.running = false;
            LogFailure(std::current_exception());
            Finish(s);
        }
    }
    Sweep();
}

void Scheduler::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    for (size_t i = 0, n = sequences_.size(); i < n; ++i) {
        Sequence& s = *sequences_[i];
        if (s.finished || s.running) continue;
        if (s.handle.promise().wait.kind != SequenceWait::Kind::EndOfFrame) continue;
        // A wait begun during frame 7's update continues at the end of frame 7; one begun in frame
        // 7's end-of-frame pass continues at the end of frame 8.
        if (s.waitBeganAtEndOfFrame && s.waitFrame == time_.frameCount) continue;
        if (OwnerGone(s.ownerToken)) {
            Finish(s);
            continue;
        }
        Resume(s, true);
    }
    inEndOfFrame_ = false;
    Sweep();
}

void Scheduler::DropDestroyed() {
    // A destroyed component's sequences were finished as it was marked, so with nothing finished
    // since the last sweep there is nothing to drop.
    if (!sweepDue_) return;
    for (auto& s : sequences_) {
        if (!s->finished && OwnerGone(s->ownerToken)) Finish(*s);
    }
    Sweep();
}

void Scheduler::Sweep() {
    sweepDue_ = false;
    std::erase_if(sequences_, [this](const std::unique_ptr<Sequence>& s) {
        // A coroutine may be destroyed only while suspended, so one still inside its step is kept
        // and the flag asks for another sweep.
        if (s->finished && s->running) sweepDue_ = true;  // finished inside its own step: next sweep
        if (!s->finished || s->running) return false;
        s->handle.destroy();
        return true;
    });
}

}  // namespace hc
