/*
 * Keeps a source's voices, at most one started by Play plus any number of one-shots, and moves
 * their positions by the playback time passed to Advance. The starting calls append a voice and
 * then tell the audio service, which visits the sources it knows to have sounded. The mixer runs
 * cursors of its own and follows this list by voice id and generation.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"

namespace hc {

namespace {
// Shared by all sources, because the mixer matches voices by id alone; a restart takes a new id
// and so gets a fresh cursor.
std::uint64_t g_nextVoiceId = 1;
// A sound is over once it is this close to its end (frame times are floats).
constexpr double kEndTolerance = 1e-6;
}  // namespace

bool AudioSource::CanPlay() const {
    if (IsActiveAndEnabled() && !IsDestroying()) return true;
    Log::Warning("Can not play a disabled audio source");
    return false;
}

AudioSource::Voice* AudioSource::MainVoice() {
    for (Voice& v : voices_) {
        if (!v.oneShot) return &v;
    }
    return nullptr;
}

const AudioSource::Voice* AudioSource::MainVoice() const {
    return const_cast<AudioSource*>(this)->MainVoice();
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    // One-shots survive a restart. With no clip set, the old main voice still ends here and the
    // pause is lifted.
    std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    paused_ = false;
    if (!clip) return;
    Voice v;
    v.id = g_nextVoiceId++;
    v.clip = clip;
    voices_.push_back(std::move(v));
    if (AudioService* audio = AudioService::Current()) audio->Sounds(*this);
}

void AudioSource::Stop() {
    voices_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // Without voices the pause is not kept, so a later one-shot does not start paused.
    if (!voices_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning("PlayOneShot was called with a null audio clip");
        return;
    }
    if (!CanPlay()) return;
    Voice v;
    v.id = g_nextVoiceId++;
    v.clip = oneShotClip;
    v.volumeScale = volumeScale;
    v.oneShot = true;
    voices_.push_back(std::move(v));
    if (AudioService* audio = AudioService::Current()) audio->Sounds(*this);
}

bool AudioSource::isPlaying() const {
    return !voices_.empty() && !paused_;
}

float AudioSource::time() const {
    const Voice* v = MainVoice();
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    Voice* v = MainVoice();
    if (!v) return;
    v->position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v->clip->length()));
    // Tells the mixer to drop its own cursor and start again from the new position.
    ++v->generation;
}

float AudioSource::EffectivePitch() const {
    return std::clamp(pitch, 0.0f, kMaxPitch);
}

void AudioSource::Advance(float seconds) {
    if (paused_ || voices_.empty()) return;
    const double step = static_cast<double>(seconds) * EffectivePitch();
    std::erase_if(voices_, [&](Voice& v) {
        const double length = v.clip->length();
        v.position += step;
        // A loop wraps and keeps the overshoot: at length 2, 1.9 plus a step of 0.3 becomes 0.2. A
        // clip of zero length is dropped, since fmod by zero gives NaN.
        if (!v.oneShot && loop) {
            if (length > 0) v.position = std::fmod(v.position, length);
            return length <= 0;
        }
        return v.position >= length - kEndTolerance;
    });
}

void AudioSource::EngineEnable() {
    if (AudioService* audio = AudioService::Current()) audio->Register(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::EngineDisable() {
    if (AudioService* audio = AudioService::Current()) audio->Unregister(*this);
}

void AudioSource::OnDestroy() {
    Stop();
    if (AudioService* audio = AudioService::Current()) audio->Unregister(*this);
}

}  // namespace hc
