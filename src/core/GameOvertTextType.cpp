/*
 * Saves the label's text, empties the label, then puts the text back one character every 0.2 s; 2
 * s after the last wait the scene reloads. Five characters take about 3 s.
 */
#include "core/GameOvertTextType.h"

#include "ads/AdMob_TQX.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIText.h"

namespace hc {

void GameOvertTextType::Awake() {
    if (txt) {
        story = txt->text;
        txt->text.clear();
    }
    StartCoroutine(PlayText());
}

void GameOvertTextType::Start() { AdMob_TQX::DestroyBanner(); }

Task GameOvertTextType::PlayText() {
    for (char letter : story) {
        if (txt) txt->text += letter;
        co_await WaitForSeconds(0.2f);
    }
    Invoke(&GameOvertTextType::LoadLevel, 2.0f);
}

void GameOvertTextType::LoadLevel() { Engine::Current().ReloadScene(); }

}  // namespace hc
