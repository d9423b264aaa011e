#include "game/scene/GameScenes.h"

#include "engine/scene/SceneManager.h"
#include "game/core/FirstLoadEvent.h"
#include "game/core/Preload.h"

namespace spanfall {

namespace {
void BuildPreloadScene(Scene&) { SceneObject::Create("Preload")->AddComponent<Preload>(); }

void BuildMainScene(Scene&) {
    // First, so that the first-launch flag is decided before anyone asks for it.
    SceneObject::Create("FirstLoadEvent")->AddComponent<FirstLoadEvent>();
}
} // namespace

void RegisterGameScenes(SceneManager& scenes) {
    scenes.RegisterScene(Preload::c_PreloadSceneBuildIndex, "Preload", BuildPreloadScene);
    scenes.RegisterScene(Preload::c_MainSceneBuildIndex, "Main", BuildMainScene);
}

} // namespace spanfall
