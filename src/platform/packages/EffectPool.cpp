/*
 * Lends out effect copies for a set time and reuses them. Spawn takes an idle copy or creates one
 * and notes in live_ when it is due; Update finds the due ones and hands them to Return, which
 * parks or destroys them. Idle copies are matched by the template's address, so a template must
 * stay at one address for its copies to be reused.
 */
#include "platform/packages/EffectPool.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace hc {

void EffectPool::Awake() {
    Instance = this;
}

void EffectPool::OnDestroy() {
    // Cleared only if it still points here, as another pool may have taken the place since.
    if (Instance.Get() == this) Instance.Reset();
}

int EffectPool::IdleCount() const {
    return static_cast<int>(
        std::count_if(idle_.begin(), idle_.end(), [](const Idle& i) { return i.object; }));
}

GameObject* EffectPool::Spawn(const TemplateRef& effect, Vector3 position, Quaternion rotation,
                              float lifeTime) {
    return effect ? Spawn(*effect, position, rotation, lifeTime) : nullptr;
}

GameObject* EffectPool::Spawn(const Template& effect, Vector3 position, Quaternion rotation, float lifeTime) {
    GameObject* copy = nullptr;
    for (auto it = idle_.begin(); it != idle_.end();) {
        // Entries whose object is gone are dropped on the way. The search stops at a match, so
        // dead ones can remain behind it; IdleCount skips those.
        if (!it->object) {
            it = idle_.erase(it);
            continue;
        }
        if (it->effect == &effect) {
            copy = it->object.Get();
            idle_.erase(it);
            break;
        }
        ++it;
    }
    if (copy) {
        copy->transform().SetParent(nullptr, false);
        copy->transform().SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
        // A reused copy may still hold particles from its last showing.
        Restart(*copy);
    } else {
        copy = &Engine::Current().Instantiate(effect, position, rotation);
        ++created_;
    }
    live_.push_back({copy, &effect, Time::time() + static_cast<double>(lifeTime)});
    return copy;
}

void EffectPool::Restart(GameObject& object) {
    for (ParticleSystem* particles : object.GetComponentsInChildren<ParticleSystem>()) {
        particles->Clear();
        particles->Play();
    }
}

void EffectPool::Return(Live& live) {
    GameObject* object = live.object.Get();
    if (!object || object->IsDestroying()) return;
    int kept = 0;
    // Counts the living idle copies of this template. At the default limit of 16, a copy that
    // comes back to find 16 waiting is destroyed.
    for (const Idle& i : idle_) kept += i.effect == live.effect && i.object ? 1 : 0;
    if (kept >= maxIdlePerTemplate) {
        Engine::Current().Destroy(*object);
        return;
    }
    object->SetActive(false);
    // The copy may hang under another object by now; moving it back keeps it from being removed
    // along with that object.
    object->transform().SetParent(&transform(), false);
    idle_.push_back({object, live.effect});
}

void EffectPool::Update() {
    const double now = Time::time();
    for (size_t i = 0; i < live_.size();) {
        if (!live_[i].object) {
            live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (live_[i].due <= now + 1e-6) {
            // Copied out before the erase, after which live_[i] would be the next entry. For the
            // same reason i does not advance here.
            Live done = live_[i];
            live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
            Return(done);
        } else {
            ++i;
        }
    }
}

}  // namespace hc
