/*
 * Reads and writes three stored switches, turns a kind of haptic into a vibration and captures the
 * screen to a file. The switches are looked up in the preferences on each call, so a change
 * applies from the next one. The only state held here is the time before which haptics are held
 * back.
 */
#include "game/core/A.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/IO.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/ScreenCaptureService.h"
#include "engine/render/Screen.h"
#include "engine/time/Clock.h"
#include "game/core/GameStatus.h"

namespace spanfall {

bool A::CanVibrate() { return PrefsStore::GetInt(VIBRATION_KEY, 0) == 0; }
void A::SetVibrations(bool enabled) { PrefsStore::SetInt(VIBRATION_KEY, enabled ? 0 : 1); }
bool A::CanSound() { return PrefsStore::GetInt(SOUND, 0) == 0; }
void A::SetSound(bool enabled) { PrefsStore::SetInt(SOUND, enabled ? 0 : 1); }
bool A::CanSoundFX() { return PrefsStore::GetInt(SOUNDFX, 0) == 0; }
void A::SetSoundFX(bool enabled) { PrefsStore::SetInt(SOUNDFX, enabled ? 0 : 1); }

void A::Vibrate(Vib v) {
    // Only a stored 1 silences haptics, while CanVibrate accepts only 0; the two agree as long as
    // nothing but those two values is stored.
    if (PrefsStore::GetInt(VIBRATION_KEY, 0) == 1)
        return;
    // In the other states haptics neither wait nor move lastVibrateTime.
    if (GameStatus::status == Status::RUNNING || GameStatus::status == Status::GAMEOVER) {
        float now = Time::realtimeSinceStartup();
        // After a haptic at 12.0 s the limit is 12.5: a call at 12.3 is dropped without
        // lengthening the wait, and one at exactly 12.5 passes.
        if (lastVibrateTime > now)
            return;
        lastVibrateTime = now + VIBRATION_INTERVAL;
    }
    switch (v) {
    case Vib::Success:
        Haptics::VibratePattern({20, 20});
        break;
    case Vib::Warning:
        Haptics::VibratePattern({10, 10});
        break;
    case Vib::Error:
        Haptics::VibratePattern({20, 20, 20});
        break;
    case Vib::Light:
        Haptics::Vibrate(10);
        break;
    case Vib::Medium:
        Haptics::Vibrate(15);
        break;
    case Vib::Heavy:
        Haptics::Vibrate(20);
        break;
    case Vib::Big:
        Haptics::VibrateStandard();
        break;
    }
}

void A::Screenshot(const std::string& path, const std::string& name) {
    IO::CheckCrtDir(path);
    // The size in the name gives captures at different resolutions separate files.
    std::string file = path + "/" + name + "_" + std::to_string(Screen::width()) + "_" +
                       std::to_string(Screen::height()) + ".png";
    Log::Info(file);
    ScreenCaptureService::Capture(file);
}

void A::ScreenShotCamera(const std::string& path, const std::string& name) {
    IO::CheckCrtDir(path);
    ScreenCaptureService::Capture(path + "/" + name + ".png");
}

} // namespace spanfall
