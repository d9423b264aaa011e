#pragma once

#include <string>

namespace spanfall {

/// The player's three switches (music, sound effects, vibration) and the haptics they
/// govern. Each switch is stored inverted, so that a fresh install has everything on.
struct A {
    static constexpr const char* VIBRATION_KEY = "vibration";
    static constexpr const char* SOUND = "SOUND";
    static constexpr const char* SOUNDFX = "SOUNDFX";
    static constexpr float VIBRATION_INTERVAL = 0.5f;
    /// Real time since start-up before which no further haptic may fire while a level
    /// runs or is lost.
    static inline float lastVibrateTime = 0;

    enum class Vib : int { Success = 0, Warning = 1, Error = 2, Light = 3, Medium = 4, Heavy = 5, Big = 6 };

    static bool CanVibrate();
    static void SetVibrations(bool enabled);
    static bool CanSound();
    static void SetSound(bool enabled);
    static bool CanSoundFX();
    static void SetSoundFX(bool enabled);

    /// Fires a haptic unless vibration is off; limited to one per 0.5 s of real time while
    /// a level is running or lost. A value outside the enumeration does nothing.
    static void Vibrate(Vib v);

    /// Captures the screen into path/name_width_height.png, creating the folder first.
    static void Screenshot(const std::string& path, const std::string& name);
    /// Captures the screen into path/name.png, creating the folder first.
    static void ScreenShotCamera(const std::string& path, const std::string& name);
};

} // namespace spanfall
