/*
 * Applies the switches stored in A to the marks and the ambience source. Each toggle writes A
 * first and then refreshes from it, so the widgets hold no state of their own. LateUpdate watches
 * the current environment and hands its clip to UpdateSound, the one place that starts or stops
 * the ambience.
 */
#include "game/presentation/SettingsMenuControl.h"

#include "engine/audio/SoundBank.h"
#include "engine/platform/Random.h"
#include "game/core/A.h"
#include "game/core/FirstLoadEvent.h"
#include "game/levels/EnvironmentAmbience.h"
#include "game/levels/EnvironmentControl.h"
#include "game/presentation/SoundControl.h"
#include "game/services/PublisherServices.h"

namespace spanfall {

void SettingsMenuControl::Awake() {
    if (bgSounds.empty())
        for (const char* name : {"ambience_wind", "ambience_harbour", "ambience_night"})
            bgSounds.push_back(SoundBank::Get(name));
    if (!audioSourceAmbient)
        audioSourceAmbient = gameObject().AddComponent<AudioSource>();
    audioSourceAmbient->loop = true;
}

void SettingsMenuControl::Start() {
    FirstLoadEvent::Instance()->FirstLoad([this] { FirstLaunch(); });
    UpdateMarks();
    UpdateSound();
    if (versionTxt)
        versionTxt->SetText("V" + version);
}

void SettingsMenuControl::FirstLaunch() {
    A::SetVibrations(false);
}

void SettingsMenuControl::OpenSettings() {
    if (panel)
        panel->SetActive(true);
}

void SettingsMenuControl::CloseSettings() {
    if (panel)
        panel->SetActive(false);
}

void SettingsMenuControl::GDPRConsent() {
    Handle<SettingsMenuControl> self(this);
    // The consent screen can outlive this component, so the callback goes through a handle.
    PublisherServices::ShowConsentSettings([self] {
        if (self)
            self->CloseSettings();
    });
}

void SettingsMenuControl::ToggleVibrations() {
    A::SetVibrations(!A::CanVibrate());
    UpdateMarks();
}

void SettingsMenuControl::ToggleSound() {
    A::SetSound(!A::CanSound());
    UpdateMarks();
    UpdateSound();
}

void SettingsMenuControl::ToggleSoundFx() {
    A::SetSoundFX(!A::CanSoundFX());
    UpdateMarks();
    // SoundControl checks the switch only when an effect starts, so those already playing have to
    // be stopped here.
    if (!A::CanSoundFX())
        SoundControl::Instance()->StopAll();
}

void SettingsMenuControl::UpdateSound() {
    if (!audioSourceAmbient)
        return;
    // Besides the switch, this covers having no clip at all, and so guarantees that the random
    // choice below has a track to pick.
    if (!A::CanSound() || (bgSounds.empty() && !envAmbience)) {
        audioSourceAmbient->Stop();
        return;
    }
    audioSourceAmbient->clip =
        envAmbience ? envAmbience
                    : bgSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(bgSounds.size())))];
    audioSourceAmbient->Play();
}

void SettingsMenuControl::LateUpdate() {
    SceneObject* env = EnvironmentControl::Instance()->lastEnvironment();
    // Cheap exit for the usual frame; the component lookup runs only when the environment has
    // changed.
    if (env == followedEnv.Get())
        return;
    followedEnv = env;
    auto* own = env ? env->GetComponent<EnvironmentAmbience>() : nullptr;
    ClipRef clip = own ? own->clip : nullptr;
    // Compares clips, not environments, so moving between two that share a loop does not restart
    // it.
    if (clip == envAmbience)
        return;
    envAmbience = clip;
    // With the music off this starts nothing, but envAmbience is remembered for when it is
    // switched on again.
    UpdateSound();
}

void SettingsMenuControl::UpdateMarks() {
    if (m_VibrationToggleObject)
        m_VibrationToggleObject->SetActive(!A::CanVibrate());
    if (m_SoundToggleObject)
        m_SoundToggleObject->SetActive(!A::CanSound());
    if (m_SoundFxToggleObject)
        m_SoundFxToggleObject->SetActive(!A::CanSoundFX());
}

} // namespace spanfall
