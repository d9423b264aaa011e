/*
 * Checks which level is prepared behind the menu for a given cohort and level counter, when the
 * kit becomes ready only after the first level was set up. Each table row stores the player's
 * progress, starts a slow kit, loads the main scene, and then lets time pass until the kit is
 * ready. The level, mode and bonus flag are read after that point, so they show the choice made
 * with the cohort known.
 */
#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/scene/GameScenes.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace spanfall {
namespace {

/// A returning player's cohort and counter, and what waits behind the menu once the kit,
/// slower than the first level's set-up, has named the cohort.
struct CohortCase {
    // Becomes the test name's suffix, for which GoogleTest accepts no spaces or punctuation.
    const char* name;
    const char* cohort;
    int counter;
    GameMode mode;
    const char* levelFile;
    int fallStage; ///< 0 for a main level
};

class CohortReadyTest : public GameFixture, public ::testing::WithParamInterface<CohortCase> {};

TEST_P(CohortReadyTest, LevelBehindTheMenuFollowsTheCohortOnceTheKitIsReady) {
    const CohortCase& c = GetParam();
    // The saved progress has to be stored before the scene loads, because the first level is
    // prepared within the two frames after loading.
    PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
    PrefsStore::SetInt(Constants::GameData::LEVEL_COUNTER_KEY, c.counter);
    StartKit(c.cohort, false);
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    SceneManager& scenes = engine->runtime().scenes;
    ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
    scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
    engine->RunFrames(2);
    ASSERT_FALSE(kit->IsReady()) << "the first level must be prepared before the kit is ready";
    engine->RunHeadless(1.5);
    ASSERT_TRUE(kit->IsReady());

    EXPECT_EQ(GameStatus::status, Status::NONE);
    EXPECT_EQ(GameStatus::gameMode, c.mode);
    Level* level = LevelControl::Instance()->currentLevel.Get();
    ASSERT_TRUE(level && level->definition);
    EXPECT_EQ(std::filesystem::path(level->definition->path).filename(), c.levelFile);
    if (c.fallStage > 0) {
        EXPECT_EQ(LevelControl::Instance()->GetFallLevelNumber(), c.fallStage);
    }
    // The counter is one behind the level number, so counter 10 asks about number 11; a non-empty
    // cohort string passes true.
    EXPECT_EQ(LevelControl::Instance()->isBonusLvl,
              LevelControl::IsBonusLevelNumber(c.counter + 1, *c.cohort != 0, false));
}

// Counter 10 gives main level 11 without a cohort but fall stage 1 with it; counter 15 then
// reaches that same main level 11, and counter 20 goes on with fall stage 6.
INSTANTIATE_TEST_SUITE_P(
    Table, CohortReadyTest,
    ::testing::Values(
        CohortCase{"NoCohortCounter10", "", 10, GameMode::NORMAL, "level_11.json", 0},
        CohortCase{"InterleavingCounter10", "COUNTER_C13", 10, GameMode::FALLMODE, "level_01.json", 1},
        CohortCase{"InterleavingCounter15", "COUNTER_C13", 15, GameMode::NORMAL, "level_11.json", 0},
        CohortCase{"InterleavingCounter20", "COUNTER_C13", 20, GameMode::FALLMODE, "level_06.json", 6}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace spanfall
