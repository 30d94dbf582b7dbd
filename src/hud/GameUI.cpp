#include "hud/GameUI.h"

#include "core/GlobalConstant.h"
#include "hud/SoundManger.h"
#include "platform/core/Engine.h"

namespace hc {

void GameUI::Awake() {
    Instance = this;
    if (!soundManager) soundManager = Engine::Current().FindObjectOfType<SoundManger>();
    if (SoundManger* sound = soundManager.Get()) sound->GamePlay();
    GlobalConstant::isGameOver = false;
    GlobalConstant::isShootControlOn = false;
}

}  // namespace hc
