#pragma once
// Plays an animator controller on a character: its own parameter values, the state each layer is
// in, cross-fades, named events, and the blended pose it writes onto the joint objects under its
// object (see PoseBinding). Stepped by the animation service; disabling it (SetEnabled(false))
// freezes its states, times and pose until it is enabled again.
//
// Unknown parameter or state names log one warning per name and controller and are otherwise
// ignored: getters return false / 0.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorHash.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/Pose.h"
#include "platform/anim/PoseBinding.h"
#include "platform/core/Ref.h"

namespace hc {

class Animator : public AnimatedComponent {
  public:
    // Play's default: a state already playing keeps its time, another starts at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    bool applyRootMotion = false;  // characters are moved by their components; kept as a plain flag

    // Parameters.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // Eases toward `value` with a critically damped spring of `dampTime` seconds.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // States. `layer` -1 means the first layer that has the state.
    int LayerCount() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination while a cross-fade runs; empty otherwise.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Switches at once (ending any cross-fade); the next animation step advances from there.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    // By short or full-path hash; hash 0 is the layer's current state (Play(0, 0, 0.0f) rewinds it).
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Cross-fades over `durationSeconds`; does nothing when the layer is already in that state or
    // fading to it, so it can be called every frame.
    void CrossFade(std::string_view stateName, float durationSeconds, int layer = -1,
                   float normalizedTime = 0);
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Events: handlers run, in the order bound, when a playing state passes an event of that name.
    void BindEvent(std::string eventName, std::function<void()> handler);
    // Calls `operation` on `target` unless the target is gone (or being destroyed) by then.
    template <class T>
    void BindEvent(std::string eventName, Ref<T> target, void (T::*operation)()) {
        BindEvent(std::move(eventName), [target, operation] {
            if (T* t = target.Get(); t && !t->IsDestroying()) (t->*operation)();
        });
    }
    void UnbindEvents(std::string_view eventName);

    // The pose of the last animation step, before it was written to the joints.
    const Pose& CurrentPose() const { return output_; }
    // Looks the joints up again (after the body was rebuilt).
    void RebindJoints() { binding_.Reset(); }

    static int StringToHash(std::string_view text) { return AnimatorHash(text); }

  protected:
    void AnimationUpdate(float deltaTime) override;
    void ApplyPose() override;

  private:
    struct Value {
        bool flag = false;  // bools and triggers
        int integer = 0;
        float number = 0;
        float velocity = 0;  // of damped float sets
    };
    struct LayerRun {
        int state = -1;
        float time = 0;
        bool inTransition = false;
        int next = -1;
        float nextTime = 0;
        float fade = 0;
        float fadeDuration = 0;
        bool fromSnapshot = false;  // a fade that interrupted another starts from its last pose
        float weight = 1;
        Pose snapshot;
        Pose output;
    };

    bool Bound() const;
    void Bind();
    bool CheckController() const;
    // Index of the parameter if it exists with one of the accepted types; warns otherwise.
    int Parameter(std::string_view name, AnimatorParameterType type, const char* kind,
                  bool orTrigger = false) const;
    Value ValueAt(int index) const;
    float Numeric(int index) const;
    bool ValidLayer(int layer) const;
    int FindState(std::string_view stateName, int& layer) const;
    void WarnMissingState(std::string_view stateName) const;

    float StateLength(int layer, int state) const;
    float StateSpeed(int layer, int state) const;
    AnimatorStateInfo Info(int layer, int state, float time) const;
    void PlayState(int layer, int state, float normalizedTime);
    void BeginTransition(int layer, int state, float duration, float offset);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void Evaluate(int layer, float previous, float now);
    void SampleState(int layer, int state, float time, Pose& out);
    void CollectEvents(int layer, int state, float previous, float now);
    void FireEvents();

    std::shared_ptr<const AnimatorController> bound_;
    std::uint64_t boundRevision_ = 0;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    std::vector<std::pair<std::string, std::function<void()>>> handlers_;
    std::vector<std::string> firing_;
    Pose output_, scratchA_, scratchB_, treeA_, treeB_;
    PoseBinding binding_;
    mutable bool warnedNoController_ = false;
};

}  // namespace hc
