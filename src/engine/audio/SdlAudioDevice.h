#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>

namespace spanfall {

class AudioMixer;

/// The sound card through SDL: a stereo float stream at 44100 Hz whose callback pulls
/// frames from the mixer on SDL's audio thread.
class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the default output device; null (with the reason logged) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer);
    ~SdlAudioDevice() override;

    std::string name() const override { return deviceName; }
    void SetPaused(bool paused) override;

private:
    SdlAudioDevice(uint32_t device, std::string name) : id(device), deviceName(std::move(name)) {}
    uint32_t id;
    std::string deviceName;
};

} // namespace spanfall
