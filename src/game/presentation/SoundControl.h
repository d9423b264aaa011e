#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Button.h"
#include "game/core/BeamType.h"

#include <vector>

namespace spanfall {

/// Plays every sound effect of the game from a small pool of sources. An unforced effect
/// is dropped when every source is busy; a forced one cuts off a random source. Effects
/// obey the effects switch of A; break sounds are limited to one per BREAK_DELAY of real
/// time, so a collapsing structure does not roar.
class SoundControl : public Singleton<SoundControl> {
public:
    static constexpr float BREAK_DELAY = 0.1f;

    std::vector<Handle<AudioSource>> audioSources;
    std::vector<ClipRef> breakWoodClip;
    std::vector<ClipRef> breadIronClip;
    std::vector<ClipRef> goClip;
    std::vector<ClipRef> winClip;
    std::vector<ClipRef> coin;
    ClipRef errorClip;
    ClipRef destroyClip;
    ClipRef buttonClick;
    ClipRef snapStart, snapEnd;
    std::vector<Handle<Button>> buttons;
    float lastBreakTime = 0;

    /// Fills the clips from the sound bank and makes the source pool when the scene gave
    /// none.
    void Awake() override;

    void Snap(bool isStart);
    void Break(BeamType beamType);
    void Go();
    void WinSound();
    void DestroyBeam();
    void ErrorSoundFx();
    void CoinSound();
    void ButtonClickSound();
    void PlaySound(const ClipRef& audioClip, float volume, bool force);
    void AddListenerToAllBtn();
    /// Cuts off every effect sounding now (the effects switch was turned off).
    void StopAll();

    static constexpr int POOL_SIZE = 6;

private:
    static const ClipRef& Pick(const std::vector<ClipRef>& clips);
};

} // namespace spanfall
