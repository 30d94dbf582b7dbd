/*
 * Advances a clock by the frame's time, calls the markers in the stretch just covered, then
 * reports the new time. The private last_ remembers where the previous step ended, so a public
 * time that differs from it was set from outside.
 */
#include "platform/anim/Timeline.h"

#include <exception>

#include "platform/core/Log.h"

namespace hc {

void Timeline::Play() {
    commanded_ = true;
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    last_ = time;
}

void Timeline::Pause() {
    commanded_ = true;
    state_ = State::Paused;
}

void Timeline::Stop() {
    commanded_ = true;
    state_ = State::Stopped;
    time = 0;
    last_ = 0;
}

void Timeline::AddMarker(double at, std::function<void()> handler) {
    if (handler) markers_.push_back(TimelineMarker{at, std::move(handler)});
}

void Timeline::Awake() {
    if (playOnAwake && !commanded_) Play();
}

void Timeline::Fire(double from, double to, bool includeEnd) {
    // By index and by copy: a marker may add markers or stop the timeline.
    for (size_t i = 0; i < markers_.size(); ++i) {
        const double at = markers_[i].time;
        // The start counts and the end normally does not, so a marker on the boundary of two steps
        // is called once, by the later step.
        if (at < from || at > to || (at == to && !includeEnd)) continue;
        std::function<void()> handler = markers_[i].handler;
        try {
            handler();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

void Timeline::AnimationUpdate(float deltaTime) {
    if (state_ != State::Playing) return;
    if (time != last_) last_ = time;  // moved by hand: no markers for the jump
    const bool bounded = duration > 0;
    // A held timeline at its end stays Playing, but calls no more markers and no onEvaluate.
    if (bounded && last_ >= duration && wrapMode == TimelineWrapMode::Hold) return;
    double next = last_ + deltaTime;
    if (!bounded || next < duration) {
        Fire(last_, next, false);
        time = last_ = next;
    } else if (wrapMode == TimelineWrapMode::Loop) {
        // With duration 10, a step from 9.5 to 10.3 covers [9.5, 10), then [0, 0.3).
        Fire(last_, duration, false);
        next -= duration;
        while (next >= duration) next -= duration;
        Fire(0, next, false);
        time = last_ = next;
    } else {
        Fire(last_, duration, true);
        time = last_ = duration;
        // A marker called just above may already have paused or stopped the timeline.
        if (wrapMode == TimelineWrapMode::None && state_ == State::Playing) {
            Stop();
        }
    }
    if (onEvaluate && state_ == State::Playing) onEvaluate(time);
}

}  // namespace hc
