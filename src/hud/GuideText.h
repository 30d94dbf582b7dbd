#pragma once
// One tutorial point: a trigger volume with a glowing marker. The player walking in is stopped,
// the scene's guide panel types this point's sentences, the reward (if any) is paid at once and
// the follow-up points light up. The point fires once.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class GuidController;

class GuideText : public Component {
  public:
    std::vector<std::string> sentenceList;
    Ref<GameObject> particle;
    Ref<GuidController> guidController;
    bool isMoneyRecieve = false;
    std::vector<Ref<GameObject>> nextPoint;
    int moneyGive = 200;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hc
