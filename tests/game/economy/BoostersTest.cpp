/*
 * Plays the main scene through its buttons to check what coins or a video can buy: hints, super
 * beams and extra budget. Launch opens a level with a given balance and, where a test needs them,
 * an ad outcome and a cohort; Click presses a widget by name, and the tests then compare coins,
 * beams, badges and stored values. Tests that loop over rows share one fixture, so each row ends
 * with Relaunch before the next Launch. Whether a press costs coins or plays the video depends on
 * the balance at that moment.
 */
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/construction/BeamBtnsHandle.h"
#include "game/construction/DrawControl.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinControl.h"
#include "game/economy/GPExtendBudget.h"
#include "game/economy/HintControl.h"
#include "game/economy/MainSceneFixture.h"
#include "game/economy/SuperBeamCounter.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/modes/FallModeControl.h"
#include "game/presentation/ViewControl.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

class BoostersTest : public MainSceneFixture {
protected:
    static HintControl& Hints() { return *HintControl::Instance(); }
    static int Coins() { return CoinControl::Instance()->coin; }
    static int Beams() { return static_cast<int>(DrawControl::Instance()->bridgeBeams.size()); }
    // A null handle counts as not shown, and so does an active object under an inactive parent.
    static bool Shown(const Handle<SceneObject>& o) { return o && o->activeInHierarchy(); }
};

// Level 16 has five hint beams and level 11 two: a third, two thirds, then all of them.
TEST_F(BoostersTest, EachHintRevealsAThirdMoreOfTheSolutionAtARisingPrice) {
    // Both lists are running values, one entry per hint. The prices climb 10, 40, 70, so 200 coins
    // go to 190, 150 and 80, and 120 are spent exactly. The beams are the total times the hint
    // number over three, rounded down: five beams give 1, 3, 5, and two give 0, 1, 2, so the first
    // hint on level 11 is paid for without adding a beam.
    struct Row {
        int level, balance;
        std::vector<int> beams, balances;
    };
    for (const Row& r : {Row{16, 200, {1, 3, 5}, {190, 150, 80}}, Row{11, 120, {0, 1, 2}, {110, 70, 0}}}) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        Launch(r.level, r.balance);
        ASSERT_TRUE(Shown(Hints().hintGroup));
        EXPECT_EQ(Hints().hintCostTxt->text(), "10");
        for (size_t i = 0; i < r.beams.size(); ++i) {
            ASSERT_TRUE(Click("hintButton"));
            EXPECT_EQ(Beams(), r.beams[i]) << "hint " << i + 1;
            EXPECT_EQ(Coins(), r.balances[i]) << "hint " << i + 1;
            EXPECT_EQ(PrefsStore::GetInt("COIN"), r.balances[i]) << "a hint's price is stored at once";
            EXPECT_EQ(Hints().hintTxt->text(), std::to_string(i + 1) + "/3");
        }
        EXPECT_FALSE(Hints().hintButton->interactable) << "the three hints are used";
        EXPECT_FALSE(Shown(Hints().costParent));
        EXPECT_FALSE(Shown(Hints().rewardObj));
        // Called directly because the button no longer reacts; the limit of three has to hold in
        // the method as well.
        Hints().DoHint(0);
        EXPECT_EQ(Hints().currentHint, 3) << "a fourth hint is refused";
        EXPECT_EQ(Beams(), r.beams.back());
        Relaunch();
    }
}

