/*
 * Checks which analytics events the level reports produce and which repeats are swallowed. The
 * tests set the current level, call the static functions and compare the lines collected by the
 * local kit, which Reports shortens to plain strings. Flags kept in the store survive a relaunch,
 * while a start reported before the kit is ready waits in the static cachedLevel. Both that and
 * the level index outlive a test, so the fixture resets them.
 */
#include "game/services/LevelProgressionSender.h"
#include "engine/platform/PrefsStore.h"
#include "game/levels/LevelControl.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace spanfall {
namespace {

class LevelProgressionSenderTest : public GameFixture {
protected:
    ~LevelProgressionSenderTest() override {
        LevelControl::level = 0;
        // The value -1 means that no start is being held back.
        LevelProgressionSender::cachedLevel = -1;
    }
    /// The analytics lines as "start LEVEL_0012", "complete 2 LEVEL_0012", "fail ..." or
    /// "custom NAME".
    std::vector<std::string> Reports() const {
        // Keeps the order in which the events were sent. Lines of any type other than custom and
        // progression are left out, so an exact comparison says nothing about them.
        std::vector<std::string> out;
        for (const std::string& line : kit->EventLines()) {
            auto e = nlohmann::json::parse(line);
            if (e["type"] == "custom") {
                out.push_back("custom " + e["event"].get<std::string>());
            } else if (e["type"] == "progression") {
                std::string s = e["status"].get<std::string>();
                // Only completions carry a score into the text. It is read as a float and cut to a
                // whole number, so 1.0 becomes "complete 1".
                if (s == "complete")
                    s += " " + std::to_string(static_cast<int>(e["score"].get<float>()));
                out.push_back(s + " " + e["level"].get<std::string>());
            }
        }
        return out;
    }
    // Reports use the number and not the index: AtLevel(12) stores 11 and the events name
    // LEVEL_0012.
    static void AtLevel(int number) { LevelControl::level = number - 1; }
};

TEST_F(LevelProgressionSenderTest, NamesPadToFourDigitsAndNeverCut) {
    struct Case {
        int level;
        const char* main;
        const char* fall;
        const char* battle;
    };
    // Four digits are a minimum width. Cutting 12345 to four would make its name collide with that
    // of another level.
    for (const Case& c : {Case{1, "LEVEL_0001", "FALL_0001", "BATTLE_0001"},
                          Case{12, "LEVEL_0012", "FALL_0012", "BATTLE_0012"},
                          Case{9999, "LEVEL_9999", "FALL_9999", "BATTLE_9999"},
                          Case{12345, "LEVEL_12345", "FALL_12345", "BATTLE_12345"}}) {
        EXPECT_EQ(LevelProgressionSender::MainLevelName(c.level), c.main);
        EXPECT_EQ(LevelProgressionSender::FallLevelName(c.level), c.fall);
        EXPECT_EQ(LevelProgressionSender::BattleLevelName(c.level), c.battle);
    }
}

TEST_F(LevelProgressionSenderTest, CustomEventNames) {
    StartKit("");
    AtLevel(7);
    // The first argument is padded to four digits but the second is not, hence "0000_3", followed
    // by the current level 7.
    LevelProgressionSender::IncrementalItemBuy(0, 3);
    LevelProgressionSender::HintUsed(2);
    LevelProgressionSender::LevelSkip();
    // Skips are not filtered for repeats, so two calls give two lines.
    LevelProgressionSender::LevelSkip();
    LevelProgressionSender::AppOpen();
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"custom Inc:0000_3:Lvl_0007", "custom Hint:0007:deep_0002",
                                        "custom Skip:0007", "custom Skip:0007", "custom AppOpened"}));
}

TEST_F(LevelProgressionSenderTest, CompletionOnceWithFirstStarsFailuresEveryTime) {
    StartKit("");
    AtLevel(12);
    // The first completion leaves a flag under lvlComp_12, so the second sends nothing. Failures
    // are not held back that way, and all three go out.
    LevelProgressionSender::LevelCompleted();
    LevelProgressionSender::LevelCompleted();
    for (int i = 0; i < 3; ++i)
        LevelProgressionSender::LevelFailed();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"complete 1 LEVEL_0012", "fail LEVEL_0012",
                                                   "fail LEVEL_0012", "fail LEVEL_0012"}));
    EXPECT_TRUE(LevelProgressionSender::IsLevelComp(12));
    EXPECT_EQ(PrefsStore::GetInt("lvlComp_12"), 1);
    // The flag belongs to one level; its neighbour stays unmarked.
    EXPECT_FALSE(LevelProgressionSender::IsLevelComp(11));
}

TEST_F(LevelProgressionSenderTest, FlagsSurviveARelaunch) {
    StartKit("");
    LevelProgressionSender::FallLevelStarted(4);
    LevelProgressionSender::BattleLevelStarted(2);
    LevelProgressionSender::LevelStarted(true);
    // The next kit starts with no event lines, so a start that was sent again would show up in the
    // list below.
    Relaunch();
    StartKit("");
    LevelProgressionSender::FallLevelStarted(4);
    LevelProgressionSender::BattleLevelStarted(2);
    LevelProgressionSender::LevelStarted(true);
    // Battle completions go out on every call, unlike those of the main levels.
    LevelProgressionSender::BattleLevelCompleted(2);
    LevelProgressionSender::BattleLevelCompleted(2);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"complete 1 BATTLE_0002", "complete 1 BATTLE_0002"}));
    EXPECT_TRUE(LevelProgressionSender::IsFallLevelStarted(4));
    EXPECT_TRUE(LevelProgressionSender::IsBattleLevelStarted(2));
    // No test step has set a level here, so the index is 0 and the start was stored for level 1.
    EXPECT_TRUE(LevelProgressionSender::IsLevelStarted(1));
}

TEST_F(LevelProgressionSenderTest, StartBeforeTheKitIsReadyIsHeldBackAndSentOnce) {
    StartKit("", false);
    AtLevel(3);
    LevelProgressionSender::LevelStarted(false);
    AtLevel(5);
    LevelProgressionSender::LevelStarted(false); // replaces the held start of level 3
    EXPECT_TRUE(Reports().empty());
    // Outlasts the kit's start-up of about half a second.
    engine->RunHeadless(0.6);
    ASSERT_TRUE(kit->IsReady());
    // Three calls in a row that could each send the start of level 5, yet only one line may come
    // of them.
    LevelProgressionSender::VSInited();
    LevelProgressionSender::LevelStarted(true); // the same level, now that the kit is ready
    LevelProgressionSender::VSInited();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"start LEVEL_0005"}));
    EXPECT_EQ(LevelProgressionSender::cachedLevel, -1);
    // The start of level 3 was never sent, so it must not be flagged either, or a later real start
    // would be swallowed.
    EXPECT_FALSE(LevelProgressionSender::IsLevelStarted(3));
}

} // namespace
} // namespace spanfall
