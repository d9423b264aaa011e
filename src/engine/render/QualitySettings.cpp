/*
 * Holds the one quality level shared by the whole process, starting at HIGH; the setter clamps
 * before it stores, so readers only see 0 to 2.
 */
#include "engine/render/QualitySettings.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <string>

namespace spanfall {

namespace {
int level = QualitySettings::HIGH;
}

int QualitySettings::GetQualityLevel() {
    return level;
}

void QualitySettings::SetQualityLevel(int value) {
    int clamped = std::clamp(value, LOW, HIGH);
    if (clamped != value)
        Log::Warning("QualitySettings: level " + std::to_string(value) + " is out of range; using " +
                     std::to_string(clamped));
    level = clamped;
}

} // namespace spanfall
