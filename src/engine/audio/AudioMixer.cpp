/*
 * Mixes a fixed pool of mono voices into interleaved stereo. A voice with id 0 is free; starting
 * one fills a slot, and ending, stopping or stealing it resets or overwrites that slot, so an old
 * id simply stops matching. One mutex guards the voices, the id counter and the master volume.
 * Mixing and silent advancing share the same step, so voices end at the same position either way.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

// At least one voice, because stealing takes the smallest element of a pool that must not be
// empty.
AudioMixer::AudioMixer(int voiceCount) : voices(static_cast<size_t>(std::max(1, voiceCount))) {}

VoiceId AudioMixer::Play(const VoiceRequest& request) {
    // Empty clips are refused here, which lets mixing read a sample, and looping take a remainder,
    // without checking the length.
    if (!request.clip || request.clip->samples.empty())
        return 0;
    std::lock_guard guard(lock);
    Voice* chosen = nullptr;
    for (Voice& v : voices)
        if (v.id == 0) {
            chosen = &v;
            break;
        }
    if (!chosen) {
        if (!request.stealWhenBusy)
            return 0;
        // Reached only when no slot is free, so the smallest id is the oldest sound and not a 0.
        chosen = &*std::min_element(voices.begin(), voices.end(),
                                    [](const Voice& a, const Voice& b) { return a.id < b.id; });
    }
    // Clamping passes NaN through, so non-finite volumes become silence first.
    float volume = std::isfinite(request.volume) ? std::clamp(request.volume, 0.0f, 1.0f) : 0.0f;
    *chosen = Voice{nextId++, request.clip, 0, volume, request.loop};
    return chosen->id;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard guard(lock);
    for (Voice& v : voices)
        if (id != 0 && v.id == id)
            v = Voice{};
}

void AudioMixer::StopAll() {
    std::lock_guard guard(lock);
    for (Voice& v : voices)
        v = Voice{};
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard guard(lock);
    // Free slots hold id 0, so without the first test asking about 0 would find one.
    return id != 0 && std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.id == id; });
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard guard(lock);
    for (Voice& v : voices)
        if (id != 0 && v.id == id)
            v.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard guard(lock);
    masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

int AudioMixer::busyVoices() const {
    std::lock_guard guard(lock);
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.id != 0; }));
}

bool AudioMixer::Step(Voice& voice, size_t frames) {
    size_t length = voice.clip->samples.size();
    voice.position += frames;
    if (voice.position < length)
        return true;
    if (!voice.loop)
        return false;
    // The remainder handles steps longer than the clip: length 100, position 90 plus 250 gives
    // 340, which wraps to 40.
    voice.position %= length;
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    // Voices add into the buffer, so it must start silent; a negative count fills nothing.
    std::fill(out, out + 2 * std::max(0, frames), 0.0f);
    std::lock_guard guard(lock);
    for (Voice& v : voices) {
        if (v.id == 0)
            continue;
        const std::vector<float>& samples = v.clip->samples;
        float gain = v.volume * masterVolume;
        for (int i = 0; i < frames; ++i) {
            float s = samples[v.position] * gain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
            if (!Step(v, 1)) {
                // The reset drops the clip that `samples` refers to, so the loop must leave at
                // once. The rest of the buffer keeps what other voices wrote.
                v = Voice{};
                break;
            }
        }
    }
    // Many loud voices at once: clip rather than wrap around.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(int frames) {
    std::lock_guard guard(lock);
    // A negative count becomes 0, as the cast to size_t would otherwise make it a huge jump.
    for (Voice& v : voices)
        if (v.id != 0 && !Step(v, static_cast<size_t>(std::max(0, frames))))
            v = Voice{};
}

} // namespace spanfall
