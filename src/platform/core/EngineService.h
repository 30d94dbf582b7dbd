#pragma once
// An engine service (physics, navigation, input, drawing, ...) hooks into the frame here.
namespace hc {

class EngineService {
public:
    virtual ~EngineService() = default;
    // Frame step 2: sample input for this frame.
    virtual void BeginFrame() {}
    // Frame step 3, before the start callbacks (every frame, whether fixed steps are due or not):
    // undo what only the picture needs, so game code sees simulated state (physics puts
    // interpolated bodies back on their simulated pose).
    virtual void BeginSimulation() {}
    // Inside each fixed step, after the physics-step callbacks: simulate, then deliver contacts.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // Before timed calls and sequences resume: hand finished background work to the main thread.
    virtual void DeliverCompletions() {}
    // Frame step 6, before the late per-frame callbacks.
    virtual void AnimationStep(float /*deltaTime*/) {}
    // Frame step 7: the 3D image and the retained UI, then the GUI pass between BeginGui and EndGui.
    virtual void Draw() {}
    virtual void BeginGui() {}
    virtual void EndGui() {}
    // Frame step 8, after destruction: commit what the frame wrote (the save store).
    virtual void EndFrame() {}
    // After every object of a freshly loaded scene ran its creation step.
    virtual void SceneLoaded() {}
    // Before the objects of the old scene are destroyed.
    virtual void SceneUnloading() {}
};

}  // namespace hc
