/*
 * Toast and praise set their text and then restart their animator, so a message arriving while an
 * earlier one is up starts over; the plain notices only activate objects.
 */
#include "game/presentation/VisualControl.h"

#include "engine/platform/Random.h"
#include "game/core/A.h"
#include "game/core/GameStatus.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/SoundControl.h"

namespace spanfall {

namespace {
void Restart(Animator* animator) {
    if (!animator)
        return;
    // Activated before Play, so the state starts on a shown object. An animator without a "play"
    // state is merely shown.
    animator->gameObject().SetActive(true);
    if (animator->HasState("play"))
        animator->Play("play");
}
} // namespace

void VisualControl::ShowErrorVisual(const std::string& text, bool withSound) {
    if (errorVisualTxt)
        errorVisualTxt->SetText(text);
    Restart(errorVisualTxtAnimator.Get());
    A::Vibrate(A::Vib::Light);
    if (withSound) {
        SoundControl& sound = *SoundControl::Instance();
        sound.PlaySound(sound.errorClip, 1, true);
    }
}

void VisualControl::ShowLevelEndVisual() {
    // The index has to stay within 0 to 3, as levelEndVisauls holds four texts.
    const std::string& praise = levelEndVisauls[static_cast<size_t>(Random::Range(0, 4))];
    if (visualTxt)
        visualTxt->SetText(praise);
    Restart(visualTxtAnimator.Get());
}

void VisualControl::VideoNotReadyVisual() {
    if (videoNotReady)
        videoNotReady->SetActive(true);
}

void VisualControl::ShowModeAlert() {
    if (LevelControl::GetLevelNumber() <= 10)
        return;
    bool build = GameStatus::ISMAINMODE();
    // Both faces are set each time, so the one from an earlier alert does not stay on.
    if (buildModeObj)
        buildModeObj->SetActive(build);
    if (fallModeObj)
        fallModeObj->SetActive(!build);
    if (modeAlertObj)
        modeAlertObj->SetActive(true);
}

} // namespace spanfall
