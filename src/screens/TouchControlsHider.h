#pragma once
// Put on a shop panel: while it shows, the on-screen touch controls are off, since their zones
// would be drawn over the panel and would catch the touches meant for its buttons. Panels shown at
// the same time count once (the gun store hands over to its video offers); when the last one
// hides, the controls come back as they were, so a keyboard game keeps them off.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class TouchControls;

class TouchControlsHider : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline int shownPanels_ = 0;
    static inline Ref<TouchControls> hidden_;
    static inline bool wasEnabled_ = false;
};

}  // namespace hc
