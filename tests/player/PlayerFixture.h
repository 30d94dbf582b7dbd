/*
 * Gives the player tests a common starting point and a way to move game time. The constructor
 * clears static state that would carry over from an earlier test, then adds the services to the
 * engine; derived fixtures build their scenes after that. The Add functions return references to
 * objects that live in the engine, so these end with it or with engine.Destroy. Time passes
 * through Frames and RunSeconds in steps of dt, and deferred work such as a component's start
 * shows after a frame has run.
 */
#pragma once
// A fresh engine with the services play needs, an in-memory store, the initial shared game state,
// and builders for the small scenes the player tests run in.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/player/PlayerSetup.h"
#include "core/ControlMode.h"
#include "core/GameControl.h"
#include "core/GlobalConstantFields.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputService.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Cursor.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureLibrary.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIService.h"
#include "player/PlayerCamera.h"
#include "player/ProjectileHitHandler.h"

namespace hc::testing {

class PlayerFixture : public ::testing::Test {
  protected:
    PlayerFixture() {
        ResetGlobalConstants();
        PlayerPrefs::Use(&store);
        RenderSettings::Reset();
        Cursor::Reset();
        Screen::Reset();
        Physics::ResetSettings();
        LayerMask::ResetNames();
        TextureLibrary::Clear();
        // Hooks left by an earlier test may capture that test's locals, which are gone by now, so
        // they are dropped before a frame can call them.
        ProjectileHitHandler::isBike = nullptr;
        PlayerCamera::onRiderShot = nullptr;
        // A fixed seed makes tests that draw from Random repeat from run to run.
        Random::Seed(7);
        input = &engine.AddService<InputService>();
        engine.AddService<UIService>();
        engine.AddService<PhysicsWorld>();
        engine.AddService<AnimationService>();
        engine.AddService<AudioService>(std::make_unique<SilentAudioDevice>());
    }
    // A destructor's body runs before the members are destroyed, so PlayerPrefs lets go of the
    // store while it still exists. The engine is torn down after that, with no store attached.
    ~PlayerFixture() override { PlayerPrefs::Use(nullptr); }

    // The animator parameters the player's components set.
    static std::shared_ptr<AnimatorController> PlayerController() {
        auto controller = std::make_shared<AnimatorController>("player");
        // Tests read these parameters back through the animator, so one that a component newly
        // sets belongs in these lists too.
        for (const char* name : {"isPunch", "isPunch2", "isKick", "isKick2", "isDead", "isSwimming",
                                 "isShooting", "isPistol", "isRunFast", "isReloading"}) {
            controller->AddBool(name);
        }
        for (const char* name : {"Forward", "Turn"}) controller->AddFloat(name);
        for (const char* name : {"Crouch", "OnGround"}) controller->AddBool(name);
        controller->AddFloat("Jump");
        controller->AddFloat("JumpLeg");
        return controller;
    }

    GameControl& AddGameControl(ControlMode mode) {
        auto& control = engine.CreateGameObject("AIControl").AddComponent<GameControl>();
        control.controlMode = mode;
        return control;
    }

    // By default the top face is at y = -0.5 + 0.5 = 0 and the floor reaches 30 units to each side
    // of the origin.
    GameObject& AddFloor(Vector3 center = {0, -0.5f, 0}, Vector3 size = {60, 1, 60}) {
        GameObject& floor = engine.CreateGameObject("Floor");
        floor.transform().SetPosition(center);
        floor.AddComponent<BoxCollider>().size = size;
        return floor;
    }

    // center is the middle of the box, not its foot: a wall of height 3 stands on the default
    // floor when its y is 1.5.
    GameObject& AddWall(Vector3 center, Vector3 size, const std::string& tag = "building") {
        GameObject& wall = engine.CreateGameObject("Wall");
        wall.tag = tag;
        wall.transform().SetPosition(center);
        wall.AddComponent<BoxCollider>().size = size;
        return wall;
    }

    // The main camera, looking along `yaw` degrees.
    GameObject& AddCamera(Vector3 position = {0, 2, -4}, float yaw = 0) {
        GameObject& rig = engine.CreateGameObject("Main Camera");
        rig.tag = "MainCamera";
        rig.transform().SetPositionAndRotation(position, Rot::Euler(0, yaw, 0));
        rig.AddComponent<Camera>();
        return rig;
    }

    // A plain body of the kind the player templates build: capsule, rigid body, animator.
    GameObject& AddBody(Vector3 position = {0, 0.02f, 0}) {
        GameObject& body = engine.CreateGameObject("Player");
        body.tag = "Player";
        body.transform().SetPosition(position);
        auto& capsule = body.AddComponent<CapsuleCollider>();
        capsule.height = 1.8f;
        capsule.radius = 0.3f;
        // With height 1.8 and the centre at 0.9, the capsule's lowest point is the object's
        // origin, which starts 0.02 above the default floor.
        capsule.center = {0, 0.9f, 0};
        auto& rigidbody = body.AddComponent<Rigidbody>();
        rigidbody.mass = 70;
        // Physics may move the body but not tip it over.
        rigidbody.constraints = RigidbodyConstraints::FreezeRotation;
        body.AddComponent<Animator>().controller = PlayerController();
        return body;
    }

    GameObject& AddEquippedPlayer(Vector3 position = {0, 0.02f, 0}) {
        GameObject& body = AddBody(position);
        EquipPlayer(engine, body);
        return body;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }
    // Whole frames until `seconds` of game time have passed.
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds / dt + 0.5)); }
    double Now() const { return engine.time().time; }

    float dt = 1.0f / 60;
    // The store and the log are declared before the engine, so they are built before it and
    // destroyed after it.
    MemoryStore store;
    CaptureSink log;
    Engine engine;
    InputService* input = nullptr;
};

}  // namespace hc::testing
