#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

#include <string>

namespace spanfall {

/// Plays clips from a scene object. Deactivating or destroying the object stops its voice.
class AudioSource : public Component {
public:
    ClipRef clip;
    bool loop = false;
    /// Plays the clip whenever the object becomes active.
    bool playOnAwake = false;

    /// Sets the clip from the sound bank by name (an unknown name is logged, clip cleared).
    void SetClip(const std::string& soundName);
    float volume() const { return level; }
    /// Clamped to [0, 1]; a playing voice follows at once.
    void SetVolume(float value);

    /// Restarts the clip from its beginning. It must sound, so when every voice is busy it
    /// takes over the oldest one.
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Plays `oneShot` over whatever this source plays, untracked; dropped when the pool is
    /// busy (a one-shot never cuts another sound short).
    void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float level = 1;
    VoiceId voice = 0;
};

} // namespace spanfall
