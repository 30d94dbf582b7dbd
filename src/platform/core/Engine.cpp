/*
 * Builds scenes and objects, wakes, starts and stops their components, and takes them through the
 * phases of each frame. Register puts a component into the type registry and the dispatch lists
 * its mask asks for, and the phases walk those lists. Destruction has two halves: marking stops a
 * component at once, while its last steps and its deletion wait for ProcessDestruction. A scene
 * load is likewise only noted, then applied at the start of the next RunFrame. Objects made
 * between BeginBuild and EndBuild wait and become active together.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace hc {

namespace {
// A small tolerance so that float frame times summing to a step count as a step.
constexpr double kStepTolerance = 1e-7;
}  // namespace

Engine* Engine::current_ = nullptr;

Engine::Engine() { current_ = this; }

Engine::~Engine() {
    // Tear down as a scene unload would, so destroyed steps run and handles go null.
    for (auto& object : objects_) {
        // objects_ has null entries where objects were deleted and the holes not yet closed.
        if (object && !object->IsDestroying()) MarkDestroying(*object);
    }
    ProcessDestruction();
    // Services go after the components, so disable and destroy steps still find the services they
    // registered with.
    services_.clear();
    Log::DeliverQueued();  // lines of worker threads the services just joined
    // A newer engine may have taken over as current; destroying the older one must not clear it.
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

Engine* Engine::CurrentOrNull() { return current_; }

// ---- scenes -------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder build) {
    scenes_.emplace_back(std::move(name), std::move(build));
}

// The build index is the place in registration order; of two scenes with the same name the first
// is found.
int Engine::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].first == name) return static_cast<int>(i);
    }
    return -1;
}

void Engine::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '", name, "' couldn't be loaded because it is not in the build list");
        return;
    }
    LoadScene(index);
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        Log::Error("Scene with build index ", buildIndex, " couldn't be loaded because it is not in the build list");
        return;
    }
    // A later request before the next frame replaces this one, so only the last scene asked for is
    // built, while loadRequests_ keeps the name of every accepted request.
    pendingScene_ = buildIndex;
    loadRequests_.push_back(scenes_[static_cast<size_t>(buildIndex)].first);
}

void Engine::ReloadScene() { LoadScene(activeScene_.buildIndex); }

std::vector<std::string> Engine::TakeLoadRequests() {
    std::vector<std::string> out;
    out.swap(loadRequests_);
    return out;
}

void Engine::UnloadScene() {
    for (auto& object : objects_) {
        // Persistence is asked only of the object itself: a persistent object below one that is
        // not persistent goes with its parent.
        if (object && !object->IsPersistent() && !object->IsDestroying()) MarkDestroying(*object);
    }
    ProcessDestruction();
}

void Engine::ApplySceneLoad() {
    // Needs a pending scene, as RunFrame checks. It is taken before anything else runs, so a
    // LoadScene made by a destroy step or by the builder stays pending for the next frame.
    const int index = std::exchange(pendingScene_, -1);
    UnloadScene();
    activeScene_ = {scenes_[static_cast<size_t>(index)].first, index};
    // RunFrame has already added this frame's time, so the scene's first frame reads zero.
    time_.timeSinceLevelLoad = 0;
    BeginBuild();
    Guard([&] { scenes_[static_cast<size_t>(index)].second(*this); });
    EndBuild();
}

// ---- objects ------------------------------------------------------------------------------

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this));
    GameObject& ref = *object;
    ref.name = std::move(name);
    ref.creationIndex_ = nextCreationIndex_++;
    objectIndex_.Add(ref);
    ref.indexed_ = true;
    // Must stay equal to the object's index in objects_, because deletion goes straight to that
    // place.
    ref.slot_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    }
    // Within a build the object is only noted and EndBuild activates it; outside one it takes its
    // active state now.
    if (buildDepth_ > 0) {
        buildingObjects_.push_back(&ref);
    } else {
        ref.built_ = true;
        ref.RefreshHierarchyActive();
    }
    return ref;
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    // Builds nest, as when a scene builder instantiates a template; only the outermost end
    // activates anything.
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Taken out first, because creation steps below may instantiate again and that inner build
    // needs a list of its own.
    built.swap(buildingObjects_);
    for (GameObject* object : built) object->built_ = true;
    // The whole tree counts as active before its first creation step runs, so creation steps
    // find the other objects of their scene or copy (by tag, by type, among children).
    for (GameObject* object : built) {
        if (!object->IsDestroying()) object->SetActiveInHierarchy(object->HierarchyActive());
    }
    // In creation order; a step that switches an object off leaves its subtree waiting.
    for (GameObject* object : built) {
        if (!object->IsDestroying() && object->activeInHierarchy_) object->ActivateComponents();
    }
    // Objects from outside the build that were parented into it.
    for (GameObject* object : built) {
        if (object->IsDestroying()) continue;
        // A copy, so the loop holds even if a refresh changes the children.
        std::vector<Transform*> children = object->transform_.Children();
        for (Transform* child : children) {
            GameObject& c = child->gameObject();
            if (!c.IsDestroying() && c.activeInHierarchy_ != c.HierarchyActive()) c.RefreshHierarchyActive();
        }
    }
}

GameObject& Engine::Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation) {
    BeginBuild();
    GameObject* root = nullptr;
    try {
        root = &prefab.Build(*this);
        // Placed before EndBuild, so Awake and OnEnable already see the final position.
        root->transform().SetPositionAndRotation(position, rotation);
    } catch (...) {
        // Keeps the build depth balanced; otherwise later objects would wait for an end that never
        // comes.
        EndBuild();
        throw;
    }
    EndBuild();
    return *root;
}

GameObject& Engine::Instantiate(const Template& prefab) { return Instantiate(prefab, Vector3{0, 0, 0}, kIdentity); }

// The delay counts in scaled time, so it stands still while the time scale is zero. A zero or
// negative delay marks the object now.
void Engine::Destroy(GameObject& object, float delaySeconds) {
    if (object.IsDestroying()) return;
    if (delaySeconds > 0) {
        // The token is kept instead of the object, which may be deleted by other means before the
        // time is up.
        delayedDestroys_.push_back({time_.time + delaySeconds, object.Token()});
        return;
    }
    MarkDestroying(object);
}

void Engine::Destroy(Component& component) {
    if (!component.IsDestroying()) MarkDestroying(component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Starts from the root, so calling this on a child keeps its whole tree through scene loads.
    Transform& root = object.transform().Root();
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().persistent_ = true;
        for (Transform* child : t->Children()) stack.push_back(child);
    }
}

void Engine::MarkDestroying(GameObject& object) {
    // Flagged before its components and children are visited; with the IsDestroying tests this
    // puts each one in the queue once.
    object.MarkDestroying();
    destroyObjects_.push_back(&object);
    for (auto& component : object.components_) {
        if (!component->IsDestroying()) MarkDestroying(*component);
    }
    for (Transform* child : object.transform_.Children()) {
        if (!child->gameObject().IsDestroying()) MarkDestroying(child->gameObject());
    }
}

void Engine::MarkDestroying(Component& component) {
    component.MarkDestroying();
    // With the flag set this turns runnable_ off, so passes later in the same frame skip the
    // component although it is still in their lists.
    component.RefreshRunnable();
    scheduler_.CancelCalls(component);
    scheduler_.StopSequences(component);
    destroyComponents_.push_back(&component);
}

void Engine::ProcessDestruction() {
    // Disable and destroy steps can mark more objects and components; the loop goes on until both
    // queues stay empty.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyComponents_);
        // The steps of the whole batch run before one of its components is deleted, so they can
        // still reach each other. OnDisable runs only for those whose OnEnable ran, OnDestroy only
        // for those that woke.
        for (Component* c : components) {
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                Guard([c] { c->RunDisable(); });
            }
            if (c->awake_) Guard([c] { c->OnDestroy(); });
        }
        // The lists and the registry hold plain pointers and read the components' slots and keys,
        // so they must let go before the deletion below.
        RemoveDeadFromLists(components);
        components_.Drop(components);
        scheduler_.DropDestroyed();
        for (Component* c : components) {
            auto& owned = c->owner_->components_;
            auto it = std::find_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; });
            if (it != owned.end()) owned.erase(it);  // deletes the component; its handles go null
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyObjects_);
        for (GameObject* object : objects) {
            if (std::exchange(object->indexed_, false)) objectIndex_.Remove(*object);
            // Links are cut on both sides, so a transform that survives keeps no pointer to a
            // deleted one.
            for (Transform* child : object->transform_.children_) child->parent_ = nullptr;
            object->transform_.children_.clear();
            object->transform_.DetachFromParent();
        }
        RemoveDeadObjects(objects);
    }
}

void Engine::RemoveDeadObjects(const std::vector<GameObject*>& destroyed) {
    auto remove = [this](GameObject* object) {
        // An object marked by a step of the current batch gets here in the same pass, while its
        // components wait in the next batch. It lingers until they are gone, and the next call
        // tries it again.
        if (!object->components_.empty()) return false;
        objects_[object->slot_].reset();  // deletes the object; its handles go null
        ++objectHoles_;
        return true;
    };
    std::erase_if(lingering_, remove);
    for (GameObject* object : destroyed) {
        if (!remove(object)) lingering_.push_back(object);
    }
    // With 100 places, 50 holes are left alone; at 51 the 49 objects close up and get new slots.
    if (objectHoles_ * 2 <= objects_.size()) return;
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    objectHoles_ = 0;
}

void Engine::RemoveDeadFromLists(const std::vector<Component*>& dead) {
    for (Component* c : dead) {
        const std::uint32_t mask = c->callbackMask_;
        if (mask & kCbUpdate) updateList_.Remove(*c);
        if (mask & kCbLateUpdate) lateList_.Remove(*c);
        if (mask & kCbFixedUpdate) fixedList_.Remove(*c);
        if (mask & kCbOnGUI) guiList_.Remove(*c);
        if (mask & kCbFocus) focusList_.Remove(*c);
    }
    // Closing moves entries, which would upset a pass in progress; destruction runs in phases that
    // are not walking these lists.
    for (DispatchList* list : {&updateList_, &lateList_, &fixedList_, &guiList_, &focusList_})
        list->CloseHoles();
    std::erase_if(startQueue_, [](Component* c) { return c->IsDestroying(); });
}

// The flag picks the kind of label: false searches names, true searches tags.
GameObject* Engine::Find(std::string_view name) const { return objectIndex_.First(false, name); }

GameObject* Engine::FindWithTag(std::string_view tag) const { return objectIndex_.First(true, tag); }

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    return objectIndex_.All(true, tag);
}

void Engine::Relabel(GameObject& object, bool isTag, const std::string& from) {
    // The new label is read from the object, so it must be set before this call; `from` is the old
    // one.
    objectIndex_.Relabel(object, isTag, from, isTag ? object.tag.str() : object.name.str());
}

// ---- component lifecycle --------------------------------------------------------------------

void Engine::Register(Component& component) {
    // The registry sorts by this index, so it is set before Add. Owner, type id and callback mask
    // must be in place already. Contact bits have no list here.
    component.creationIndex_ = nextCreationIndex_++;
    components_.Add(component);
    std::uint32_t mask = component.callbackMask_;
    if (mask & kCbUpdate) updateList_.Add(component);
    if (mask & kCbLateUpdate) lateList_.Add(component);
    if (mask & kCbFixedUpdate) fixedList_.Add(component);
    if (mask & kCbOnGUI) guiList_.Add(component);
    if (mask & kCbFocus) focusList_.Add(component);
}

void Engine::QueueStart(Component& c) {
    // Only components that can start now wait in the queue; one that is off is queued when enabled.
    if (c.started_ || c.startQueued_ || !c.enabled_ || c.IsDestroying() || !c.owner_->activeInHierarchy_) {
        return;
    }
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Engine::ActivateComponent(Component& c) {
    GameObject& object = *c.owner_;
    if (!c.awake_) {
        // Set before Awake, so that a step which activates the component again cannot wake it
        // twice. Awake does not depend on enabled_.
        c.awake_ = true;
        // Queued ahead of Awake, so this component starts before those that its Awake creates.
        QueueStart(c);
        Guard([&c] { c.Awake(); });
    }
    // Asked after Awake, which may have disabled the component, switched its object off or
    // destroyed it.
    if (c.enabled_ && !c.enableNotified_ && object.activeInHierarchy_ && !c.IsDestroying()) {
        c.enableNotified_ = true;
        QueueStart(c);
        Guard([&c] { c.RunEnable(); });
    }
    c.RefreshRunnable();
}

void Engine::DeactivateComponent(Component& c) {
    // Sequences end when the object goes inactive, unlike SetEnabled(false), which leaves them
    // running. Timed calls are kept in both cases.
    scheduler_.StopSequences(c);
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        Guard([&c] { c.RunDisable(); });
    }
    c.RefreshRunnable();
}

void Engine::RunStarts() {
    // Each pass sees only what was queued since the last one. Starts may queue more components,
    // which start in the same pass; one switched off or destroyed before its turn just leaves.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared even if the start is skipped, so the component can be queued again when it is
        // next enabled.
        c->startQueued_ = false;
        if (c->started_ || c->IsDestroying() || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        c->started_ = true;
        c->RefreshRunnable();
        Guard([c] { c->Start(); });
    }
    startQueue_.clear();
}

// ---- the frame ------------------------------------------------------------------------------

template <class F>
void Engine::Dispatch(const DispatchList& list, F&& call) {
    // Components added during the pass wait for the next one.
    const size_t count = list.size();
    // Goes by index, because a call may add components and move the storage. runnable_ is read
    // just before each call, so a component switched off earlier in the pass is skipped.
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->runnable_) Guard([&] { call(c); });
    }
}

void Engine::SetFocus(bool focused) {
    // Dispatch tests runnable_, so a component that has not started yet is not told of the change.
    Dispatch(focusList_, [focused](Component* c) { c->OnApplicationFocus(focused); });
}

// Shortens the frame so that it owes no more fixed steps than the cap, which slows game time
// instead of letting physics fall behind it. With a step of 0.02, a cap of 5 and an empty
// accumulator, 0.2 seconds owe 10 steps; the 5 too many are cut and 0.1 is returned.
float Engine::PlayableDeltaTime(float scaled) const {
    const double step = time_.fixedDeltaTime;
    if (!(step > 0)) return scaled;
    const double cap = std::max(time_.maxFixedStepsPerFrame, 1);
    const double owed = std::floor((fixedAccumulator_ + scaled + kStepTolerance) / step);
    if (owed <= cap) return scaled;
    return static_cast<float>(scaled - (owed - cap) * step);
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    const int cap = std::max(time_.maxFixedStepsPerFrame, 1);
    // With a step of 0.02 and 0.05 seconds saved up, two steps run and 0.01 stays for the next
    // frame. The time scale is read again each round, so a pause made during a step stops the
    // rest.
    for (int ran = 0; ran < cap && time_.timeScale > 0 && fixedAccumulator_ + kStepTolerance >= step; ++ran) {
        fixedAccumulator_ -= step;
        time_.inFixedStep = true;
        time_.fixedTime += step;
        // Components move first, then the simulation runs, then contacts are delivered; the last
        // two do their work through hooks.
        RunPhase(FramePhase::PhysicsCallbacks,
                 [this] { Dispatch(fixedList_, [](Component* c) { c->FixedUpdate(); }); });
        RunPhase(FramePhase::PhysicsSimulate);
        RunPhase(FramePhase::Contacts);
        time_.inFixedStep = false;
        // Components made during this step start before the next step calls their FixedUpdate.
        TimedStarts();
    }
    // Steps still owed after the cap (the step length, the cap or the time scale changed during
    // the frame) are dropped too, never carried into the next frame.
    if (step > 0 && fixedAccumulator_ + kStepTolerance >= step) {
        // Only the part below one step is kept: 0.07 with a step of 0.02 leaves 0.01.
        fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
    }
    // The tolerance lets a step run slightly early, which can leave a tiny negative rest.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

// Runs hooks with a negative order, then the engine's own work, then the other hooks. This relies
// on the hooks being sorted by order, as the first loop stops at the first one that is not
// negative.
template <class F>
void Engine::RunPhase(FramePhase phase, F&& engineWork) {
    PhaseTimer timer(profiler_, phase);
    const auto& hooks = phases_.Hooks(phase);
    size_t i = 0;
    for (; i < hooks.size() && hooks[i].order < 0; ++i) hooks[i].hook(time_);
    engineWork();
    for (; i < hooks.size(); ++i) hooks[i].hook(time_);
}

void Engine::RunPhase(FramePhase phase) {
    RunPhase(phase, [] {});
}

// Books the time under the Start phase without calling that phase's hooks again.
void Engine::TimedStarts() {
    PhaseTimer timer(profiler_, FramePhase::Start);
    RunStarts();
}

void Engine::DestroyDue() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (it->due <= time_.time + 1e-6) {
            // Null when the object was deleted before its time; the entry is then just dropped.
            // Entries come from Destroy on a GameObject, which makes the cast below valid.
            if (Object* target = it->target->object) {
                auto* object = static_cast<GameObject*>(target);
                if (!object->IsDestroying()) MarkDestroying(*object);
            }
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
}

void Engine::RunFrame(float realDeltaTime) {
    profiler_.BeginFrame();
    // A two second stall counts as 0.333 seconds, and a negative time as zero.
    const float capped = std::clamp(realDeltaTime, 0.0f, 0.333f);
    time_.unscaledDeltaTime = capped;
    // Must come before time_.time and RunFixedSteps use it, so that game time and physics advance
    // by the same shortened amount. Unscaled time keeps the uncut value.
    time_.deltaTime = PlayableDeltaTime(capped * time_.timeScale);
    time_.frameCount += 1;
    time_.time += time_.deltaTime;
    time_.unscaledTime += capped;
    time_.timeSinceLevelLoad += time_.deltaTime;

    // The phases of FramePhase.h; starts queued by any of them run before the next one.
    if (pendingScene_ >= 0) RunPhase(FramePhase::SceneLoad, [this] { ApplySceneLoad(); });
    RunPhase(FramePhase::Input, [this] {
        if (beforeInput) beforeInput();
    });
    // Components queued since the last frame start here, before their first FixedUpdate or Update.
    RunPhase(FramePhase::Start, [this] { RunStarts(); });
    RunFixedSteps();
    RunPhase(FramePhase::Update, [this] { Dispatch(updateList_, [](Component* c) { c->Update(); }); });
    TimedStarts();
    RunPhase(FramePhase::Completions, [] { Log::DeliverQueued(); });
    RunPhase(FramePhase::TimedCalls, [this] { scheduler_.RunDueCalls(); });
    RunPhase(FramePhase::Sequences, [this] { scheduler_.ResumeSequences(); });
    // Covers components queued by log delivery, timed calls and sequences, so they are ready for
    // LateUpdate.
    TimedStarts();
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::LateUpdate, [this] { Dispatch(lateList_, [](Component* c) { c->LateUpdate(); }); });
    TimedStarts();
    RunPhase(FramePhase::Draw);
    RunPhase(FramePhase::Gui, [this] { Dispatch(guiList_, [](Component* c) { c->OnGUI(); }); });
    RunPhase(FramePhase::AudioSubmit);
    RunPhase(FramePhase::EndOfFrame, [this] { scheduler_.ResumeEndOfFrame(); });
    // Delayed destroys that are due are marked first and so leave in this same frame. Objects
    // marked earlier in the frame have stayed in memory until now, so references held by running
    // steps remained valid.
    RunPhase(FramePhase::Destruction, [this] {
        DestroyDue();
        ProcessDestruction();
    });
    RunPhase(FramePhase::Commit);
    profiler_.EndFrame();
}

}  // namespace hc
