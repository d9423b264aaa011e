#pragma once

#include <string>

namespace spanfall {

class AudioMixer;

/// Where the mixer's frames go: the sound card (SdlAudioDevice) or nowhere (NullAudioDevice).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;
    /// Told of every clip that starts on a voice, at `timeSeconds` of real time.
    virtual void OnPlay(const std::string&, double) {}
    /// Once per frame with the frame's real length; a device without its own clock moves the
    /// mixer on here so that voices still end on time.
    virtual void Pump(AudioMixer&, double) {}
    /// Holds every voice where it is (the window is hidden) or lets them go on.
    virtual void SetPaused(bool) {}
};

} // namespace spanfall
