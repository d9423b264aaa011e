/*
 * Checks that the start-up scene hands over to the main scene a single time per process, guarded
 * by a static flag.
 */
#include "engine/scene/SceneManager.h"
#include "game/core/FirstLoadEvent.h"
#include "game/core/Preload.h"
#include "game/scene/GameScenes.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

using PreloadTest = GameFixture;

TEST_F(PreloadTest, StartUpSceneLoadsMainSceneOncePerProcess) {
    // The flag outlives a test, so it is cleared in case an earlier one has already used up the
    // hand-over.
    Preload::IsInit = false;
    SceneManager& scenes = engine->runtime().scenes;
    RegisterGameScenes(scenes);
    scenes.LoadSceneNow(Preload::c_PreloadSceneBuildIndex);
    engine->RunFrames(1);
    EXPECT_EQ(scenes.ActiveScene().buildIndex(), Preload::c_MainSceneBuildIndex);
    EXPECT_NE(FindObjectOfType<FirstLoadEvent>(), nullptr);
    int loads = scenes.sceneLoadCount();

    // A second start-up scene in the same process does not load the main scene again.
    scenes.LoadSceneNow(Preload::c_PreloadSceneBuildIndex);
    engine->RunFrames(2);
    EXPECT_EQ(scenes.ActiveScene().buildIndex(), Preload::c_PreloadSceneBuildIndex);
    // The one extra load is the explicit one above; a second hand-over would make it two.
    EXPECT_EQ(scenes.sceneLoadCount(), loads + 1);
}

} // namespace
} // namespace spanfall
