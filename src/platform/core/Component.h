#pragma once
// Behaviour attached to a scene object. The engine calls the virtual steps below in the
// frame order of the engine; a component overrides only those it needs.
#include <cstdint>
#include <functional>

#include "platform/core/ComponentType.h"
#include "platform/core/DispatchList.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hc {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return activeAndEnabled_; }

    // Engine steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}

    // Runs one of this component's own operations after `seconds` of scaled time.
    // Survives disabling; dropped when the component is destroyed.
    template <class C>
    void Invoke(void (C::*operation)(), float seconds) {
        ScheduleCall([self = static_cast<C*>(this), operation] { (self->*operation)(); }, seconds, -1.0f);
    }
    // First after `seconds`, then every `rate` seconds.
    template <class C>
    void InvokeRepeating(void (C::*operation)(), float seconds, float rate) {
        ScheduleCall([self = static_cast<C*>(this), operation] { (self->*operation)(); }, seconds, rate);
    }
    void CancelInvoke();
    bool IsInvoking() const;

    // Starts a timed sequence owned by this component; it runs to its first wait at once.
    // Returns false (and starts nothing) when the object is inactive.
    bool StartCoroutine(Task task);
    void StopAllCoroutines();

    // Engine bookkeeping.
    // The id of this component's own class (ComponentTypeId of the class AddComponent made).
    int TypeId() const { return typeId_; }
    std::uint32_t CallbackMask() const { return callbackMask_; }
    bool IsAwake() const { return awake_; }
    bool HasStarted() const { return started_; }
    // Cheap test used by the frame loop: started, enabled, active, not being destroyed.
    bool CanRun() const { return runnable_; }

protected:
    // Engine-side halves of the enable steps, for engine components that register with a service:
    // EngineEnable runs just before OnEnable, EngineDisable just after OnDisable, whether or not a
    // subclass's OnEnable or OnDisable calls its base. Engine components mark theirs final.
    virtual void EngineEnable() {}
    virtual void EngineDisable() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class Scheduler;
    friend class ComponentRegistry;
    friend class DispatchList;
    void ScheduleCall(std::function<void()> call, float seconds, float rate);
    void RefreshRunnable();
    // OnEnable and OnDisable with their engine-side halves.
    void RunEnable();
    void RunDisable();

    GameObject* owner_ = nullptr;
    int typeId_ = -1;
    std::uint32_t callbackMask_ = 0;
    std::uint64_t creationIndex_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
    std::uint64_t invokeGeneration_ = 0;
    int pendingCalls_ = 0;
    int runningSequences_ = 0;
    std::uint32_t dispatchSlots_[DispatchList::kKinds] = {};  // place in each frame callback list
};

}  // namespace hc
