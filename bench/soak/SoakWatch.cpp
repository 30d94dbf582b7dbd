/*
 * Checks the running scene after each frame and collects faults and population figures. AfterFrame
 * first handles scene changes and the manager's head count, then walks the people tagged "Human",
 * keeping one record per creation index in seen_, and finally drops the records of those who are
 * gone. The free helpers decide who ought to be walking and describe what surrounds a stuck
 * walker. Deaths, removals and standing time come from comparing this frame with the stored
 * record, so it has to be called after every frame.
 */
#include "bench/soak/SoakWatch.h"

#include <cmath>
#include <unordered_set>

#include "ai/AICharacterControl.h"
#include "ai/FarObjectRemover.h"
#include "core/AIContoller.h"
#include "platform/core/Engine.h"
#include "platform/core/Text.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hc::bench {

namespace {
constexpr float kMoved = 0.3f;       // farther than this since the last check counts as moving
constexpr float kStillSlack = 0.5f;  // a walker this close to its stopping distance has arrived

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// Wants to walk: an enabled agent with a planned path whose end it has not reached.
bool WantsToWalk(const AICharacterControl& brain) {
    const NavMeshAgent* agent = brain.agent.Get();
    if (!agent || !agent->IsActiveAndEnabled() || agent->PathPending() || !agent->HasPath()) return false;
    const float left = agent->RemainingDistance();
    // With a stopping distance of 1, a walker counts as still under way only above 1.5 left.
    return std::isfinite(left) && left > agent->stoppingDistance + kStillSlack;
}
// What stands closest to a stuck walker: the nearest other agent, and whether it moves.
std::string NearestOther(Engine& engine, const GameObject& self) {
    const NavMeshAgent* nearest = nullptr;
    float best = 1e9f;
    for (NavMeshAgent* other : engine.FindObjectsOfType<NavMeshAgent>()) {
        if (&other->gameObject() == &self) continue;
        const float d = Vec::Distance(other->transform().Position(), self.transform().Position());
        if (d < best) {
            best = d;
            nearest = other;
        }
    }
    if (!nearest) return "";
    return Concat("; nearest agent ", nearest->gameObject().name, " ", FormatFixed(best, 1), " away at ",
                  FormatFixed(Vec::Magnitude(nearest->Velocity()), 2), " m/s");
}
// The colliders of other objects within about half a metre of the walker's body, named by their
// topmost object: what may hold it, next to the nearest agent.
std::string Nearby(GameObject& self) {
    std::string out;
    // Centred 1 m above the object's position, so the sphere spans heights 0.15 to 1.85 over it.
    const Vector3 at = self.transform().Position() + Vector3{0, 1.0f, 0};
    for (Collider* c :
         Physics::OverlapSphere(at, 0.85f, Physics::kAllLayers, QueryTriggerInteraction::Collide)) {
        Transform& root = c->transform().Root();
        // The walker's own colliders share its root and are skipped.
        if (&root == &self.transform().Root()) continue;
        out += Concat(out.empty() ? "; near " : ", ", root.gameObject().name, "/", c->gameObject().name,
                      " (layer ", c->gameObject().layer, c->isTrigger ? ", trigger)" : ")");
    }
    return out;
}
}  // namespace

void SoakWatch::Report(double t, std::string what) {
    // Keeps the first 50 faults and drops later ones, since a count over the cap is reported again
    // in every frame it lasts.
    if (faults_.size() < 50) faults_.push_back({t, std::move(what)});
}

