#pragma once
// Commits the frame's writes to the save at the end of every frame (frame step 8), so a purchase
// that writes several keys costs one transaction, and none inside a callback.
#include "platform/core/EngineService.h"
#include "platform/store/KeyValueStore.h"

namespace hc {

class StoreCommitService : public EngineService {
  public:
    // `store` must outlive the service; it commits what is left itself when it closes.
    explicit StoreCommitService(KeyValueStore& store) : store_(store) {}

    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::Commit, phase_order::kStoreCommit,
                   [this](const TimeState&) { store_.Commit(); });
    }

  private:
    KeyValueStore& store_;
};

}  // namespace hc
