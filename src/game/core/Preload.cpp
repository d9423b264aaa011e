/*
 * Requests the main scene at the first start and ignores later starts.
 */
#include "game/core/Preload.h"

#include "engine/scene/SceneManager.h"

namespace spanfall {

void Preload::Start() {
    if (IsInit)
        return;
    IsInit = true;
    SceneManager::Current().LoadScene(c_MainSceneBuildIndex);
}

} // namespace spanfall
