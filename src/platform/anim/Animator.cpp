/*
 * Plays a controller's states layer by layer and mixes them into one pose. Setters, Play and
 * CrossFade first bind to the controller, then change the parameter values or the per-layer run
 * records. AnimationUpdate advances those records, collects passed events, evaluates transitions,
 * samples and blends, and fires the events last; ApplyPose then writes the result. Positions
 * within a state count in plays of it (1 is one full length), while fades count in seconds. When
 * the controller or its revision changes, the next Bind discards parameter values and running
 * states.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace hc {

namespace {

// Lower bound in seconds for a state's length, which AnimationUpdate divides by.
constexpr float kMinLength = 1e-4f;

const char* KindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "parameter";
}

// Whether a point at `at` (plus a whole number of loops for looping states) lies in [previous, now).
bool Passed(float previous, float now, float at, bool loop) {
    // The window includes its start and excludes its end, so a point on the border of two steps
    // counts once. When time stands still or runs backwards, nothing passes.
    if (!loop) return previous <= at && at < now;
    // Counts the loops whose point lies before each end of the window. For at = 0, a step from 0.9
    // to 1.1 gives lo = 1 and hi = 2, so the point passed; for at = 0.5 both are 1, so it did not.
    // The bound of 0 leaves out loops before the first.
    const double lo = std::max(std::ceil(static_cast<double>(previous) - at), 0.0);
    const double hi = std::ceil(static_cast<double>(now) - at);
    return hi > lo;
}

// On a looping state an exit time below 1 comes round once per loop and holds only in the step
// that crosses it: 0.75 is reached by a step from 1.7 to 1.8, not by the next one to 1.9.
// Otherwise it stays reached, so conditions may come true later; 2.5 on a looping state means two
// and a half loops.
bool ExitReached(const AnimatorState& state, float previous, float now, float exitTime) {
    if (state.loop && exitTime < 1) return Passed(previous, now, exitTime, true);
    return now >= exitTime;
}

// Maps a position to the part of the clip to sample: 2.25 becomes 0.25 when looping, while a state
// that does not loop holds its last pose from 1 on.
float Phase(const AnimatorState& state, float time) {
    if (state.loop) return time - std::floor(time);
    return Mathf::Clamp01(time);
}

}  // namespace

// ---- binding ---------------------------------------------------------------------------------

bool Animator::Bound() const {
    // The revision is compared too, because an edited controller keeps its address while its
    // parameters and layers may no longer match values_ and layers_.
    return controller && bound_ == controller && boundRevision_ == controller->Revision();
}

void Animator::Bind() {
    if (!controller) {
        bound_.reset();
        values_.clear();
        layers_.clear();
        return;
    }
    // Cheap when nothing changed, so the setters and each update can call it first.
    if (Bound()) return;
    bound_.reset();  // so that ValueAt reads the controller's defaults
    values_.clear();
    for (int i = 0; i < static_cast<int>(controller->Parameters().size()); ++i) values_.push_back(ValueAt(i));
    // Set only after the defaults are read; from here on ValueAt takes its answers from values_.
    bound_ = controller;
    boundRevision_ = controller->Revision();
    layers_.assign(static_cast<size_t>(controller->LayerCount()), LayerRun{});
    for (int i = 0; i < controller->LayerCount(); ++i) {
        const AnimatorLayer& layer = controller->Layer(i);
        LayerRun& run = layers_[static_cast<size_t>(i)];
        // The base layer starts at full weight whatever its default says.
        run.weight = i == 0 ? 1.0f : layer.defaultWeight;
        if (!layer.states.empty()) {
            // Keeps a default index outside the list from being used: 5 in a layer of three states
            // becomes 2.
            run.state = Mathf::Clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
        }
    }
}

bool Animator::CheckController() const {
    if (controller) return true;
    if (!warnedNoController_) {
        warnedNoController_ = true;
        Log::Warning("Animator on '", gameObject().name, "' has no controller");
    }
    return false;
}

// ---- parameters ------------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* kind,
                        bool orTrigger) const {
    if (!CheckController()) return -1;
    const int index = controller->ParameterIndex(name);
    if (index < 0) {
        if (controller->FirstWarning(Concat("parameter:", name))) {
            Log::Warning("Animator parameter '", name, "' does not exist");
        }
        return -1;
    }
    const AnimatorParameterType actual = controller->Parameters()[static_cast<size_t>(index)].type;
    if (actual == type || (orTrigger && actual == AnimatorParameterType::Trigger)) return index;
    // The key holds the requested kind, so the same name misused as a bool and as an int counts as
    // two cases.
    if (controller->FirstWarning(Concat("type:", kind, ":", name))) {
        Log::Warning("Animator parameter '", name, "' is of type ", KindName(actual), ", not ", kind);
    }
    return -1;
}

// Lets the const getters answer before the first Bind, from the controller's defaults. It needs a
// controller and a valid index. A trigger starts unset, since only a Bool takes defaultBool.
Animator::Value Animator::ValueAt(int index) const {
    if (Bound()) return values_[static_cast<size_t>(index)];
    const AnimatorParameter& p = controller->Parameters()[static_cast<size_t>(index)];
    Value v;
    v.flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
    v.integer = p.defaultInt;
    v.number = p.defaultFloat;
    return v;
}

// Puts every type on one scale for conditions and blend trees: a set bool or trigger is 1, an
// unset one 0.
float Animator::Numeric(int index) const {
    const Value v = ValueAt(index);
    switch (controller->Parameters()[static_cast<size_t>(index)].type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            return v.flag ? 1.0f : 0.0f;
        case AnimatorParameterType::Int:
            return static_cast<float>(v.integer);
        case AnimatorParameterType::Float:
            return v.number;
    }
    return 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Bind must come before the lookup: it sizes values_ to the controller's parameters, so an
    // index of 0 or more has a slot. Without a controller the lookup gives -1 and nothing is
    // written.
    Bind();
    if (int i = Parameter(name, AnimatorParameterType::Bool, "bool"); i >= 0)
        values_[static_cast<size_t>(i)].flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, "bool", true);
    return i >= 0 && ValueAt(i).flag;
}

void Animator::SetInteger(std::string_view name, int value) {
    Bind();
    if (int i = Parameter(name, AnimatorParameterType::Int, "int"); i >= 0)
        values_[static_cast<size_t>(i)].integer = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, "int");
    return i >= 0 ? ValueAt(i).integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    Bind();
    if (int i = Parameter(name, AnimatorParameterType::Float, "float"); i >= 0) {
        values_[static_cast<size_t>(i)].number = value;
        // A direct set drops the speed left by earlier damped calls, so the next damped call
        // starts from rest.
        values_[static_cast<size_t>(i)].velocity = 0;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Bind();
    const int i = Parameter(name, AnimatorParameterType::Float, "float");
    if (i < 0) return;
    Value& v = values_[static_cast<size_t>(i)];
    // Without a damping time the value jumps at once, as in the plain overload.
    if (dampTime <= 0) {
        v.number = value;
        v.velocity = 0;
        return;
    }
    // The velocity lives in the parameter's slot between calls, so the caller should repeat the
    // call each frame until the value arrives.
    v.number = Mathf::SmoothDamp(v.number, value, v.velocity, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, "float");
    return i >= 0 ? ValueAt(i).number : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    Bind();
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) {
        // Stays set until a transition that tests it is taken, ResetTrigger clears it or a new
        // bind discards it.
        values_[static_cast<size_t>(i)].flag = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    Bind();
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) {
        values_[static_cast<size_t>(i)].flag = false;
    }
}

bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->ParameterIndex(name) >= 0;
}

// ---- states ----------------------------------------------------------------------------------

int Animator::LayerCount() const {
    return controller ? controller->LayerCount() : 0;
}

bool Animator::ValidLayer(int layer) const {
    if (!CheckController()) return false;
    if (layer >= 0 && layer < controller->LayerCount()) return true;
    if (controller->FirstWarning(Concat("layer:", layer)))
        Log::Warning("Animator layer ", layer, " does not exist");
    return false;
}

void Animator::WarnMissingState(std::string_view stateName) const {
    if (controller->FirstWarning(Concat("state:", stateName))) {
        Log::Warning("Animator state '", stateName, "' could not be found");
    }
}

// A negative layer means search them all; the first match wins and its index is written back to
// the caller's layer. A layer of 0 or more must already have been checked with ValidLayer.
int Animator::FindState(std::string_view stateName, int& layer) const {
    if (layer >= 0) return controller->StateIndex(layer, stateName);
    for (int l = 0; l < controller->LayerCount(); ++l) {
        if (int s = controller->StateIndex(l, stateName); s >= 0) {
            layer = l;
            return s;
        }
    }
    return -1;
}

float Animator::StateLength(int layer, int state) const {
    const AnimatorState& s = controller->Layer(layer).states[static_cast<size_t>(state)];
    // A state without a length of its own counts as one second long.
    float length = s.length > 0 ? s.length : 1.0f;
    if (!s.blendTree.Empty()) {
        const int p = controller->ParameterIndex(s.blendTree.parameter);
        // The length follows the tree's parameter, so it can change from step to step; a missing
        // parameter counts as 0.
        length = s.blendTree.Length(p >= 0 ? Numeric(p) : 0.0f, length);
    }
    return std::max(length, kMinLength);
}

float Animator::StateSpeed(int layer, int state) const {
    const AnimatorState& s = controller->Layer(layer).states[static_cast<size_t>(state)];
    if (s.speedParameter.empty()) return s.speed;
    const int p = Parameter(s.speedParameter, AnimatorParameterType::Float, "float");
    // The parameter multiplies the state's own speed: speed 2 with a parameter of 0.5 plays at 1.
    // If it is missing or not a float, the state's speed is used alone.
    return p >= 0 ? s.speed * ValueAt(p).number : s.speed;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = controller->Layer(layer).states[static_cast<size_t>(state)];
    info.name = s.name;
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = s.fullPathHash;
    // Not wrapped: 2.25 on a looping state means a quarter into the third loop.
    info.normalizedTime = time;
    info.length = StateLength(layer, state);
    info.speed = StateSpeed(layer, state);
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    if (!Bound()) {
        const AnimatorLayer& l = controller->Layer(layer);
        return l.states.empty() ? AnimatorStateInfo{} : Info(layer, l.defaultState, 0);
    }
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    // During a cross-fade this is still the state being left; the target is reported by
    // GetNextAnimatorStateInfo until the fade ends.
    return Info(layer, run.state, run.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer) || !Bound()) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    return run.inTransition ? Info(layer, run.next, run.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer) && Bound() && layers_[static_cast<size_t>(layer)].inTransition;
}

// Switches at once and drops any cross-fade. It needs a bound controller and valid indices.
void Animator::PlayState(int layer, int state, float normalizedTime) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    const bool same = run.state == state && !run.inTransition;
    // An infinite time stands for no given start: a state already playing alone carries on where
    // it is, and any other starts at 0. A finite time always repositions it.
    run.time = std::isinf(normalizedTime) ? (same ? run.time : 0.0f) : normalizedTime;
    run.state = state;
    run.inTransition = false;
    run.fromSnapshot = false;
    run.next = -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!CheckController()) return;
    if (layer >= 0 && !ValidLayer(layer)) return;
    Bind();
    const int state = FindState(stateName, layer);
    if (state < 0) {
        WarnMissingState(stateName);
        return;
    }
    PlayState(layer, state, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!CheckController()) return;
    if (layer >= 0 && !ValidLayer(layer)) return;
    Bind();
    int state = -1;
    // Hash 0 means the state the layer is in now, with layer 0 taken when none is given.
    if (stateHash == 0) {
        if (layer < 0) layer = 0;
        if (layer < static_cast<int>(layers_.size())) state = layers_[static_cast<size_t>(layer)].state;
    } else if (layer >= 0) {
        state = controller->StateIndexByHash(layer, stateHash);
    } else {
        // The loop stops at the first layer that knows the hash, and layer then still names that
        // one.
        for (int l = 0; l < controller->LayerCount() && state < 0; ++l) {
            state = controller->StateIndexByHash(l, stateHash);
            layer = l;
        }
    }
    if (state < 0) {
        WarnMissingState(Concat("#", stateHash));
        return;
    }
    PlayState(layer, state, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float durationSeconds, int layer, float normalizedTime) {
    if (!CheckController()) return;
    if (layer >= 0 && !ValidLayer(layer)) return;
    Bind();
    const int state = FindState(stateName, layer);
    if (state < 0) {
        WarnMissingState(stateName);
        return;
    }
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    // Already there or on the way there: a repeated call must not restart the state or the fade.
    if (run.inTransition ? run.next == state : run.state == state) return;
    if (durationSeconds <= 0) {
        PlayState(layer, state, normalizedTime);
    } else {
        BeginTransition(layer, state, durationSeconds, normalizedTime);
    }
}

float Animator::GetLayerWeight(int layer) const {
    if (!ValidLayer(layer)) return 0;
    // Gives the same weights that Bind would set, without binding.
    if (!Bound()) return layer == 0 ? 1.0f : controller->Layer(layer).defaultWeight;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!ValidLayer(layer)) return;
    Bind();
    layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// ---- events ----------------------------------------------------------------------------------

void Animator::BindEvent(std::string eventName, std::function<void()> handler) {
    // Empty handlers are dropped, as calling one would throw. The same name may be bound several
    // times, and its handlers run in the order they were bound.
    if (handler) handlers_.emplace_back(std::move(eventName), std::move(handler));
}

void Animator::UnbindEvents(std::string_view eventName) {
    std::erase_if(handlers_, [eventName](const auto& h) { return h.first == eventName; });
}

void Animator::CollectEvents(int layer, int state, float previous, float now) {
    const AnimatorState& s = controller->Layer(layer).states[static_cast<size_t>(state)];
    for (const AnimationEvent& e : s.events) {
        // Names are copied and kept for FireEvents, so no handler runs while the layers are being
        // stepped.
        if (Passed(previous, now, e.normalizedTime, s.loop)) firing_.push_back(e.name);
    }
}

void Animator::FireEvents() {
    std::vector<std::string> names;
    // Taking the list over leaves firing_ empty before a handler can run, so an exception that
    // escapes cannot make the same names fire again next step.
    names.swap(firing_);
    for (const std::string& name : names) {
        // Handlers may bind or unbind others; copy each before calling it.
        for (size_t i = 0; i < handlers_.size(); ++i) {
            if (handlers_[i].first != name) continue;
            std::function<void()> handler = handlers_[i].second;
            try {
                handler();
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
        }
    }
}

// ---- stepping --------------------------------------------------------------------------------

void Animator::BeginTransition(int layer, int state, float duration, float offset) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (duration <= 0) {
        PlayState(layer, state, offset);
        return;
    }
    // An interrupted fade has no single source state, so the last blended pose is frozen and faded
    // from, which avoids a jump. The former target takes over as the current state and keeps
    // advancing, though its pose is not sampled.
    if (run.inTransition) {
        run.snapshot = run.output;
        run.fromSnapshot = true;
        run.state = run.next;
        run.time = run.nextTime;
    } else {
        run.fromSnapshot = false;
    }
    run.inTransition = true;
    run.next = state;
    run.nextTime = offset;
    // A fade started in Evaluate is sampled in the same step at weight 0, so the new state begins
    // to show one step later.
    run.fade = 0;
    run.fadeDuration = duration;
}

// All conditions must hold, and an empty list holds, which leaves a transition to its exit time
// alone. Triggers are only read here; they are cleared when the transition is taken.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const int p = controller->ParameterIndex(c.parameter);
        // An unknown parameter blocks the transition. The lookup by index when a transition is
        // taken relies on this.
        if (p < 0) {
            if (controller->FirstWarning(Concat("parameter:", c.parameter))) {
                Log::Warning("Animator parameter '", c.parameter, "' does not exist");
            }
            return false;
        }
        const float v = Numeric(p);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::IsTrue:
                holds = v != 0;
                break;
            case AnimatorConditionMode::IsFalse:
                holds = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEquals:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Starts at most one transition per call, the first in list order that qualifies, with any-state
// ones tried before the rest. The times previous and now must belong to run.state, since exit
// times are measured against it.
void Animator::Evaluate(int layer, float previous, float now) {
    const AnimatorLayer& l = controller->Layer(layer);
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimatorState& current = l.states[static_cast<size_t>(run.state)];
    auto fire = [&](const AnimatorTransition& t) {
        for (const AnimatorCondition& c : t.conditions) {
            const int p = controller->ParameterIndex(c.parameter);
            // Clears every trigger the transition tests. Values are shared by all layers and
            // layers run in order, so a trigger used by layer 0 is no longer set when layer 1 is
            // evaluated in the same step.
            if (controller->Parameters()[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger) {
                values_[static_cast<size_t>(p)].flag = false;
            }
        }
        BeginTransition(layer, t.to, t.duration, t.offset);
    };
    // Any-state transitions may interrupt a cross-fade; the others wait for it to end.
    for (const AnimatorTransition& t : l.transitions) {
        if (t.from != AnimatorTransition::kAnyState) continue;
        const int heading = run.inTransition ? run.next : run.state;
        // Without this a condition that stays true, such as a bool, would start the same state
        // again every step.
        if (t.to == heading && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitReached(current, previous, now, t.exitTime)) continue;
        if (!ConditionsHold(t)) continue;
        fire(t);
        return;
    }
    // Ordinary transitions are not queued; they are tested afresh once the fade is over.
    if (run.inTransition) return;
    for (const AnimatorTransition& t : l.transitions) {
        if (t.from != run.state) continue;
        if (t.hasExitTime && !ExitReached(current, previous, now, t.exitTime)) continue;
        if (!ConditionsHold(t)) continue;
        fire(t);
        return;
    }
}

void Animator::SampleState(int layer, int state, float time, Pose& out) {
    const AnimatorState& s = controller->Layer(layer).states[static_cast<size_t>(state)];
    const float phase = Phase(s, time);
    if (s.blendTree.Empty()) {
        s.clip.Sample(phase, out);
        return;
    }
    const int p = controller->ParameterIndex(s.blendTree.parameter);
    s.blendTree.Sample(phase, p >= 0 ? Numeric(p) : 0.0f, out, treeA_, treeB_);
}

void Animator::AnimationUpdate(float deltaTime) {
    if (!CheckController()) return;
    Bind();
    // The animator's speed scales fades too: at speed 2 a fade of 0.4 seconds takes 0.2 seconds of
    // game time.
    const float dt = deltaTime * speed;
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
        LayerRun& run = layers_[static_cast<size_t>(i)];
        // A layer without a current state has nothing to index or sample; clearing keeps an old
        // pose from reaching the mix.
        if (run.state < 0) {
            run.output.Clear();
            continue;
        }
        float previous = run.time;
        // Turns seconds into plays of the state: 0.02 seconds at speed 1 in a state 0.5 seconds
        // long adds 0.04.
        run.time += dt * StateSpeed(i, run.state) / StateLength(i, run.state);
        float now = run.time;
        CollectEvents(i, run.state, previous, now);
        if (run.inTransition) {
            const float nextPrevious = run.nextTime;
            run.nextTime += dt * StateSpeed(i, run.next) / StateLength(i, run.next);
            CollectEvents(i, run.next, nextPrevious, run.nextTime);
            // The absolute value lets a fade finish even when the animator plays backwards.
            run.fade += std::abs(dt);
            if (run.fade >= run.fadeDuration) {
                run.state = run.next;
                run.time = run.nextTime;
                run.inTransition = false;
                run.fromSnapshot = false;
                run.next = -1;
                // The target is now the current state, so Evaluate needs its time window. If it
                // moved from 0.70 to 0.80 in this step, its exit time of 0.75 is still noticed.
                previous = nextPrevious;
                now = run.time;
            }
        }
        // Runs before sampling, so a transition without a duration shows its new state in this
        // step.
        Evaluate(i, previous, now);

        if (!run.inTransition) {
            SampleState(i, run.state, run.time, run.output);
        } else {
            if (run.fromSnapshot) {
                scratchA_ = run.snapshot;
            } else {
                SampleState(i, run.state, run.time, scratchA_);
            }
            SampleState(i, run.next, run.nextTime, scratchB_);
            // The ratio stays below 1, because a completed fade has ended above, and the divisor
            // is above 0, because BeginTransition turns other durations into a direct switch. A
            // fade of 0.1 out of 0.4 blends at 0.25.
            Pose::Blend(scratchA_, scratchB_, run.fade / run.fadeDuration, run.output);
        }
    }
    output_.Clear();
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerRun& run = layers_[i];
        // The base layer is taken whole and its weight ignored; the others are laid over it in
        // index order, limited by their masks. A layer at weight 0 adds no pose but has still
        // advanced and collected events.
        if (i == 0) {
            output_ = run.output;
        } else if (run.weight > 0) {
            output_.Overlay(run.output, run.weight, controller->Layer(static_cast<int>(i)).mask);
        }
    }
    // Last on purpose: a handler may call Play or swap the controller, and a new bind replaces
    // layers_, to which the loops above hold references. State changes made by a handler show in
    // the next step's pose.
    FireEvents();
}

void Animator::ApplyPose() {
    // If the controller was swapped or edited after the update and not bound again, the pose
    // belongs to the old one and is not written.
    if (Bound()) binding_.Apply(transform(), output_);
}

}  // namespace hc