TEST_F(BoostersTest, AHintThePlayerCannotPayForGoesToTheVideo) {
    // With 0 or 9 coins the first hint is already out of reach: REWARD gives the beam and leaves
    // the balance alone, CLOSE and UNAVAILABLE give nothing. With 50 the first hint leaves 40,
    // exactly the price of the second, so the coin price stays up and not the video badge.
    struct Row {
        int balance;
        AdsOutcome ads;
        int beams, balanceAfter;
        bool videoBadgeAfter;
    };
    // Exactly 10 pays the first; the second then costs 40 and shows the video badge.
    for (Row r : {Row{10, AdsOutcome::REWARD, 1, 0, true}, Row{0, AdsOutcome::REWARD, 1, 0, true},
                  Row{0, AdsOutcome::CLOSE, 0, 0, true}, Row{9, AdsOutcome::UNAVAILABLE, 0, 9, true},
                  Row{50, AdsOutcome::REWARD, 1, 40, false}}) {
        SCOPED_TRACE("balance " + std::to_string(r.balance));
        Launch(14, r.balance, r.ads);
        // Read before the press, so this goes by the first price of 10; the later check goes by 40
        // if a hint was given.
        EXPECT_EQ(Shown(Hints().rewardObj), r.balance < 10);
        EXPECT_EQ(Shown(Hints().costParent), r.balance >= 10);
        ASSERT_TRUE(Click("hintButton"));
        EXPECT_EQ(Beams(), r.beams);
        EXPECT_EQ(Coins(), r.balanceAfter);
        EXPECT_EQ(Shown(Hints().rewardObj), r.videoBadgeAfter);
        EXPECT_EQ(Shown(Hints().costParent), !r.videoBadgeAfter);
        Relaunch();
    }
}

TEST_F(BoostersTest, ALevelWithoutHintBeamsHasNothingToPressEvenAfterARetry) {
    Launch(14, 100);
    // Level 14 does have hint beams; the 0 passed here puts the control in the state of a level
    // with none.
    Hints().LevelInited(0);
    EXPECT_FALSE(Shown(Hints().hintGroup));
    ViewControl::Instance()->ResetView();
    EXPECT_TRUE(Shown(Hints().hintGroup)) << "the play screen shows the group with the building phase";
    // With the group visible again, the button's own flag is what prevents a press, and so a
    // charge for nothing.
    EXPECT_FALSE(Hints().hintButton->gameObject().activeSelf());
    EXPECT_FALSE(UI::ClickButton("hintButton"));
    EXPECT_EQ(Coins(), 100);
}

// In the interleaving cohort level 11 is the first fall stage, running once started.
TEST_F(BoostersTest, AFallStageHintIsOneMoreRemovalForFortyEachTime) {
    // From 100 coins two presses are paid, leaving 60 and then 20; the third finds too few, plays
    // the video and leaves 20, yet all three add a removal. From 30 the only press is a video.
    struct Row {
        int balance;
        std::vector<int> balances;
        int removalsAdded;
    };
    for (const Row& r : {Row{100, {60, 20, 20}, 3}, Row{30, {30}, 1}}) {
        SCOPED_TRACE("balance " + std::to_string(r.balance));
        Launch(11, r.balance, AdsOutcome::REWARD, "COUNTER_C13");
        ASSERT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
        ASSERT_EQ(GameStatus::status, Status::RUNNING);
        FallModeControl& fall = *FallModeControl::Instance();
        // Read before any hint, so the checks count added removals whatever the stage itself
        // allows.
        const int allowed = fall.totalDelete;
        for (int balance : r.balances) {
            EXPECT_EQ(Hints().GetCurrentCost(), 40);
            ASSERT_TRUE(Click("hintButtonFALL"));
            EXPECT_EQ(Coins(), balance);
        }
        EXPECT_EQ(fall.totalDelete, allowed + r.removalsAdded)
            << "the last one with too few coins was a video";
        EXPECT_TRUE(Shown(Hints().rewardObjFALL));
        EXPECT_FALSE(Shown(Hints().costParentFALL));

        // The stage is marked as lost and 100 coins are added, so a refusal can only come from the
        // status and not from a short balance.
        GameStatus::status = Status::GAMEOVER;
        CoinControl::Instance()->AddCoin(100, true);
        ASSERT_TRUE(Click("hintButtonFALL"));
        EXPECT_EQ(fall.totalDelete, allowed + r.removalsAdded) << "a lost stage is not helped, nor charged";
        EXPECT_EQ(Coins(), r.balances.back() + 100);
        Relaunch();
    }
}

