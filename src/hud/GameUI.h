#pragma once
// The heads-up display of a play. For now the instance, the game-over panel that the gameplay
// flow switches on and the steps of its creation that start a play afresh (play music, the flags of
// the last play's end); bars, buttons and the dashboard join it with the HUD itself.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class SoundManger;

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
    Ref<SoundManger> soundManager;  // found at creation

    void Awake() override;
};

}  // namespace hc
