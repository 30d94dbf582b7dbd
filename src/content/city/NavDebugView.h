#pragma once
// Shows the navigation mesh's outline and the agents' paths while toggled with its key (F8).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace hc {

class NavDebugView : public Component {
public:
    KeyCode key = KeyCode::F8;

    // Draws what the navigation service holds now (paths change, so each showing rebuilds).
    void Show(bool visible);
    bool IsShown() const { return lines_ && lines_->ActiveSelf(); }

    void Update() override;

private:
    Ref<GameObject> lines_;
};

}  // namespace hc
