#pragma once
// Shows the traffic network over the city while toggled with its key (F9): lane links (two-way
// roads cyan, one-way orange, the last link into a junction red where a light stands) and the
// junctions. The lines are one merged mesh, made the first time they are shown.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace hc {

class GameObject;

class TrafficDebugView : public Component {
  public:
    KeyCode key = KeyCode::F9;

    void Show(bool visible);
    bool Visible() const { return visible_; }
    void Update() override;

  private:
    void BuildLines();

    Ref<GameObject> lines_;
    bool visible_ = false;
};

}  // namespace hc
