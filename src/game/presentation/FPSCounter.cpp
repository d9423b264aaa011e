/*
 * Works through two delayed calls set up in Start: the rate check schedules itself again, the
 * quality change happens once.
 */
#include "game/presentation/FPSCounter.h"

#include "engine/render/QualitySettings.h"
#include "engine/time/Clock.h"

#include <cmath>

namespace spanfall {

void FPSCounter::Start() {
    Invoke("CheckFPS", CHECK_SECONDS, [this] { CheckFPS(); });
    Invoke("ChangeQuatlity", QUALITY_SECONDS, [this] { ChangeQuatlity(); });
}

void FPSCounter::CheckFPS() {
    float frame = Time::unscaledDeltaTime();
    // Judged from a single frame: 0.016 s gives 62. A zero-length frame reads 0.
    fps = frame > 0 ? std::floor(1.0f / frame) : 0;
    if (debugTxt)
        debugTxt->SetText(std::to_string(static_cast<int>(fps)) + " FPS");
    Invoke("CheckFPS", CHECK_SECONDS, [this] { CheckFPS(); });
}

void FPSCounter::ChangeQuatlity() {
    QualitySettings::SetQualityLevel(QualitySettings::MEDIUM);
}

} // namespace spanfall
