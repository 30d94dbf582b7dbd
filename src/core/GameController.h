#pragma once
// Builds a play when its gameplay scene starts and runs the delayed game over.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace hc {

class GameController : public Component {
public:
    static inline Ref<GameController> Instance;

    std::vector<TemplateRef> player;
    Ref<Transform> position;
    float player_y = 0;
    Ref<GameObject> Canvas;
    Ref<GameObject> AIControl;
    TemplateRef Enviornment;
    Ref<GameObject> envPos;
    Ref<GameObject> camera;

    void Awake() override;
    void Start() override;

    // Shows the game-over panel after 3 s and reloads play 3 s after that.
    void GameOver();
    void delayOver();
    void delay2();
};

}  // namespace hc
