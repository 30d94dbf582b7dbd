#pragma once
// The engine: owns the scene objects, runs the frame in its fixed order, loads scenes.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/DispatchList.h"
#include "platform/core/EngineService.h"
#include "platform/core/FramePhase.h"
#include "platform/core/FrameProfiler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectIndex.h"
#include "platform/core/Scheduler.h"
#include "platform/core/ServiceType.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace hc {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game (one at a time).
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Scenes. Build indices follow registration order.
    void RegisterScene(std::string name, SceneBuilder build);
    int SceneCountInBuild() const { return static_cast<int>(scenes_.size()); }
    int BuildIndexOf(std::string_view name) const;  // -1 when unknown
    // Requests take effect at the start of the next frame; the last request of a frame wins.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    void ReloadScene();
    const SceneInfo& ActiveScene() const { return activeScene_; }
    // Scene names requested since the last call.
    std::vector<std::string> TakeLoadRequests();

    // Objects.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation);
    GameObject& Instantiate(const Template& prefab);
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    // Objects created inside a build get their creation steps when the outermost build ends; by
    // then every object of the build counts as active, so those steps can find each other.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        return components_.FindFirst<T>();
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        return components_.FindAll<T>();
    }
    size_t ObjectCount() const { return objects_.size() - objectHoles_; }
    // Components waiting for their start step (for tests and tools).
    size_t QueuedStartCount() const { return startQueue_.size(); }

    // Time.
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }

    // Services. Each places its hooks in the frame phases when added (FramePhase.h); the
    // order of the phase table, not the order of adding, decides when they run.
    template <class T, class... Args>
    T& AddService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        services_.push_back(std::move(service));
        serviceByType_.clear();  // lookups that found nothing may find this one
        ref.RegisterPhases(phases_);
        return ref;
    }
    template <class T>
    T* GetService() const {
        const auto id = static_cast<size_t>(ServiceTypeId<T>());
        if (id >= serviceByType_.size()) serviceByType_.resize(id + 1, {false, nullptr});
        auto& [known, service] = serviceByType_[id];
        if (!known) {
            known = true;
            for (const auto& s : services_) {
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    service = t;
                    break;
                }
            }
        }
        return static_cast<T*>(service);
    }

    // Runs one frame; realDeltaTime is capped at 0.333 s and scaled by the time scale. At most
    // time().maxFixedStepsPerFrame fixed steps run; game time drops the whole steps beyond them.
    void RunFrame(float realDeltaTime);
    // The engine's own work of the input phase, before devices are sampled (scripts act here).
    std::function<void()> beforeInput;
    // Time per frame phase; off until switched on (--profile, F3, benchmarks).
    FrameProfiler& profiler() { return profiler_; }
    const FrameProfiler& profiler() const { return profiler_; }
    // Focus gained or lost, delivered to every component that listens.
    void SetFocus(bool focused);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    int targetFrameRate = -1;

    // Engine internals used by GameObject and Component.
    void Register(Component& component);
    void Relabel(GameObject& object, bool isTag, const std::string& from);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    // Runs a callback, logging instead of propagating any exception.
    template <class F>
    void Guard(F&& f);

private:
    struct DelayedDestroy {
        double due;
        std::shared_ptr<LifeToken> target;
    };

    template <class F>
    void RunPhase(FramePhase phase, F&& engineWork);
    void RunPhase(FramePhase phase);
    void TimedStarts();
    void ApplySceneLoad();
    void UnloadScene();
    void RunStarts();
    float PlayableDeltaTime(float scaled) const;
    void RunFixedSteps();
    template <class F>
    void Dispatch(const DispatchList& list, F&& call);
    void ProcessDestruction();
    // Removes destroyed objects that have no components left (normally all of this pass's).
    void RemoveDeadObjects(const std::vector<GameObject*>& destroyed);
    void DestroyDue();
    void QueueStart(Component& component);
    void MarkDestroying(GameObject& object);
    void MarkDestroying(Component& component);
    void RemoveDeadFromLists(const std::vector<Component*>& dead);

    static Engine* current_;

    TimeState time_;
    Scheduler scheduler_{time_};
    FramePhases phases_;
    FrameProfiler profiler_;
    std::vector<std::unique_ptr<EngineService>> services_;
    // Services by ServiceTypeId: looked up yet, and what was found (void*: T need not be complete).
    mutable std::vector<std::pair<bool, void*>> serviceByType_;
    ObjectIndex objectIndex_;
    ComponentRegistry components_;
    // In creation order; a removed object leaves a null hole until half of them are holes, so
    // removing one does not walk every object.
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t objectHoles_ = 0;
    // Destroyed objects kept because a component was added to them while they were destroyed.
    std::vector<GameObject*> lingering_;
    std::vector<GameObject*> buildingObjects_;
    DispatchList updateList_{0}, lateList_{1}, fixedList_{2}, guiList_{3}, focusList_{4};
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::pair<std::string, SceneBuilder>> scenes_;
    std::vector<std::string> loadRequests_;
    SceneInfo activeScene_;
    int pendingScene_ = -1;
    int buildDepth_ = 0;
    std::uint64_t nextCreationIndex_ = 0;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
};

template <class F>
void Engine::Guard(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("unknown failure in a callback");
    }
}

}  // namespace hc
