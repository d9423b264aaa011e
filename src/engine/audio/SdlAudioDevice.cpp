/*
 * Opens an SDL output whose audio thread pulls frames straight from the mixer, so the mixer must
 * outlive the device. Open undoes its own SDL start when no device can be had.
 */
#include "engine/audio/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Log.h"

#include <SDL.h>

namespace spanfall {

namespace {
void Pull(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // A frame is two floats, 8 bytes, so a request of 8192 bytes asks for 1024 frames.
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio: SDL audio did not start (") + SDL_GetError() +
                     "); playing silence");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // The last 0 allows no format changes: SDL converts for the hardware, and Pull can count on
    // stereo floats.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Warning(std::string("no audio: no sound device could be opened (") + SDL_GetError() +
                     "); playing silence");
        // Balances the start above, since no object exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; the callback runs from here on.
    SDL_PauseAudioDevice(device, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string name = std::string("sdl:") + (driver ? driver : "?");
    Log::Info("audio: " + name + ", " + std::to_string(have.freq) + " Hz");
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, name));
}

void SdlAudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(id, paused ? 1 : 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace spanfall
