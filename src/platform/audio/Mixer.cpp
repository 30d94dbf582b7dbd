#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace hc {

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {}

void Mixer::Submit(std::vector<MixerVoice> voices) {
    std::lock_guard lock(mutex_);
    // The vector replaced here is the device thread's consumed one: it is freed on this thread.
    submitted_ = std::move(voices);
    hasSubmitted_ = true;
}

void Mixer::TakeSubmitted() {
    {
        std::lock_guard lock(mutex_);
        if (!hasSubmitted_) return;
        std::swap(submitted_, incoming_);
        hasSubmitted_ = false;
    }
    scratch_.clear();
    // The list comes in the same order frame after frame: look where the last match left off first,
    // so matching a few hundred voices is not a search of all of them for each.
    size_t hint = 0;
    for (MixerVoice& v : incoming_) {
        auto it = hint < playing_.size() && playing_[hint].voice.id == v.id
                      ? playing_.begin() + static_cast<std::ptrdiff_t>(hint)
                      : std::find_if(playing_.begin(), playing_.end(),
                                     [&](const Playing& p) { return p.voice.id == v.id; });
        if (it != playing_.end()) hint = static_cast<size_t>(it - playing_.begin()) + 1;
        Playing p;
        if (it != playing_.end()) {
            p = std::move(*it);
            if (p.voice.generation != v.generation) p.started = false;
        }
        p.voice = std::move(v);
        if (!p.started && p.voice.clip) {
            p.cursor = p.voice.startTime * p.voice.clip->frequency();
            p.finished = false;
            p.started = true;
            p.lastLeft = p.voice.gainLeft;
            p.lastRight = p.voice.gainRight;
        }
        scratch_.push_back(std::move(p));
    }
    std::swap(playing_, scratch_);
    scratch_.clear();
}

namespace {
// Moves a cursor on; false once a non-looping voice ran out.
bool Step(double& cursor, int frames, bool loop) {
    if (cursor < frames) return true;
    if (!loop || frames <= 0) return false;
    cursor = std::fmod(cursor, static_cast<double>(frames));
    return true;
}
}  // namespace

void Mixer::MixVoice(Playing& p, float* out, int frames) {
    const AudioClip& clip = *p.voice.clip;
    const int n = clip.samplesPerChannel();
    const int ch = clip.channels();
    const float* s = clip.samples().data();
    const double step = static_cast<double>(p.voice.pitch) * clip.frequency() / sampleRate_;
    if (n == 0) {
        p.finished = true;
        return;
    }
    if (step <= 0) return;  // pitch 0 holds the sound where it is, silently
    const float gl0 = p.lastLeft, gr0 = p.lastRight;
    const float gl1 = p.voice.gainLeft, gr1 = p.voice.gainRight;
    if (gl0 == 0 && gr0 == 0 && gl1 == 0 && gr1 == 0) {
        // Out of earshot it only keeps time.
        p.cursor += step * frames;
        if (!Step(p.cursor, n, p.voice.loop)) p.finished = true;
        return;
    }
    const float inv = 1.0f / static_cast<float>(frames);
    const float dl = gl1 - gl0, dr = gr1 - gr0;
    // One output frame from the cursor, with the checks for the clip's end.
    auto mixOne = [&](int i) {
        const int i0 = static_cast<int>(p.cursor);
        int i1 = i0 + 1;
        if (i1 >= n) i1 = p.voice.loop ? 0 : i0;
        const float frac = static_cast<float>(p.cursor - i0);
        const float* a = s + static_cast<size_t>(i0) * ch;
        const float* b = s + static_cast<size_t>(i1) * ch;
        const float l = a[0] + (b[0] - a[0]) * frac;
        const float r = ch > 1 ? a[1] + (b[1] - a[1]) * frac : l;
        const float t = static_cast<float>(i + 1) * inv;
        out[2 * i] += l * (gl0 + dl * t);
        out[2 * i + 1] += r * (gr0 + dr * t);
        p.cursor += step;
    };
    int i = 0;
    while (i < frames) {
        if (!Step(p.cursor, n, p.voice.loop)) {
            p.finished = true;
            break;
        }
        // The frames ahead whose right neighbour is surely inside the clip (one short of the
        // reckoning, for rounding) go without those checks; mono clips, the synthesised ones, also
        // without the second channel's.
        int safe = 0;
        if (p.cursor < n - 1)
            safe = static_cast<int>(
                std::min(static_cast<double>(frames - i), std::ceil((n - 1 - p.cursor) / step) - 1));
        if (safe <= 0) {
            mixOne(i++);
            continue;
        }
        const int end = i + safe;
        if (ch == 1) {
            for (; i < end; ++i) {
                const int i0 = static_cast<int>(p.cursor);
                const float frac = static_cast<float>(p.cursor - i0);
                const float v = s[i0] + (s[i0 + 1] - s[i0]) * frac;
                const float t = static_cast<float>(i + 1) * inv;
                out[2 * i] += v * (gl0 + dl * t);
                out[2 * i + 1] += v * (gr0 + dr * t);
                p.cursor += step;
            }
        } else {
            for (; i < end; ++i) mixOne(i);
        }
    }
    p.lastLeft = gl1;
    p.lastRight = gr1;
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    TakeSubmitted();
    order_.clear();
    for (Playing& p : playing_) {
        if (!p.finished && !p.voice.paused && p.voice.clip) order_.push_back(&p);
    }
    // Past the voice budget, the least important and quietest keep time without being heard.
    if (order_.size() > static_cast<size_t>(kMaxMixedVoices)) {
        std::stable_sort(order_.begin(), order_.end(), [](const Playing* a, const Playing* b) {
            if (a->voice.priority != b->voice.priority) return a->voice.priority < b->voice.priority;
            return a->voice.gainLeft + a->voice.gainRight > b->voice.gainLeft + b->voice.gainRight;
        });
    }
    int sounding = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        Playing& p = *order_[i];
        if (i < static_cast<size_t>(kMaxMixedVoices)) {
            MixVoice(p, out, frames);
        } else {
            const AudioClip& clip = *p.voice.clip;
            p.cursor += static_cast<double>(p.voice.pitch) * clip.frequency() / sampleRate_ * frames;
            if (!Step(p.cursor, clip.samplesPerChannel(), p.voice.loop)) p.finished = true;
        }
        if (!p.finished) ++sounding;
    }
    for (size_t i = 0; i < static_cast<size_t>(frames) * kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    sounding_.store(sounding, std::memory_order_relaxed);
}

}  // namespace hc
