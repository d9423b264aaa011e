/*
 * Tracks at most one voice per source in the shared mixer, where id 0 stands for no voice.
 * One-shots go out through the same system but their ids are dropped, so Stop and SetVolume do not
 * reach them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

void AudioSource::SetClip(const std::string& soundName) {
    clip = SoundBank::Get(soundName);
}

void AudioSource::SetVolume(float value) {
    // Clamping alone would let NaN through, so NaN and infinities become silence.
    level = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (voice)
        AudioSystem::Current().mixer().SetVolume(voice, level);
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on " + name() + " has no clip to play");
        return;
    }
    AudioSystem& audio = AudioSystem::Current();
    // The old voice goes first, so a restart does not leave two copies sounding.
    audio.mixer().Stop(voice);
    voice = audio.Play({clip, level, loop, true});
}

void AudioSource::Stop() {
    if (voice)
        AudioSystem::Current().mixer().Stop(voice);
    // With the id forgotten, a second Stop leaves the mixer alone.
    voice = 0;
}

bool AudioSource::isPlaying() const {
    return voice && AudioSystem::Current().mixer().IsPlaying(voice);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot on " + name() + " without a clip");
        return;
    }
    AudioSystem::Current().Play({oneShot, level * volumeScale, false, false});
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

} // namespace spanfall
