/*
 * Drives the daily gift and the double reward through the real main scene, under a clock that the
 * tests set and advance by hand. A test stores the last claim time and day before it launches,
 * because the offer at launch depends on them; then it presses named buttons and checks panels,
 * balance and store against each other. Stored values carry over a Relaunch, which lets a wait
 * span two sessions.
 */
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinControl.h"
#include "game/economy/DailyRewardControl.h"
#include "game/economy/DoubleRewardControl.h"
#include "game/economy/MainSceneFixture.h"
#include "game/economy/ShopControl.h"
#include "game/flow/GameController.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

using D = DailyRewardControl;
constexpr const char* NOW = "2026-03-10 12:00:00";

// A null handle counts as not shown, and so does an object that is active itself but sits under an
// inactive parent.
bool Shown(const Handle<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

class RewardsTest : public MainSceneFixture {
protected:
    // The clock is shared by the whole process, so it is put back here or the next test would
    // start on this one's time.
    ~RewardsTest() override { WallClock::Reset(); }
    // The text has to be a readable date and time, since the parse result is dereferenced at once.
    static void ClockAt(const char* text) { WallClock::StartSteppedAt(*DateTimeText::Parse(text)); }
    static D& Daily() { return *D::Instance(); }
    static DoubleRewardControl& Double() { return *DoubleRewardControl::Instance(); }
};

TEST_F(RewardsTest, DailyGiftWaitsAWholeDayAndPaysOnlyOnce) {
    struct Row {
        const char* name;
        const char* lastLogin; // empty: never claimed
        int day;
        bool offered;
        const char* lastLoginAfter; // what the store holds after the launch
    };
    // The second and third rows pin the limit: from 12:00:01 to noon the next day is 23:59:59 and
    // offers nothing, while from 12:00:00 it is exactly 24 hours and does. An offer alone leaves
    // the stored claim time as it was. A missing or unreadable time is replaced by the present
    // one, so the wait starts from this launch.
    const Row rows[] = {
        {"first launch", "", 0, false, NOW},
        {"the same day", "2026-03-09 12:00:01", 1, false, "2026-03-09 12:00:01"},
        {"the next day", "2026-03-09 12:00:00", 1, true, "2026-03-09 12:00:00"},
        {"three days away", "2026-03-07 09:00:00", 2, true, "2026-03-07 09:00:00"},
        {"clock moved back", "2026-03-12 08:00:00", 3, false, "2026-03-12 08:00:00"},
        {"sequence over", "2026-03-01 08:00:00", 7, false, "2026-03-01 08:00:00"},
        {"damaged claim time", "yesterday", 2, false, NOW},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ClockAt(NOW);
        // For the first launch the key stays absent instead of being stored empty.
        if (*r.lastLogin)
            PrefsStore::SetString(D::LAST_LOGIN, r.lastLogin);
        PrefsStore::SetInt(D::DAY, r.day);
        // Capturing starts before the launch, because the stored time is read while the scene
        // comes up.
        LogCapture log;
        Launch(2, 0);
        EXPECT_EQ(Shown(Daily().panel), r.offered);
        EXPECT_EQ(PrefsStore::GetString(D::LAST_LOGIN, ""), r.lastLoginAfter);
        if (r.offered) {
            // The stored day counts from zero and the label from one: a stored 2 reads "Day 3".
            EXPECT_EQ(Daily().dayTxt->text(), "Day " + std::to_string(r.day + 1))
                << "one gift, however long away";
            EXPECT_EQ(Daily().currentDayItem.Get(), Daily().dayItems[static_cast<size_t>(r.day)].Get());
            EXPECT_TRUE(Daily().currentDayItem->strokeObj->activeSelf());
        }
        if (std::string(r.name) == "damaged claim time") {
            EXPECT_TRUE(log.Contains("cannot be read"));
        }
        Relaunch();
        // Wiped after the session has ended, so that nothing it stored reaches the next row.
        PrefsStore::DeleteAll();
    }
}

TEST_F(RewardsTest, ClaimingPaysTheCoinsAfterTheirFlightAndStartsTheNextWait) {
    ClockAt(NOW);
    PrefsStore::SetString(D::LAST_LOGIN, "2026-03-09 08:00:00");
    Launch(2, 50);
    ASSERT_TRUE(Shown(Daily().panel));
    // Noted before the click, while the panel still stands on the first day; the claim moves the
    // stored day to 1.
    int gift = Daily().currentDayItem->value;
    ASSERT_TRUE(Click("dailyClaimBtn"));
    EXPECT_FALSE(Daily().claimButton->interactable) << "no second claim while the coins fly";
    // Day and claim time are stored while the coins are still on their way, so the next wait does
    // not depend on the flight ending.
    EXPECT_EQ(D::GetDay(), 1);
    EXPECT_EQ(PrefsStore::GetString(D::LAST_LOGIN, ""), DateTimeText::Now());
    // Read after the frames that Click runs. The full gift is still added on top of this value,
    // which shows that none of it had arrived by then.
    int before = CoinControl::Instance()->coin;
    engine->RunFrames(60 * 2);
    EXPECT_EQ(CoinControl::Instance()->coin, before + gift);
    EXPECT_FALSE(Shown(Daily().panel));

    // 23 hours later nothing is offered; 24 hours later the second day's gift is.
    Relaunch();
    WallClock::Advance(23 * 3600);
    // Launch overwrites the balance but leaves the stored day and claim time alone, so the wait
    // begun by the claim goes on.
    Launch(2, 0);
    EXPECT_FALSE(Shown(Daily().panel));
    Relaunch();
    WallClock::Advance(3600);
    Launch(2, 0);
    EXPECT_TRUE(Shown(Daily().panel));
    EXPECT_EQ(Daily().dayTxt->text(), "Day 2");
}

TEST_F(RewardsTest, MaterialGiftIsOwnedAtOnceAndChosenOnlyWithTheUseButton) {
    ClockAt(NOW);
    PrefsStore::SetString(D::LAST_LOGIN, "2026-03-08 08:00:00");
    // Day 1 is the second gift, a wood look instead of coins. Claiming it stores day 2, yet the
    // achievement panel still names the day that was claimed, "Day 2 login".
    PrefsStore::SetInt(D::DAY, 1);
    Launch(2, 0);
    ASSERT_TRUE(Shown(Daily().panel));
    ASSERT_EQ(Daily().currentDayItem->dayItemType, DayItemType::WOOD);
    int item = Daily().currentDayItem->value;
    int chosen = ShopControl::GetLastIndex("WOOD");
    ASSERT_FALSE(ShopControl::IsItemBought(BeamType::WOOD, item));
    ASSERT_TRUE(Click("dailyClaimBtn"));
    EXPECT_TRUE(ShopControl::IsItemBought(BeamType::WOOD, item));
    EXPECT_EQ(ShopControl::GetLastIndex("WOOD"), chosen) << "owned, not yet chosen";
    EXPECT_FALSE(Shown(Daily().panel));
    EXPECT_TRUE(Shown(Daily().acheivementPanel));
    EXPECT_EQ(Daily().aDayTxt->text(), "Day 2 login");
    EXPECT_EQ(Daily().woorOrIronTxt->text(), "Wood skin");
    ASSERT_TRUE(Click("dailyUseBtn"));
    EXPECT_EQ(ShopControl::GetLastIndex("WOOD"), item);
    EXPECT_FALSE(Shown(Daily().acheivementPanel));
    EXPECT_EQ(D::GetDay(), 2);
}

TEST_F(RewardsTest, ComingBackToTheGameOffersTheGiftOnceAWholeDayHasPassed) {
    ClockAt(NOW);
    PrefsStore::SetString(D::LAST_LOGIN, "2026-03-09 08:00:00");
    Launch(2, 0);
    ASSERT_TRUE(Click("dailyClaimBtn"));
    engine->RunFrames(120);
    ASSERT_FALSE(Shown(Daily().panel));
    // The game stays open in the background past the next day.
    WallClock::Advance(23 * 3600);
    // Losing and regaining focus stands for leaving the game and coming back; the offer is looked
    // at again on the return, without a new launch.
    engine->SetFocus(false);
    engine->SetFocus(true);
    EXPECT_FALSE(Shown(Daily().panel)) << "23 hours";
    WallClock::Advance(3600);
    engine->SetFocus(false);
    engine->SetFocus(true);
    ASSERT_TRUE(Shown(Daily().panel)) << "24 hours";
    EXPECT_EQ(Daily().dayTxt->text(), "Day 2");
    // Claimed, the material's panel stays through the next return.
    ASSERT_TRUE(Click("dailyClaimBtn"));
    ASSERT_TRUE(Shown(Daily().acheivementPanel));
    engine->SetFocus(false);
    engine->SetFocus(true);
    EXPECT_TRUE(Shown(Daily().acheivementPanel));
    // Still 2: the return neither claimed a further gift nor moved the day.
    EXPECT_EQ(D::GetDay(), 2);
}

TEST_F(RewardsTest, PlayScreensOfferTheDoubleRewardUntilItRuns) {
    ClockAt(NOW);
    Launch(2, 0);
    GameController* game = GameController::Instance();
    game->StartGame();
    engine->RunFrames(2);
    ASSERT_TRUE(Shown(Double().doublexBtn));
    ASSERT_TRUE(Click("doublexBtn"));
    EXPECT_TRUE(Shown(Double().popUpPanel));
    EXPECT_FALSE(Shown(Double().doublexBtn));
    // Closing the pop-up without trying the video starts nothing, so the fall-mode screen still
    // has a reward to offer.
    ASSERT_TRUE(Click("doubleRewardCloseBtn"));
    game->FallMode(1);
    engine->RunFrames(2);
    ASSERT_TRUE(Shown(Double().doublexBtnFall)) << "the fall-mode screen has its own";
    EXPECT_FALSE(Shown(Double().doublexBtn));
    ASSERT_TRUE(Click("doublexBtnFall"));
    ASSERT_TRUE(Click("doubleRewardTryBtn"));
    ASSERT_TRUE(Double().isActive);
    // Passing through the menu opens the play screen afresh while the reward runs, which is when
    // its button must stay hidden.
    game->MainMenu();
    game->StartGame();
    engine->RunFrames(2);
    EXPECT_FALSE(Shown(Double().doublexBtn)) << "nothing to offer while it runs";
    // One second past the five minutes, so the reward has run out before the play screen is opened
    // again.
    engine->RunHeadless(301);
    ASSERT_FALSE(Double().isActive);
    game->MainMenu();
    game->StartGame();
    engine->RunFrames(2);
    EXPECT_TRUE(Shown(Double().doublexBtn)) << "offered again once it is over";
}

TEST_F(RewardsTest, LevelSixForcesTheFirstGiftOnce) {
    ClockAt(NOW);
    // No claim time is stored here. At level 2 the same state offers nothing, as the first launch
    // row of the daily table shows, so the panel comes from the level.
    Launch(6, 0);
    EXPECT_TRUE(Shown(Daily().panel));
    EXPECT_EQ(Daily().dayTxt->text(), "Day 1");
    ASSERT_TRUE(Click("dailyClaimBtn"));
    engine->RunFrames(120);
    Relaunch();
    // The clock was not advanced and the stored day is now 1, so neither the wait nor the level
    // brings the panel up.
    Launch(6, 0);
    EXPECT_FALSE(Shown(Daily().panel)) << "only day one is forced";
}

TEST_F(RewardsTest, DoubleRewardLastsFiveMinutesAfterTheVideo) {
    ClockAt(NOW);
    Launch(2, 0);
    Double().OnClickOpen();
    engine->RunFrames(1);
    EXPECT_TRUE(Shown(Double().popUpPanel));
    ASSERT_TRUE(Click("doubleRewardTryBtn"));
    ASSERT_TRUE(Double().isActive);
    // Part of a second has already gone from the 300, and the rest is shown in whole seconds
    // rounded down, hence 4:59. For the same reason the text reads 0:00 while the reward is still
    // active in its last second.
    EXPECT_EQ(Double().timerTxt->text(), "4:59");
    EXPECT_TRUE(Shown(Double().timerParent));
    EXPECT_FALSE(Shown(Double().popUpPanel));
    // 4:59 after the video it still runs; at 5:01 it is over.
    engine->RunHeadless(299);
    EXPECT_TRUE(Double().isActive);
    EXPECT_EQ(Double().timerTxt->text(), "0:00");
    engine->RunHeadless(2);
    EXPECT_FALSE(Double().isActive);
    EXPECT_FALSE(Shown(Double().timerParent));
}

TEST_F(RewardsTest, TimerTextShowsMinutesAndTwoDigitSeconds) {
    struct Row {
        int seconds;
        const char* text;
    };
    Launch(2, 0);
    // The text is set directly with no reward running. 299 is 4 * 60 + 59, and 9 needs the padding
    // zero to read 0:09.
    for (Row r : {Row{299, "4:59"}, Row{60, "1:00"}, Row{9, "0:09"}, Row{0, "0:00"}}) {
        Double().UpdateTimerTxt(r.seconds);
        EXPECT_EQ(Double().timerTxt->text(), r.text);
    }
}

} // namespace
} // namespace spanfall
