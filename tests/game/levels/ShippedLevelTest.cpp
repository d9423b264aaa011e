/*
 * Loads the main scene over the level files on disk and plays through them without building
 * anything. SetUp registers the scenes, loads the main one and runs a frame before it fetches the
 * two controllers that the tests drive. A level that survives with no structure would need no
 * bridge, so each one released here has to end in GAMEOVER.
 */
#include "engine/scene/SceneManager.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/CameraControl.h"
#include "game/scene/GameScenes.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace spanfall {
namespace {

/// The real main scene over the shipped level files.
class ShippedLevelTest : public GameFixture {
protected:
    void SetUp() override {
        StartKit("");
        const char* source = std::getenv("SPANFALL_SOURCE_DIR");
        SceneManager& scenes = engine->runtime().scenes;
        // Without the environment variable the data is looked for under the working directory.
        // Registration has to come before the load by build index, and a failed assertion here
        // keeps the test body from running with null controllers.
        ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
        scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        engine->RunFrames(1);
        game = GameController::Instance();
        levels = LevelControl::Instance();
    }

    /// Releases the current level with nothing built; the status it ends in within 6 s.
    Status ReleaseEmpty() {
        game->Go();
        // The limit is 360 frames, six seconds at 60 frames a second. A level that never leaves
        // RUNNING hands that status back, which fails the caller's check instead of hanging the
        // loop.
        for (int frame = 0; frame < 6 * 60 && GameStatus::status == Status::RUNNING; ++frame)
            engine->RunFrames(1);
        return GameStatus::status;
    }

    GameController* game = nullptr;
    LevelControl* levels = nullptr;
};

TEST_F(ShippedLevelTest, MainScenePreparesTheFirstLevelBehindTheMenu) {
    EXPECT_EQ(GameStatus::status, Status::NONE);
    EXPECT_EQ(GameStatus::gameMode, GameMode::NORMAL);
    ASSERT_NE(levels->currentLevel.Get(), nullptr);
    EXPECT_EQ(levels->currentLevel.Get(), levels->_levels[0].Get());
    Vector3 start = levels->currentLevel->cameraTrans->transform().position();
    EXPECT_LT(Vector3::Distance(CameraControl::Instance()->GetCameraPos(), start), 0.5f);
}

TEST_F(ShippedLevelTest, EveryLevelReleasedWithNoStructureIsLost) {
    for (int n = 1; n <= levels->GetLevelCount(); ++n) {
        game->InitLevelFromBtn(n, true);
        if (levels->isBonusLvl)
            continue; // coins rain instead of a load being tested
        // Adds the level file's path to a failure message, since the loop alone would not tell
        // which level failed.
        SCOPED_TRACE(levels->currentLevel->definition->path);
        EXPECT_EQ(ReleaseEmpty(), Status::GAMEOVER);
        // The loss has also scheduled the fail call, which is still waiting at this point.
        EXPECT_TRUE(game->IsInvoking("CallFSFail"));
    }
    for (int n = 1; n <= static_cast<int>(levels->_famousLevels.size()); ++n) {
        game->InitFamousLevel(n, true);
        SCOPED_TRACE(levels->currentLevel->definition->path);
        EXPECT_EQ(ReleaseEmpty(), Status::GAMEOVER);
    }
}

} // namespace
} // namespace spanfall
