/*
 * Swaps the listener's volume for zero on losing focus and puts it back on return.
 */
#include "content/settings/FocusMute.h"

#include "content/settings/PlayerSettings.h"
#include "platform/audio/AudioListener.h"

namespace hc {

void FocusMute::OnApplicationFocus(bool focused) {
    // Without the `muted_` check, a second loss of focus would save the zero as the player's
    // volume.
    if (!focused && !muted_ && PlayerSettings::Current().muteWhenUnfocused) {
        volume_ = AudioListener::volume;
        AudioListener::volume = 0;
        muted_ = true;
    } else if (focused && muted_) {
        AudioListener::volume = volume_;
        muted_ = false;
    }
}

}  // namespace hc
