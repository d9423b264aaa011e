/*
 * Routes the game's effects through PlaySound, which checks the effects switch, looks for an idle
 * source and then plays. The named methods differ in clip, volume and whether they may interrupt;
 * break sounds alone pass a time limit first. Awake fills only what the scene left empty, so clips
 * and sources assigned there are kept.
 */
#include "game/presentation/SoundControl.h"

#include "engine/audio/SoundBank.h"
#include "engine/platform/Random.h"
#include "engine/time/Clock.h"
#include "game/core/A.h"

namespace spanfall {

void SoundControl::Awake() {
    auto fill = [](std::vector<ClipRef>& clips, const char* name) {
        if (clips.empty())
            clips.push_back(SoundBank::Get(name));
    };
    fill(breakWoodClip, "wood_break");
    fill(breadIronClip, "iron_break");
    fill(goClip, "go");
    fill(winClip, "win");
    fill(coin, "coin");
    auto one = [](ClipRef& clip, const char* name) {
        if (!clip)
            clip = SoundBank::Get(name);
    };
    one(errorClip, "error");
    one(destroyClip, "beam_removed");
    one(buttonClick, "button_click");
    one(snapStart, "snap_start");
    one(snapEnd, "snap_end");
    if (audioSources.empty())
        for (int i = 0; i < POOL_SIZE; ++i)
            audioSources.push_back(gameObject().AddComponent<AudioSource>());
}

const ClipRef& SoundControl::Pick(const std::vector<ClipRef>& clips) {
    // Static because the method returns a reference, which must stay valid after the call.
    // PlaySound ignores this empty clip, so an effect without clips is just silent.
    static const ClipRef none;
    if (clips.empty())
        return none;
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

void SoundControl::PlaySound(const ClipRef& audioClip, float volume, bool force) {
    if (!A::CanSoundFX() || !audioClip)
        return;
    AudioSource* source = nullptr;
    for (auto& candidate : audioSources)
        if (candidate && !candidate->isPlaying()) {
            source = candidate.Get();
            break;
        }
    if (!source) {
        if (!force || audioSources.empty())
            return;
        source =
            audioSources[static_cast<size_t>(Random::Range(0, static_cast<int>(audioSources.size())))].Get();
        // The randomly chosen slot may hold a source that no longer exists; then even a forced
        // effect is dropped.
        if (!source)
            return;
    }
    // Sources are shared between effects, so the volume left by the last one must be replaced.
    source->SetVolume(volume);
    source->clip = audioClip;
    source->Play();
}

void SoundControl::Snap(bool isStart) {
    PlaySound(isStart ? snapStart : snapEnd, 1, true);
}

void SoundControl::Break(BeamType beamType) {
    float now = Time::realtimeSinceStartup();
    // lastBreakTime holds the end of the quiet period, not the time of the last sound: a break at
    // 5.0 s sets it to 5.1 s, and calls up to that moment are ignored. Wood and iron share this
    // limit.
    if (lastBreakTime >= now)
        return;
    // Set before playing, so a break dropped for lack of an idle source still uses up its turn.
    lastBreakTime = now + BREAK_DELAY;
    PlaySound(Pick(beamType == BeamType::WOOD ? breakWoodClip : breadIronClip), 1, false);
}

void SoundControl::Go() {
    PlaySound(Pick(goClip), 0.2f, true);
}
void SoundControl::WinSound() {
    PlaySound(Pick(winClip), 0.5f, true);
}
void SoundControl::DestroyBeam() {
    PlaySound(destroyClip, 1, true);
}
void SoundControl::ErrorSoundFx() {
    PlaySound(errorClip, 1, true);
}
void SoundControl::CoinSound() {
    PlaySound(Pick(coin), 0.5f, true);
}
void SoundControl::ButtonClickSound() {
    PlaySound(buttonClick, 1, true);
}

void SoundControl::StopAll() {
    for (auto& source : audioSources)
        if (source)
            source->Stop();
}

// Call this once per set of buttons: each call adds another listener, and a click would then
// request the sound more than once.
void SoundControl::AddListenerToAllBtn() {
    for (auto& button : buttons)
        if (button)
            button->onClick.AddListener([this] { PlaySound(buttonClick, 1, true); });
}

} // namespace spanfall
