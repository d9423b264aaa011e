#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace spanfall {

/// The settings panel: the music-and-ambience, sound-effects and vibration switches (kept by
/// A), the publisher's privacy-consent settings and the version label; it also plays the
/// background ambience. Each switch acts at once: music off stops the ambience, effects off
/// silences the effects already sounding, and each off mark shows exactly while its switch
/// is off.
class SettingsMenuControl : public Component {
public:
    Handle<SceneObject> m_VibrationToggleObject, m_SoundToggleObject, m_SoundFxToggleObject;
    Handle<SceneObject> panel;
    Handle<Text> versionTxt;
    /// The application's version string, shown after a "V".
    std::string version;
    std::vector<ClipRef> bgSounds;
    Handle<AudioSource> audioSourceAmbient;

    /// Fills the ambience tracks from the sound bank and makes the ambience source when the
    /// scene gave none.
    void Awake() override;
    /// The first launch switches vibration off; then the marks, the ambience and the label.
    void Start() override;

    void FirstLaunch();
    void OpenSettings();
    void CloseSettings();
    /// Opens the publisher's consent settings; the panel closes when they do.
    void GDPRConsent();
    void ToggleVibrations();
    void ToggleSound();
    void ToggleSoundFx();
    /// Music on: the shown environment's own loop, or else a freshly chosen track, loops on
    /// the ambience source; off: it stops.
    void UpdateSound();
    /// Follows the environment on show: entering or leaving one with its own loop changes
    /// the ambience; between environments without one the track plays on.
    void LateUpdate() override;

private:
    void UpdateMarks();

    Handle<SceneObject> followedEnv;
    ClipRef envAmbience;
};

} // namespace spanfall
