#pragma once
// An ordered list of handlers a UI control fires (click, press, release, value changed).
#include <vector>

#include "platform/ui/UIAction.h"

namespace hc {

class UIEvent {
  public:
    void AddListener(UIAction action) { actions_.push_back(std::move(action)); }
    void RemoveAllListeners() { actions_.clear(); }
    int ListenerCount() const { return static_cast<int>(actions_.size()); }
    // Runs every live handler in order. A handler that throws is logged as an error and the
    // others still run, as with any callback. Returns how many ran.
    int Invoke(float value = 0) const;

  private:
    std::vector<UIAction> actions_;
};

}  // namespace hc