TEST_F(BoostersTest, SuperBeamsAreCountedAndRefilledByVideoOrCoins) {
    Launch(11, 99);
    SuperBeamCounter& counter = *SuperBeamCounter::Instance();
    EXPECT_EQ(counter.count, 5) << "a new player starts with five";
    EXPECT_EQ(counter.countTxt->text(), "x5");
    // The live count and the stored one are separate values, so both are emptied.
    counter.count = 0;
    SuperBeamCounter::SaveCount(0);
    ASSERT_TRUE(Click("superBeamBtn"));
    EXPECT_TRUE(Shown(counter.buyPanel)) << "none left: the offer opens";
    EXPECT_EQ(DrawControl::Instance()->currentBeamType, BeamType::WOOD) << "and wood is chosen instead";

    // Five super beams cost 100, so 99 coins are refused with a toast saying there are not enough
    // coins. The panel stays open, which lets the next press take the video offer instead.
    ASSERT_TRUE(Click("superBeamBuyBtn"));
    EXPECT_EQ(Toast(), "金币不足!");
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(PrefsStore::GetInt("COIN"), 99);

    ASSERT_TRUE(Click("superBeamFreeBtn"));
    EXPECT_EQ(counter.count, 5);
    EXPECT_EQ(SuperBeamCounter::GetCount(), 5);
    EXPECT_FALSE(Shown(counter.buyPanel));
    EXPECT_EQ(DrawControl::Instance()->currentBeamType, BeamType::SUPER);

    counter.count = 0;
    ASSERT_TRUE(Click("superBeamBtn"));
    // The one missing coin makes the purchase exact. AddCoin leaves this gain unsaved, but the
    // sale writes the whole balance, so the store ends at 0 as well.
    CoinControl::Instance()->AddCoin(1, true);
    ASSERT_TRUE(Click("superBeamBuyBtn"));
    EXPECT_EQ(counter.count, 5);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(SuperBeamCounter::GetCount(), 5) << "the super beams and the price are stored together";
    EXPECT_EQ(PrefsStore::GetInt("COIN"), 0);
    EXPECT_FALSE(Shown(counter.buyPanel));

    counter.AddCount(5);
    EXPECT_EQ(counter.countTxt->text(), "x10") << "a league promotion's five";
    Relaunch();
    EXPECT_EQ(SuperBeamCounter::GetCount(), 10) << "a later launch keeps the stock";
}

TEST_F(BoostersTest, TheExtraBudgetIsBoughtOncePerLevelOrWatchedFor) {
    Launch(12, 50);
    auto* extend = UI::FindWidget<GPExtendBudget>("extendBudgetBtn");
    ASSERT_NE(extend, nullptr);
    EXPECT_TRUE(Shown(extend->costBg));
    EXPECT_FALSE(Shown(extend->rvBg));
    // Both limits are read before the press, since each has to rise by 5. The 50 coins at launch
    // are the exact price.
    const int total = DrawControl::Instance()->totalCost;
    const int star1 = DrawControl::Instance()->star_1_cost;
    ASSERT_TRUE(Click("extendBudgetBtn"));
    EXPECT_EQ(DrawControl::Instance()->totalCost, total + 5);
    EXPECT_EQ(DrawControl::Instance()->star_1_cost, star1 + 5);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(PrefsStore::GetInt("COIN"), 0);
    EXPECT_FALSE(extend->gameObject().activeSelf()) << "used: hidden until the next level";
    EXPECT_TRUE(Shown(extend->addAnimation));

    // Opening the next level in the same launch brings the offer back, now as a video because the
    // coins are gone. Comparing with the level's own totalCost shows that the first level's extra
    // 5 is not carried over.
    LevelControl::Instance()->Init(13);
    EXPECT_TRUE(extend->gameObject().activeSelf());
    EXPECT_TRUE(Shown(extend->rvBg)) << "0 coins: the video badge";
    ASSERT_TRUE(Click("extendBudgetBtn"));
    EXPECT_EQ(DrawControl::Instance()->totalCost, LevelControl::Instance()->currentLevel->totalCost + 5);
    EXPECT_EQ(Coins(), 0);
}

} // namespace
} // namespace spanfall
