#pragma once
// Small builders shared by the car and the bike: mesh parts, the sound sources, the camera views,
// the handle trigger, the damage effects.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Types.h"

namespace hc {

class Engine;
class GameObject;
class Mesh;
class Transform;

class VehicleParts {
  public:
    static GameObject& Part(Engine& engine, Transform& parent, const char* name,
                            std::shared_ptr<const Mesh> mesh, Color color, Vector3 at, Vector3 size,
                            Vector3 euler = {0, 0, 0}, bool glow = false);
    // An empty marker object.
    static GameObject& Point(Engine& engine, Transform& parent, const char* name, Vector3 at,
                             Vector3 euler = {0, 0, 0});
    // A wheel model (tyre and hub) of the given radius and width, rolling about its x axis.
    static GameObject& Wheel(Engine& engine, Transform& parent, const char* name, Vector3 at, float radius,
                             float width);
    // "Sounds" with one silent source per clip, named as given.
    static void Sounds(Engine& engine, Transform& root,
                       const std::vector<std::pair<const char*, std::shared_ptr<AudioClip>>>& clips,
                       const char* loopingName);
    // "CameraViews" with the given view points (looking at the vehicle).
    static void CameraViews(Engine& engine, Transform& root, const std::vector<Vector3>& points);
    // The door handle: where the player stands to get in, facing the vehicle, with its trigger.
    static GameObject& HandleTrigger(Engine& engine, Transform& root, Vector3 standAt, float facingYaw,
                                     Vector3 boxSize);
    // Smoke and fire (switched off) and the nitro jets (not playing).
    static void DamageEffects(Engine& engine, Transform& root, Vector3 engineAt);
    static void NitroJets(Engine& engine, Transform& root, Vector3 left, Vector3 right);
};

}  // namespace hc
