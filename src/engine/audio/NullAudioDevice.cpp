/*
 * Advances the mixer by elapsed time without making sound.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/RecentHistory.h"

namespace spanfall {

void NullAudioDevice::OnPlay(const std::string& clip, double timeSeconds) {
    AppendRecent(record, PlayedClip{clip, timeSeconds});
}

void NullAudioDevice::Pump(AudioMixer& mixer, double seconds) {
    if (!(seconds > 0))
        return;
    pendingFrames += seconds * AudioClip::SAMPLE_RATE;
    int whole = static_cast<int>(pendingFrames);
    // The fraction carries over: 0.0167 s at 44100 Hz is 736.47 frames, so 736 advance and 0.47
    // waits.
    pendingFrames -= whole;
    mixer.Advance(whole);
}

} // namespace spanfall
