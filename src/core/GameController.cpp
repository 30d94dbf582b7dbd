/*
 * Sets up a round of play and ends it. Start switches on the interface and AI, creates the saved
 * character and the surroundings, then enables the camera and requests a banner. GameOver begins a
 * chain of two delayed calls that ends in loading the scene again.
 */
#include "core/GameController.h"

#include "ads/AdMob_TQX.h"
#include "core/Data.h"
#include "hud/GameUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace hc {

void GameController::Awake() { Instance = this; }

void GameController::Start() {
    Engine& engine = Engine::Current();
    if (Canvas) Canvas->SetActive(true);
    if (AIControl) AIControl->SetActive(true);

    int index = Data::Instance().GetPlayer();
    if (index < 0 || index >= static_cast<int>(player.size())) {
        // A damaged save must not crash the start of play.
        Log::Warning("Stored character ", index, " does not exist; playing character 0");
        index = 0;
    }
    // Still needed after the fallback to 0, since the list may be empty or the entry unset; play
    // then starts without a character.
    if (!player.empty() && player[static_cast<size_t>(index)]) {
        Vector3 spawn = position ? position->Position() : Vector3{0, 0, 0};
        engine.Instantiate(*player[static_cast<size_t>(index)], spawn, Rot::Euler(0, player_y, 0));
    }
    if (Enviornment) {
        Vector3 at = envPos ? envPos->transform().Position() : Vector3{0, 0, 0};
        Quaternion turn = envPos ? envPos->transform().Rotation() : kIdentity;
        engine.Instantiate(*Enviornment, at, turn);
    }
    if (camera) camera->SetActive(true);
    AdMob_TQX::RequestBanner();
}

// The panel appears after 3 s and the scene reloads 3 s later, 6 s in all. A missing panel is
// skipped without stopping the reload.
void GameController::GameOver() { Invoke(&GameController::delayOver, 3.0f); }

void GameController::delayOver() {
    if (GameUI::Instance && GameUI::Instance->panels.gameOver) GameUI::Instance->panels.gameOver->SetActive(true);
    Invoke(&GameController::delay2, 3.0f);
}

void GameController::delay2() { Engine::Current().LoadScene("GamePlay"); }

}  // namespace hc
