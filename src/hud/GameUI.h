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
    struct VehicleUI {
        Ref<GameObject> musicOnbtn;
        Ref<GameObject> musicOffbtn;
    };

    static inline Ref<GameUI> Instance;

    Panels panels;
    VehicleUI vehicleUI;

    void Awake() override { Instance = this; }
};

}  // namespace hc
