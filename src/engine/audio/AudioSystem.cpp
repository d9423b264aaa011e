/*
 * Joins the mixer to one output device: Play starts a voice and reports it there, and each end of
 * frame pumps the device with unscaled time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"

namespace spanfall {

AudioSystem::AudioSystem() {
    if (!Runtime::Current().headless)
        output = SdlAudioDevice::Open(audioMixer);
    if (!output) {
        auto null = std::make_unique<NullAudioDevice>();
        silent = null.get();
        output = std::move(null);
    }
}

AudioSystem::~AudioSystem() {
    // Members outlive this body, so the device must be closed by hand before StopAll touches
    // voices its thread may be mixing.
    output.reset();
    audioMixer.StopAll();
}

AudioSystem& AudioSystem::Current() {
    return Runtime::Current().System<AudioSystem>();
}

VoiceId AudioSystem::Play(const VoiceRequest& request) {
    VoiceId id = audioMixer.Play(request);
    if (id != 0)
        output->OnPlay(request.clip->name, Runtime::Current().clock.unscaledTime);
    return id;
}

void AudioSystem::OnEndOfFrame() {
    output->Pump(audioMixer, Runtime::Current().clock.unscaledDeltaTime);
}

} // namespace spanfall
