#pragma once
// A stand-in for a cut-scene timeline: a clock that plays, pauses and stops, calls its markers as
// it passes them and reports its time to whatever the scene drives from it.
#include <functional>
#include <vector>

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/TimelineMarker.h"
#include "platform/anim/TimelineWrapMode.h"
#include "platform/core/Ref.h"

namespace hc {

class Timeline : public AnimatedComponent {
  public:
    double duration = 0;  // seconds; 0 runs on without end
    // Seconds from the start. Setting it jumps there without calling the markers in between.
    double time = 0;
    bool playOnAwake = true;
    TimelineWrapMode wrapMode = TimelineWrapMode::Hold;
    // Called after every step while playing, with the new time (cameras, fades of the intro).
    std::function<void(double)> onEvaluate;

    // Starts or resumes from the current time.
    void Play();
    // Holds the current time.
    void Pause();
    // Stops and rewinds to 0.
    void Stop();
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }

    // Markers at the very end are called when the end is reached.
    void AddMarker(double at, std::function<void()> handler);
    // Calls `operation` on `target` unless the target is gone (or being destroyed) by then.
    template <class T>
    void AddMarker(double at, Ref<T> target, void (T::*operation)()) {
        AddMarker(at, [target, operation] {
            if (T* t = target.Get(); t && !t->IsDestroying()) (t->*operation)();
        });
    }

    // Plays on awake unless the scene already told it what to do (a component created before it
    // may pause it in its own creation step).
    void Awake() override;

  protected:
    void AnimationUpdate(float deltaTime) override;

  private:
    enum class State { Stopped, Playing, Paused };
    // Markers in [from, to), or [from, to] when `includeEnd`.
    void Fire(double from, double to, bool includeEnd);

    std::vector<TimelineMarker> markers_;
    State state_ = State::Stopped;
    double last_ = 0;
    bool commanded_ = false;
};

}  // namespace hc
