/*
 * Checks how the level counter turns into what the player gets: the level object shown, the bonus
 * mark, the five-slot strip and the fall mode stage. The counter starts at 0 and the level number
 * is one more, so the cases store or set n - 1 to reach number n. It lives in a static field as
 * well as in the prefs store, which is why some tests reset the field before they build the scene
 * again. Tests that need whole levels call Build; the others create a LevelControl alone or call a
 * static function.
 */
#include "game/levels/LevelControl.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/FlowFixture.h"
#include "game/levels/Level.h"

#include <gtest/gtest.h>

#include <climits>

namespace spanfall {
namespace {

struct IndexCase {
    int levelNumber, index;
};

class MainLevelIndexTest : public ::testing::TestWithParam<IndexCase> {};

// Numbers 1 to 30 give index number - 1. Past them the 25 levels from index 5 on repeat: 31 gives
// 5, 55 gives 5 + 24 = 29, and 56 is back at 5.
TEST_P(MainLevelIndexTest, ThirtyLevelsCycleFromTheSixth) {
    EXPECT_EQ(LevelControl::MainLevelIndex(GetParam().levelNumber, 30), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(WorkedTable, MainLevelIndexTest,
                         ::testing::Values(IndexCase{1, 0}, IndexCase{4, 3}, IndexCase{5, 4}, IndexCase{6, 5},
                                           IndexCase{30, 29}, IndexCase{31, 5}, IndexCase{55, 29},
                                           IndexCase{56, 5}));

TEST_F(FlowFixture, InitSwitchesToTheMappedLevelAndTheOldOneOff) {
    Build("", Numbered(30));
    Level* first = Current();
    ASSERT_EQ(CurrentTitle(), "L1");
    // 31 is one past the last of the 30 levels, so it maps to index 5, titled L6.
    levels->Init(31);
    EXPECT_EQ(CurrentTitle(), "L6");
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(Current()->gameObject().activeSelf());
    EXPECT_EQ(levels->levelTxt.Get(), nullptr); // no widgets in this scene: nothing to set, no crash
}

struct BonusCase {
    int levelNumber;
    bool interleaving, famous, bonus;
};

class BonusLevelTest : public FlowFixture, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusLevelTest, BonusLevelsInAndOutOfTheCohort) {
    const BonusCase& c = GetParam();
    // Stored before Build, whose first frame picks the level from the counter.
    LevelControl::SaveLevel(c.levelNumber - 1);
    Build(c.interleaving ? "COUNTER_C13" : "", Numbered(30), {GroundLevel("F1")});
    levels->isFamous = c.famous;
    levels->BonusLevelCheck();
    EXPECT_EQ(levels->isBonusLvl, c.bonus);
}

// Outside the cohort the numbers divisible by five are bonus levels; in it 5 is one, then 10, 20
// and 30, but not 15 or 25. A famous level is not one even at 5.
INSTANTIATE_TEST_SUITE_P(
    Numbers, BonusLevelTest,
    ::testing::Values(BonusCase{5, false, false, true}, BonusCase{10, false, false, true},
                      BonusCase{15, false, false, true}, BonusCase{4, false, false, false},
                      BonusCase{5, false, true, false}, BonusCase{5, true, false, true},
                      BonusCase{9, true, false, false}, BonusCase{10, true, false, true},
                      BonusCase{15, true, false, false}, BonusCase{20, true, false, true},
                      BonusCase{25, true, false, false}, BonusCase{30, true, false, true}),
    [](const auto& info) {
        // The famous part keeps the two rows for number 5 outside the cohort apart, as test names
        // must be unique.
        return std::string(info.param.interleaving ? "Cohort" : "Other") +
               (info.param.famous ? "Famous" : "") + "_n" + std::to_string(info.param.levelNumber);
    });

TEST_F(FlowFixture, BonusCheckRunsAgainWhenTheKitBecomesReady) {
    LevelControl::SaveLevel(14); // level number 15: bonus outside the cohort, not in it
    // Until the kit is ready the cohort is not known, so number 15 is judged as outside it and the
    // mark comes on; the check made during the run below takes both back.
    StartKit("COUNTER_C13", /*ready=*/false);
    levels = SceneObject::Create("LevelControl")->AddComponent<LevelControl>();
    SceneObject* mark = SceneObject::Create("bonusTxtGa");
    levels->bonusTxtGa = mark;
    levels->BonusLevelCheck();
    EXPECT_TRUE(levels->isBonusLvl);
    EXPECT_TRUE(mark->activeSelf());
    engine->RunHeadless(0.6);
    EXPECT_FALSE(levels->isBonusLvl);
    EXPECT_FALSE(mark->activeSelf());
}

struct IndicatorCase {
    int counter;
    std::vector<int> numbers;
    int current;
};

class IndicatorTest : public FlowFixture, public ::testing::WithParamInterface<IndicatorCase> {};

TEST_P(IndicatorTest, FiveSlotsShowTheBlockOfTheCurrentLevel) {
    const IndicatorCase& c = GetParam();
    StartKit("");
    levels = SceneObject::Create("LevelControl")->AddComponent<LevelControl>();
    for (int i = 0; i < 5; ++i) {
        SceneObject* slot = SceneObject::Create("slot" + std::to_string(i));
        levels->lvlIndicatorImgs.push_back(slot->AddComponent<Image>());
        levels->lvlIndicatorTxts.push_back(
            SceneObject::Create("txt", &slot->transform())->AddComponent<Text>());
    }
    // Set straight in the static field. Counter 6 is level number 7, the second of the block 6 to
    // 10, so slot 1 is current.
    LevelControl::level = c.counter;
    levels->UpdateLvlIndicator();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(levels->lvlIndicatorTxts[i]->text(), std::to_string(c.numbers[i])) << "slot " << i;
        Color expected = i < c.current    ? levels->completeColor
                         : i == c.current ? levels->currentColor
                                          : levels->inactiveColor;
        EXPECT_EQ(levels->lvlIndicatorImgs[i]->color, expected) << "slot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, IndicatorTest,
                         ::testing::Values(IndicatorCase{0, {1, 2, 3, 4, 5}, 0},
                                           IndicatorCase{6, {6, 7, 8, 9, 10}, 1},
                                           IndicatorCase{9, {6, 7, 8, 9, 10}, 4},
                                           IndicatorCase{10, {11, 12, 13, 14, 15}, 0}));

TEST_F(FlowFixture, FallStagesOutsideTheCohortSkipEveryFifthLevel) {
    Build("", Numbered(30));
    // Stage 4 is L4, but L5 is a bonus level outside the cohort, so stage 5 goes to L6.
    game->FallMode(5);
    EXPECT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
    EXPECT_EQ(CurrentTitle(), "L6");
    game->FallMode(4);
    EXPECT_EQ(CurrentTitle(), "L4");
    engine->RunHeadless(0.15);
    EXPECT_EQ(GameStatus::status, Status::RUNNING);
}

TEST_F(FlowFixture, CounterIsStoredAndReadOnNextLaunch) {
    Build("", Numbered(8));
    EXPECT_EQ(LevelControl::GetLevelNumber(), 1); // a fresh install
    levels->LevelNumberNext();
    levels->LevelNumberNext();
    Relaunch();
    // Clears the static field, so that the 3 read below can come only from the store.
    LevelControl::level = 0;
    Build("", Numbered(8));
    EXPECT_EQ(LevelControl::GetLevelNumber(), 3);
    EXPECT_EQ(CurrentTitle(), "L3");
}

TEST_F(FlowFixture, ACounterOutsideItsRangeIsClampedAndNeverOverflows) {
    const std::pair<int, int> cases[] = {{INT_MAX, LevelControl::MAX_LEVEL_COUNTER}, {-7, 0}};
    for (const auto& [stored, read] : cases) {
        PrefsStore::SetInt("关卡", stored);
        LevelControl::level = 0;
        // Opened before Build, because the counter is read, and the warning logged, during it.
        LogCapture log;
        Build("", Numbered(8));
        EXPECT_EQ(LevelControl::level, read) << stored;
        EXPECT_TRUE(log.Contains("\"关卡\" holds " + std::to_string(stored) + ", outside 0..999999"))
            << stored;
        EXPECT_EQ(PrefsStore::GetInt("关卡"), stored) << "reading leaves the row as it is";
        levels->LevelNumberNext();
        // One step from 0 gives 1, while at the maximum the counter stays put instead of growing
        // towards an overflow.
        EXPECT_EQ(LevelControl::level, read == 0 ? 1 : LevelControl::MAX_LEVEL_COUNTER) << stored;
        Relaunch();
    }
}

} // namespace
} // namespace spanfall
