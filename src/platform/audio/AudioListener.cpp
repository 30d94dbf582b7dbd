/*
 * Connects the component's enable and disable hooks to the current audio service; without a
 * service they do nothing and Active() returns null.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"

namespace hc {

AudioListener* AudioListener::Active() {
    AudioService* audio = AudioService::Current();
    return audio ? audio->ActiveListener() : nullptr;
}

void AudioListener::EngineEnable() {
    if (AudioService* audio = AudioService::Current()) audio->Register(*this);
}

void AudioListener::EngineDisable() {
    if (AudioService* audio = AudioService::Current()) audio->Unregister(*this);
}

}  // namespace hc
