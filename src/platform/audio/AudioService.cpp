/*
 * Keeps the registered sources and listeners and turns the sources that sound into mixer voices.
 * sources_ holds every registered source, while sounding_ lists those with voices in registration
 * order, so the per-frame work grows with what sounds and not with the size of the scene.
 * AdvanceSources moves playback on by the frame's time. Submit measures motion first, because the
 * gains built next read those velocities for doppler, then hands the voices to the mixer and pumps
 * the device.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/audio/AudioAttenuation.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace hc {

namespace {
AudioService* g_current = nullptr;

// Zero without an engine, in which case TrackMotion sets velocities to zero.
float FrameTime() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->time().unscaledDeltaTime : 0.0f;
}
}  // namespace

AudioService::AudioService(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    g_current = this;
    if (device_ && !device_->Open(mixer_)) {
        Log::Warning("The audio device could not be opened; the game runs without sound");
        device_.reset();
    }
    // Reached with no device given as well as after a failed open. From here on device_ is never
    // null, which Submit and the destructor rely on.
    if (!device_) {
        device_ = std::make_unique<SilentAudioDevice>();
        device_->Open(mixer_);
    }
}

AudioService::~AudioService() {
    // A source may outlive this service; with the flag left set, Sounds would return early for it
    // in a later one.
    for (AudioSource* source : sounding_) source->sounding_ = false;
    sources_.Clear();
    listeners_.Clear();
    // Closed while mixer_ still exists, since a device may be pulling from it on its own thread.
    device_->Close();
    // A service created later may have taken over the pointer, which then must stay.
    if (g_current == this) g_current = nullptr;
}

AudioService* AudioService::Current() {
    return g_current;
}

// Order numbers only rise and are not shared, so a binary search in sounding_ lands on the exact
// source.
bool AudioService::RegisteredEarlier(const AudioSource* a, const AudioSource* b) {
    return a->audioOrder_ < b->audioOrder_;
}

void AudioService::Register(AudioSource& source) {
    // Leaving here keeps the old order number. Renumbering a source already in sounding_ would
    // break the sorting its searches depend on.
    if (!sources_.Add(source)) return;
    // The last position may be stale, so the first tracked frame must not derive a speed from it.
    source.motionSeen_ = false;
    source.audioOrder_ = ++nextOrder_;
    // A source can arrive with voices it already had, and would otherwise stay out of sounding_.
    if (!source.voices_.empty()) Sounds(source);
}

void AudioService::Unregister(AudioSource& source) {
    if (sources_.Remove(source)) StopSounding(source);
}

void AudioService::Sounds(AudioSource& source) {
    if (source.sounding_ || source.audioSlot_ < 0) return;
    source.sounding_ = true;
    // Inserted by order number, not at the end: with 2, 5 and 9 listed, source 7 goes before 9.
    sounding_.insert(std::upper_bound(sounding_.begin(), sounding_.end(), &source, RegisteredEarlier),
                     &source);
}

void AudioService::StopSounding(AudioSource& source) {
    if (!source.sounding_) return;
    source.sounding_ = false;
    auto at = std::lower_bound(sounding_.begin(), sounding_.end(), &source, RegisteredEarlier);
    if (at != sounding_.end() && *at == &source) sounding_.erase(at);
}

void AudioService::Register(AudioListener& listener) {
    listeners_.Add(listener);
}

void AudioService::Unregister(AudioListener& listener) {
    listeners_.Remove(listener);
}

AudioListener* AudioService::ActiveListener() const {
    for (AudioListener* l : listeners_.Items()) {
        if (l->IsActiveAndEnabled() && !l->IsDestroying()) return l;
    }
    return nullptr;
}

void AudioService::AdvanceSources() {
    const float dt = FrameTime();
    for (AudioSource* s : sounding_) {
        if (AudioListener::pause && !s->ignoreListenerPause) continue;
        s->Advance(dt);
    }
}

void AudioService::Submit() {
    const float dt = FrameTime();
    TrackMotion(dt);
    mixer_.Submit(BuildMixerVoices());
    device_->Pump(dt);
}

void AudioService::TrackMotion(float dt) {
    auto update = [dt](Motion& m, const Vector3& position, bool seen) {
        // Moving 1 unit in 0.02 s gives a speed of 50. A first sighting or a frame without time
        // gives zero, not a jump or a division by zero.
        m.velocity = seen && dt > 0 ? (position - m.position) / dt : Vector3{0, 0, 0};
        m.position = position;
    };
    const AudioListener* listener = ActiveListener();
    const Vector3 lp = listener ? listener->transform().Position() : Vector3{0, 0, 0};
    update(listenerMotion_, lp, listenerSeen_);
    listenerSeen_ = true;
    // Only what sounds needs a velocity: a silent source is not followed (a city holds far more of
    // them than sound at once), and it starts afresh when it plays, so a move made while it was
    // silent is no speed. Sources found silent leave the list until they get a voice again.
    size_t kept = 0;
    // Compacts the list in place: kept never passes the element being read, and the order
    // survives, so later binary searches still work.
    for (AudioSource* s : sounding_) {
        if (s->voices_.empty()) {
            s->sounding_ = false;
            s->motionSeen_ = false;
            continue;
        }
        sounding_[kept++] = s;
        if (s->spatialBlend <= 0) continue;
        Motion m{s->lastPosition_, s->motionVelocity_};
        update(m, s->transform().Position(), s->motionSeen_);
        s->lastPosition_ = m.position;
        s->motionVelocity_ = m.velocity;
        s->motionSeen_ = true;
    }
    sounding_.resize(kept);
}

// Works out one voice's final gains and pitch. spatialBlend moves each value from its flat form to
// its 3D form: an attenuation of 0.2 at blend 0.5 scales the gain by 0.6. The listener is looked
// up per call, with the world origin and no rotation when there is none.
void AudioService::Gains(const AudioSource& source, float volumeScale, float& left, float& right,
                         float& pitch) const {
    float gain = Mathf::Clamp01(source.volume) * volumeScale * Mathf::Clamp01(AudioListener::volume);
    if (source.mute) gain = 0;
    float pan = Mathf::Clamp(source.panStereo, -1.0f, 1.0f);
    pitch = source.EffectivePitch();
    const float blend = Mathf::Clamp01(source.spatialBlend);
    if (blend > 0) {
        const AudioListener* listener = ActiveListener();
        const Vector3 lp = listener ? listener->transform().Position() : Vector3{0, 0, 0};
        const Quaternion lr = listener ? listener->transform().Rotation() : kIdentity;
        const Vector3 sp = source.transform().Position();
        const float distance = Vec::Distance(lp, sp);
        const float att = AudioAttenuation::Gain(source.rolloffMode, distance, source.minDistance,
                                                 source.maxDistance, source.customRolloffCurve);
        gain *= Mathf::LerpUnclamped(1.0f, att, blend);
        pan = Mathf::LerpUnclamped(pan, AudioAttenuation::Pan(lp, lr, sp), blend);
        // PlayingVoices can ask before the source has been tracked; it then counts as standing
        // still.
        const Vector3 sv = source.motionSeen_ ? source.motionVelocity_ : Vector3{0, 0, 0};
        const float doppler =
            AudioAttenuation::Doppler(lp, listenerMotion_.velocity, sp, sv, source.dopplerLevel);
        pitch *= Mathf::LerpUnclamped(1.0f, doppler, blend);
    }
    AudioAttenuation::PanGains(pan, left, right);
    left *= gain;
    right *= gain;
}

std::vector<MixerVoice> AudioService::BuildMixerVoices() const {
    std::vector<MixerVoice> out;
    for (const AudioSource* s : sounding_) {
        if (s->Voices().empty()) continue;
        // Held voices are still submitted, marked as paused, instead of being left out of the
        // list.
        const bool held = s->IsPaused() || (AudioListener::pause && !s->ignoreListenerPause);
        for (const AudioSource::Voice& v : s->Voices()) {
            MixerVoice m;
            m.id = v.id;
            m.generation = v.generation;
            m.clip = v.clip;
            m.startTime = v.position;
            Gains(*s, v.volumeScale, m.gainLeft, m.gainRight, m.pitch);
            // A one-shot does not repeat, even on a source set to loop.
            m.loop = !v.oneShot && s->loop;
            m.paused = held;
            m.priority = s->priority;
            out.push_back(std::move(m));
        }
    }
    return out;
}

// Reports from all registered sources, not from sounding_. The volume here is only the source's
// own times the voice's scale; mute, listener volume and distance show in the left and right
// gains.
std::vector<AudioVoiceInfo> AudioService::PlayingVoices() const {
    std::vector<AudioVoiceInfo> out;
    for (AudioSource* s : sources_.Items()) {
        if (!s->isPlaying()) continue;
        for (const AudioSource::Voice& v : s->Voices()) {
            AudioVoiceInfo info;
            info.clip = v.clip->name();
            info.source = s;
            info.volume = Mathf::Clamp01(s->volume) * v.volumeScale;
            info.pitch = s->EffectivePitch();
            info.loop = !v.oneShot && s->loop;
            info.oneShot = v.oneShot;
            info.mute = s->mute;
            info.time = static_cast<float>(v.position);
            // Gains needs somewhere to write its pitch, but the value is dropped: info.pitch stays
            // free of doppler.
            float pitch = 1;
            Gains(*s, v.volumeScale, info.gainLeft, info.gainRight, pitch);
            out.push_back(std::move(info));
        }
    }
    return out;
}

// Builds the whole voice list on each call, then compares names exactly. Loudness plays no part,
// so a clip at zero gain can still match.
bool AudioService::IsClipPlaying(std::string_view clipName) const {
    for (const AudioVoiceInfo& v : PlayingVoices()) {
        if (v.clip == clipName) return true;
    }
    return false;
}

}  // namespace hc
