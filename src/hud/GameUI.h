#pragma once
// The heads-up display of a play. For now the instance and the game-over panel that the
// gameplay flow switches on; bars, buttons and the dashboard join it with the HUD itself.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class GameUI : public Component {
public:
    struct Panels {
        Ref<GameObject> gameOver;
    };

    static inline Ref<GameUI> Instance;

    Panels panels;

    void Awake() override { Instance = this; }
};

}  // namespace hc
