#pragma once
// The five guns of the game (the gun store's indices 0 to 4) as small models built from boxes and
// cylinders, with their handling: magazine, rate, reload, spread, sound.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace hc {

class Engine;
class GameObject;
class Transform;

struct GunSpec {
    const char* name;
    bool pistol;
    int magazine;
    float fireRate;    // seconds between shots
    float reloadTime;  // seconds
    int bulletsPerShot;
    float spread;
    float shake;
    float length;  // of the model, metres
};

class GunModels {
  public:
    static constexpr int kCount = 5;
    static const GunSpec& Spec(int index);
    static std::shared_ptr<AudioClip> Sound(int index);
    // The model, pointing along its forward axis with its grip at the origin, under `parent`. Its
    // child "Muzzle" sits at the barrel's end.
    static GameObject& Build(Engine& engine, int index, Transform* parent);
};

}  // namespace hc
