#pragma once
// The weapon package's effect pool: shows a copy of an effect template at a place for a lifetime
// and takes it back afterwards. Copies are kept switched off under the pool and reused, so blood,
// sparks and muzzle flashes cost no object creation once the pool is warm. A spawned copy may be
// parented to something else (a hit character); if that takes the copy with it when removed, the
// pool simply forgets it.
//
// One pool per scene is the class-wide instance; it is absent until a pool object exists, and
// callers test for it.
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Types.h"

namespace hc {

class EffectPool : public Component {
  public:
    static inline Ref<EffectPool> Instance;

    // Idle copies kept per template; more are removed when they come back.
    int maxIdlePerTemplate = 16;

    // Shows a copy (reused or new) at the pose, with its particles restarted; it goes back to the
    // pool after `lifeTime` seconds of game time. Null for a null template.
    GameObject* Spawn(const TemplateRef& effect, Vector3 position, Quaternion rotation, float lifeTime);
    GameObject* Spawn(const Template& effect, Vector3 position, Quaternion rotation, float lifeTime);

    int LiveCount() const { return static_cast<int>(live_.size()); }
    int IdleCount() const;
    // Copies ever created (not reused).
    int CreatedCount() const { return created_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Live {
        Ref<GameObject> object;
        const Template* effect;
        double due;
    };
    struct Idle {
        Ref<GameObject> object;
        const Template* effect;
    };
    void Return(Live& live);
    static void Restart(GameObject& object);

    std::vector<Live> live_;
    std::vector<Idle> idle_;
    int created_ = 0;
};

}  // namespace hc
