#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace spanfall {

using VoiceId = uint64_t;

/// What to start on a voice.
struct VoiceRequest {
    ClipRef clip;
    float volume = 1;
    bool loop = false;
    /// When every voice is busy: true takes over the voice that started longest ago,
    /// false drops the request.
    bool stealWhenBusy = false;
};

/// Our software mixer: a fixed pool of voices summed into stereo frames. The main thread
/// starts and stops voices; the audio device's thread pulls frames with Mix. Every call is
/// safe from either thread.
class AudioMixer {
public:
    static constexpr int DEFAULT_VOICES = 16;

    explicit AudioMixer(int voiceCount = DEFAULT_VOICES);

    /// Starts a voice; returns its id, or 0 when the clip is empty or the pool is busy and
    /// the request may not steal.
    VoiceId Play(const VoiceRequest& request);
    /// Stopping a voice that has already ended (or was stolen) does nothing.
    void Stop(VoiceId id);
    void StopAll();
    /// False once the voice has ended, been stopped or been stolen.
    bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetMasterVolume(float volume);
    int voiceCount() const { return static_cast<int>(voices.size()); }
    int busyVoices() const;

    /// Writes `frames` interleaved stereo frames (left, right) into `out`.
    void Mix(float* out, int frames);
    /// Moves every voice on by `frames` without producing sound (the null device).
    void Advance(int frames);

private:
    struct Voice {
        VoiceId id = 0; ///< 0: free; ids only grow, so the smallest busy id is the oldest
        ClipRef clip;
        size_t position = 0;
        float volume = 1;
        bool loop = false;
    };

    // Moves `voice` on by `frames`; returns false when a one-shot voice ran out.
    static bool Step(Voice& voice, size_t frames);

    mutable std::mutex lock;
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    float masterVolume = 1;
};

} // namespace spanfall
