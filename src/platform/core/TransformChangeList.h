#pragma once
// How a service learns which of its transforms moved, without re-reading every object each step.
//
// A service owns one TransformChangeList and watches the transforms it mirrors, each under a slot
// of its own choosing (usually the index of its record for that object):
//
//     changes.Watch(collider.transform(), slot);       // when the record is made
//     changes.Unwatch(slot);                            // when the record goes away
//     changes.Drain([&](int slot) { Resync(slot); });   // once per step: what moved since the last drain
//
// A slot is reported when the world pose of its transform may have changed: a write to the
// transform itself or to any of its ancestors (local or world pose, scale, reparenting). Each slot
// is reported at most once per drain, however many writes there were, and a fresh watch is
// reported by the next drain so the service's first sync comes for free. Transforms that are
// never watched cost a watcher nothing, and a write to a subtree without watches only marks the
// written transform (its descendants find out from their parents' stamps when read).
//
// A service that writes poses back into transforms (physics placing bodies after a step) does so
// inside a `TransformChangeList::Muted` scope: its own writes are not news to it, so the written
// transform is not reported to this list. Whatever moves along with it (watched children of the
// written transform) still is, and other services' lists see every write.
//
// A destroyed transform leaves every list that watched it; its slot is reported no more.
// Static transforms (Transform::IsStatic) are watched like any other: a static object that is
// moved anyway is still reported, so nothing goes stale.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Transform.h"

namespace hc {

class TransformChangeList {
  public:
    TransformChangeList() = default;
    ~TransformChangeList();
    TransformChangeList(const TransformChangeList&) = delete;
    TransformChangeList& operator=(const TransformChangeList&) = delete;

    // Watches `transform` under `slot` (>= 0). A slot watches one transform at a time: watching a
    // used slot again moves it to the new transform.
    void Watch(Transform& transform, int slot);
    void Unwatch(int slot);
    bool IsWatching(int slot) const;
    Transform* Watched(int slot) const;

    // Calls `visit(slot)` once for every watched slot that moved since the last drain, in the order
    // they first moved, then empties the list. `visit` may watch, unwatch and write transforms;
    // what those writes report waits for the next drain.
    template <class F>
    void Drain(F&& visit) {
        draining_.swap(changed_);
        for (int slot : draining_) queued_[static_cast<std::size_t>(slot)] = 0;
        if (!draining_.empty()) Transform::NewNotifyRound();
        for (int slot : draining_) {
            if (IsWatching(slot)) visit(slot);
        }
        draining_.clear();
    }
    // Slots waiting for the next drain (may include slots unwatched since they moved).
    std::size_t PendingCount() const { return changed_.size(); }

    // While one is alive, writes to a watched transform are not reported to this list (the
    // watched children those writes move still are).
    class Muted {
      public:
        explicit Muted(TransformChangeList& list) : list_(list), was_(list.muted_) { list_.muted_ = true; }
        ~Muted() { list_.muted_ = was_; }
        Muted(const Muted&) = delete;
        Muted& operator=(const Muted&) = delete;

      private:
        TransformChangeList& list_;
        bool was_;
    };

  private:
    friend class Transform;
    void Push(int slot) {
        auto& queued = queued_[static_cast<std::size_t>(slot)];
        if (queued) return;
        queued = 1;
        changed_.push_back(slot);
    }
    // The transform is going away: drop the slot without touching the transform.
    void Forget(int slot) { watched_[static_cast<std::size_t>(slot)] = nullptr; }

    std::vector<Transform*> watched_;   // by slot
    std::vector<std::uint8_t> queued_;  // by slot: already in changed_
    std::vector<int> changed_;
    std::vector<int> draining_;
    bool muted_ = false;
};

}  // namespace hc
