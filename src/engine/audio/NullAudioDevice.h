#pragma once

#include "engine/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace spanfall {

/// One clip that started, as the null device saw it.
struct PlayedClip {
    std::string clip;
    double timeSeconds = 0; ///< real time since start-up
};

/// The device of headless runs and of machines without a sound card: silence, with a
/// record of every clip started so that tests can check what was heard and when. Voices
/// are moved on by the frame time, so a clip stops playing after its length.
class NullAudioDevice : public AudioDevice {
public:
    std::string name() const override { return "null"; }
    void OnPlay(const std::string& clip, double timeSeconds) override;
    void Pump(AudioMixer& mixer, double seconds) override;

    /// The clips started, the most recent RECENT_HISTORY_MAX at most.
    const std::vector<PlayedClip>& played() const { return record; }
    void ClearRecord() { record.clear(); }

private:
    std::vector<PlayedClip> record;
    double pendingFrames = 0;
};

} // namespace spanfall
