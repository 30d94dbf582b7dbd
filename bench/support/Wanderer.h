#pragma once
// Keeps a navigation agent on its object walking: whenever it has arrived (or holds no path), it is
// sent to a random point of the mesh within `range` of where it stands. Benchmarks use it to keep a
// crowd moving without the game's own AI.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {
class NavMeshAgent;
}

namespace hc::bench {

class Wanderer : public Component {
  public:
    float range = 60;
    int areaMask = -1;
    // Destinations reached so far (shows that the crowd really walks).
    int arrivals = 0;

    void Start() override;
    void Update() override;

  private:
    bool PickDestination();

    Ref<NavMeshAgent> agent_;
    bool walking_ = false;
};

}  // namespace hc::bench
