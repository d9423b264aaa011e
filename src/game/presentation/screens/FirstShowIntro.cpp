/*
 * Checks a stored flag on each enable and sets it before calling back, so a repeat does nothing.
 */
#include "game/presentation/screens/FirstShowIntro.h"

#include "engine/platform/PrefsStore.h"

namespace spanfall {

void FirstShowIntro::OnEnable() {
    if (key.empty() || PrefsStore::GetInt(key, 0) != 0)
        return;
    PrefsStore::SetInt(key, 1);
    if (onFirstShow)
        onFirstShow();
}

} // namespace spanfall
