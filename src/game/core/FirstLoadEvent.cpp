/*
 * Reads one stored flag at Awake and lets callers run code for either outcome.
 */
#include "game/core/FirstLoadEvent.h"

#include "engine/platform/PrefsStore.h"

namespace spanfall {

void FirstLoadEvent::Awake() {
    // Read before it is set below; the other way round, no launch would count as the first.
    isFirstLoad = PrefsStore::GetInt(FIRST_LOAD, 0) == 0;
    PrefsStore::SetInt(FIRST_LOAD, 1);
}

void FirstLoadEvent::FirstLoad(const std::function<void()>& action) const {
    if (isFirstLoad && action)
        action();
}

void FirstLoadEvent::NotFirstLoad(const std::function<void()>& action) const {
    if (!isFirstLoad && action)
        action();
}

} // namespace spanfall