void SoakWatch::AfterFrame(Engine& engine) {
    const double t = engine.time().unscaledTime;
    if (engine.ActiveScene().name != scene_ || engine.time().frameCount == 1) {
        scene_ = engine.ActiveScene().name;
        ++sceneLoads_;
        // Forgetting the old scene's people here keeps them from being counted as removed below;
        // lastCount_ at 0 makes the new scene's population count as created.
        seen_.clear();
        lastCount_ = 0;
    }
    AIContoller* manager = AIContoller::manager.Get();
    if (!manager) return;

    const int count = manager->currentHumans;
    if (count > manager->maxHumans)
        Report(t, Concat("live count ", count, " over the cap ", manager->maxHumans));
    if (count > maxCount_) maxCount_ = count;
    // Only net rises count: one death and one spawn within the same frame leave the sum unchanged.
    if (count > lastCount_) created_ += count - lastCount_;
    lastCount_ = count;
    const auto minute = static_cast<size_t>(t / 60);
    // Stores the count at the first frame of each minute. Minutes that were skipped, say from 0
    // straight to 2, are filled with the current count.
    if (countByMinute_.size() <= minute) countByMinute_.resize(minute + 1, count);

    std::unordered_set<std::uint64_t> present;
    int live = 0;
    for (GameObject* person : engine.FindGameObjectsWithTag("Human")) {
        const std::uint64_t id = person->CreationIndex();
        present.insert(id);
        const Transform& body = person->transform();
        const Vector3 at = body.Position();
        const AICharacterControl* brain = person->GetComponent<AICharacterControl>();
        const bool spawned = person->GetComponent<FarObjectRemover>() != nullptr;
        if (brain && spawned) ++live;
        // An existing record is left as it is. Someone first seen without a brain starts as not
        // alive, so no death is counted for them.
        auto [it, fresh] = seen_.try_emplace(id, Seen{at, t, brain != nullptr, false});
        Seen& s = it->second;
        // Losing the AICharacterControl is what marks a death, and clearing alive makes it count
        // once.
        if (!fresh && s.alive && !brain) {
            s.alive = false;
            ++deaths_;
        }
        // One pose, fall or stuck fault per person; deaths are still noticed because they are
        // checked above.
        if (s.faulted) continue;
        if (!Finite(at) || !Finite(body.Rotation())) {
            Report(t, Concat(person->name, " has a pose that is not a number"));
            s.faulted = true;
            continue;
        }
        if (at.y < kFloor) {
            Report(t, Concat(person->name, " fell through the world at (", FormatFixed(at.x, 1), ", ",
                             FormatFixed(at.z, 1), ")"));
            s.faulted = true;
            continue;
        }
        // The anchor s.at stays put until the walker is over 0.3 away from it, so slow steps add
        // up: 0.02 a frame passes it after about 16 frames and restarts the clock.
        if (!brain || !WantsToWalk(*brain) || Vec::Distance(at, s.at) > kMoved) {
            s.at = at;
            s.stillSince = t;
            continue;
        }
        const double still = t - s.stillSince;
        if (still > longestStill_) longestStill_ = still;
        if (still > kStuckSeconds) {
            // WantsToWalk returned true, so the agent is not null here.
            const NavMeshAgent& agent = *brain->agent;
            const Vector3 next = agent.NextPosition(), wish = agent.DesiredVelocity();
            Report(t, Concat(person->name, " stuck for ", FormatFixed(still, 1), " s at (",
                             FormatFixed(at.x, 1), ", ", FormatFixed(at.y, 1), ", ", FormatFixed(at.z, 1),
                             "), ", FormatFixed(agent.RemainingDistance(), 1), " to go, agent at (",
                             FormatFixed(next.x, 1), ", ", FormatFixed(next.z, 1), "), wants ",
                             FormatFixed(Vec::Magnitude(wish), 2), " m/s, moves ",
                             FormatFixed(Vec::Magnitude(agent.Velocity()), 2), " m/s, role ",
                             static_cast<int>(brain->charaterAction), brain->isAttack ? ", attacking" : "",
                             NearestOther(engine, *person), Nearby(*person)));
            s.faulted = true;
        }
    }
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (present.contains(it->first)) {
            ++it;
            continue;
        }
        // Someone who vanishes while alive was removed; a body that disappears after death is not
        // counted again.
        if (it->second.alive) ++removed_;
        it = seen_.erase(it);
    }
    if (live > maxLive_) maxLive_ = live;
    if (live > manager->maxHumans) Report(t, Concat(live, " people spawned and alive, over the cap"));
}

}  // namespace hc::bench
