#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/EngineSystem.h"

#include <memory>

namespace spanfall {

class NullAudioDevice;

/// The engine's audio room: the mixer and the device it plays on. Headless runs get the
/// recording null device; a windowed run opens the sound card and, when there is none, logs
/// it and plays silence on the null device. Created on first use through Current().
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Current();

    /// Starts a voice and tells the device (the null device records it).
    VoiceId Play(const VoiceRequest& request);
    AudioMixer& mixer() { return audioMixer; }
    AudioDevice& device() { return *output; }
    /// The recording device when sound goes nowhere, else null.
    NullAudioDevice* nullDevice() { return silent; }

    void OnEndOfFrame() override;

private:
    AudioMixer audioMixer; // declared before the device: the device's thread reads it
    std::unique_ptr<AudioDevice> output;
    NullAudioDevice* silent = nullptr;
};

} // namespace spanfall
