/*
 * Plays whole battles against the computer opponent, from the menu's battle button to the verdict,
 * the payout and the next battle. OpenMenu installs a stage and BeginBattle waits out the search;
 * then Remove makes the player's move, which starts a countdown before the turn passes. The load
 * falling during the player's turn loses the battle, and during the opponent's turn wins it. Each
 * suite picks its stage for that: on DropStage the load comes down after one or two removals,
 * while GroundStage lets the battle go on over several turns. Waiting is done in game time with
 * RunUntil and RunSeconds, and the checks read BattleControl, the widgets, PrefsStore and the
 * kit's recorded ads and events.
 */
#include "game/modes/BattleControl.h"

#include "engine/app/HeadlessLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/InputController.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinControl.h"
#include "game/meta/ProfileControl.h"
#include "game/modes/BattleWinPanel.h"
#include "game/modes/FallStageFixture.h"
#include "game/modes/OpponentNames.h"
#include "game/scenario/LevelFileSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace spanfall {
namespace {

using GameData = Constants::GameData;
using Link = std::pair<int, int>;

/// The drop stage with its lose volume far below, so that the load falls for longer than
/// the countdown lasts.
LevelFile DeepDropStage() {
    LevelFile f = FallStageFixture::DropStage();
    // The assignment replaces the whole list, so none of DropStage's own lose volumes can end the
    // fall early.
    f.loseVolumes = {{{0, -120, 0}, {400, 18, 400}}};
    return f;
}

/// Battles in the "PVP" cohort on a made stage (every level is that stage), begun from the
/// menu's battle button and played with double taps on the beams.
class BattleTest : public FallStageFixture {
protected:
    BattleControl& Battle() const { return *BattleControl::Instance(); }

    /// The menu at level number `counter` + 1, with `stage` as every level.
    void OpenMenu(const LevelFile& stage, int counter = 15, AdsOutcome ads = AdsOutcome::REWARD,
                  const std::string& cohort = "PVP") {
        // Painted as in the window, so that the names' rows can be measured.
        HeadlessLoop::Install(*engine);
        UISystem::Current();
        OpenMainScene(cohort, counter, ads);
        // An empty result from Install means that the stage was accepted. The battle must not be
        // started before this, or it would be played on another stage.
        ASSERT_TRUE(LevelFileSession::Install(stage).empty());
        engine->RunHeadless(1);
    }
    /// The battle button, the search, and the player's first turn.
    void BeginBattle() {
        // Needs the menu open with the battle button visible, as OpenMenu leaves it for the PVP
        // cohort.
        ASSERT_TRUE(TapWidget("battleBtn"));
        EXPECT_TRUE(Visible("battleSearchPanel"));
        // Long enough for the search to finish and the first turn to begin; the three assertions
        // below fail if the battle is not ready by then.
        RunSeconds(1.5);
        ASSERT_TRUE(Battle().isBattle);
        ASSERT_EQ(GameStatus::status, Status::RUNNING);
        ASSERT_TRUE(Battle().isYourTurn);
    }
    void StartBattle(const LevelFile& stage, AdsOutcome ads = AdsOutcome::REWARD) {
        OpenMenu(stage, 15, ads);
        BeginBattle();
    }
    static bool Visible(const char* widget) {
        SceneObject* o = UI::FindWidget(widget);
        return o && o->activeInHierarchy();
    }
    static bool InputOn() { return InputController::Instance()->enabled(); }
    // Gives null both for a link without a beam and for a beam already broken, so callers can use
    // the result as "still standing".
    BridgeBeam* Intact(Link link) const {
        BridgeBeam* beam = Beam(link.first, link.second);
        return beam && !beam->IsBreaked() ? beam : nullptr;
    }
    /// The player's removal by a double tap.
    void Remove(Link link) {
        BridgeBeam* beam = Intact(link);
        ASSERT_TRUE(beam) << link.first << "-" << link.second << " is not standing";
        // Works only while input is enabled, that is, on the player's turn before a move is made.
        // The beam breaks within the double tap, so no extra wait is needed before the check.
        DoubleTap(*beam);
        ASSERT_TRUE(beam->IsBreaked());
    }
    /// Until the player may move again: the countdown, the opponent's flight and removal,
    /// and the countdown after it.
    bool RunUntilYourTurn() {
        // isYourTurn stays true during the countdown after the player's own move, so without the
        // second condition the wait would end at once. The condition is evaluated again for the
        // result because RunUntil may also stop at its limit of 15 seconds.
        RunUntil([this] { return Battle().isYourTurn && !Battle().IsCountingDown(); }, 15);
        return Battle().isYourTurn && !Battle().IsCountingDown();
    }
    // Tags of the ad requests of one kind, in the order they were made, so a test can check both
    // which ads were asked for and how many.
    std::vector<std::string> Requests(const std::string& kind) const {
        std::vector<std::string> tags;
        for (const auto& r : kit->AdRequests())
            if (r.kind == kind)
                tags.push_back(r.tag);
        return tags;
    }
    /// The progression statuses reported for `level` ("start", "complete", "fail").
    std::vector<std::string> Progress(const std::string& level) const {
        std::vector<std::string> out;
        for (const std::string& line : kit->EventLines()) {
            // The events are searched as plain JSON text. The closing quote is part of the
            // pattern, so BATTLE_0001 does not match a longer level name that begins the same way.
            if (line.find("\"level\":\"" + level + "\"") == std::string::npos)
                continue;
            size_t at = line.find("\"status\":\"");
            if (at != std::string::npos) {
                // Skips the ten characters of "status":" to reach the value, which runs to the
                // next quote: "status":"fail" gives fail. Events of the level without a status are
                // left out.
                at += 10;
                out.push_back(line.substr(at, line.find('"', at) - at));
            }
        }
        return out;
    }
    static int Coins() { return CoinControl::Instance()->coin; }
    /// The text as last painted lies inside its widget.
    static ::testing::AssertionResult FitsItsRow(const char* widget) {
        // Depends on a frame having been painted, which is why OpenMenu installs the headless
        // loop; before that there are no lines to measure.
        Text* t = UI::FindWidget<Text>(widget);
        if (!t || t->lines().empty())
            return ::testing::AssertionFailure() << widget << " is not painted";
        Rect row = RectTransform::Of(t->gameObject()).screenRect();
        Rect ink = t->PaintedRect(row);
        // One unit of overhang is tolerated on each side, so that rounding at glyph edges does not
        // count as overflow.
        if (ink.x < row.x - 1 || ink.xMax() > row.xMax() + 1 || ink.y < row.y - 1 ||
            ink.yMax() > row.yMax() + 1)
            return ::testing::AssertionFailure() << widget << " \"" << t->text() << "\" overflows its row";
        return ::testing::AssertionSuccess();
    }
    static std::string TextOf(const char* widget) {
        Text* t = UI::FindWidget<Text>(widget);
        return t ? t->text() : "<none>";
    }
};

// What a cohort and a level counter lead to: whether the menu shows the battle button, and whether
// tapping it starts a battle or opens the unlock panel. Without the button the test stops early
// and the second flag plays no part.
struct Offer {
    const char* cohort;
    int counter;
    bool button, battle;
};

class BattleOffer : public BattleTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(BattleOffer, OnlyThePvpCohortHasTheButtonAndBattlesStartAtLevelNumberSixteen) {
    const Offer& c = GetParam();
    OpenMenu(DropStage(), c.counter, AdsOutcome::REWARD, c.cohort);
    EXPECT_EQ(Visible("battleBtn"), c.button);
    if (!c.button)
        return;
    ASSERT_TRUE(TapWidget("battleBtn"));
    // Longer than the search, so the battle has either begun or been refused, and the search panel
    // must be gone in both cases.
    RunSeconds(2);
    EXPECT_EQ(Battle().isBattle, c.battle);
    EXPECT_EQ(Visible("battleUnlockPanel"), !c.battle);
    EXPECT_EQ(Visible("battlePlayView"), c.battle);
    EXPECT_FALSE(Visible("battleSearchPanel"));
    // A battle reports its start once; a refused one reports nothing.
    EXPECT_EQ(Progress("BATTLE_0001").size(), c.battle ? 1u : 0u);
    if (!c.battle) {
        // The counter is one less than the level number: 14 means level 15 is still to be
        // completed, so the panel shows, while 15 means it is done.
        EXPECT_EQ(TextOf("unlockCondTxt"), "在主模式下通过关卡15后解锁。");
        EXPECT_EQ(GameStatus::status, Status::NONE);
        EXPECT_EQ(GameStatus::gameMode, GameMode::NORMAL);
        EXPECT_TRUE(Visible("mainView"));
        ASSERT_TRUE(TapWidget("battleUnlockPanelCloseBtn"));
        EXPECT_FALSE(Visible("battleUnlockPanel"));
        EXPECT_TRUE(Visible("startGameBtn"));
        return;
    }
    EXPECT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
    EXPECT_FALSE(Visible("mainView"));
    EXPECT_FALSE(Visible("fallModePlayView"));
    EXPECT_TRUE(Visible("yourTurnObj"));
    EXPECT_FALSE(Visible("enemiesTurnObj"));
    EXPECT_FALSE(Visible("swapBtn"));
    EXPECT_TRUE(InputOn());
    const auto& names = OpponentNames();
    // The opponent is drawn from the fixed list, and the four panels must show that same name,
    // whichever of them is visible later.
    EXPECT_NE(std::find(names.begin(), names.end(), Battle().enemyName), names.end()) << Battle().enemyName;
    for (const char* widget :
         {"battleEnemyNameTxt", "battleStartEnemyNameTxt", "battleWinEnemyNameTxt", "battleLoseEnemyNameTxt"})
        EXPECT_EQ(TextOf(widget), Battle().enemyName) << widget;
    // No name has been saved in this test, so the player appears under the default.
    for (const char* widget : {"battlePlayerNameTxt", "battleStartPlayerNameTxt", "battleWinPlayerNameTxt",
                               "battleLosePlayerNameTxt"})
        EXPECT_EQ(TextOf(widget), "你") << widget;
    // The keyboard's way home leaves the battle the same way.
    PressKey(Key::Escape);
    EXPECT_FALSE(Battle().isBattle);
    EXPECT_TRUE(Visible("mainView"));
    EXPECT_FALSE(Visible("battlePlayView"));
}

INSTANTIATE_TEST_SUITE_P(Cohorts, BattleOffer,
                         ::testing::Values(Offer{"PVP", 14, true, false}, Offer{"PVP", 15, true, true},
                                           Offer{"LEADERBOARD", 15, false, false},
                                           Offer{"", 20, false, false}),
                         [](const ::testing::TestParamInfo<Offer>& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // non-empty, unique name, so the empty cohort becomes "none", as in
                             // none_level21.
                             return std::string(*info.param.cohort ? info.param.cohort : "none") + "_level" +
                                    std::to_string(info.param.counter + 1);
                         });

TEST(OpponentNamesTest, NinetySevenDifferentNames) {
    const auto& names = OpponentNames();
    std::set<std::string> different;
    for (const char* name : names) {
        // Must come before the name is turned into a std::string, which may not be built from a
        // null pointer.
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(std::string(name).empty());
        different.insert(name);
    }
    // The set drops repeats, so the sizes agree only if no name occurs twice.
    EXPECT_EQ(different.size(), names.size());
}

// The stage is held as a function, so it is built when the test runs and not when the cases are
// registered.
struct VerdictCase {
    const char* name;
    LevelFile (*stage)();
    /// The player's one removal.
    Link removal;
    bool won;
};

class BattleVerdict : public BattleTest, public ::testing::WithParamInterface<VerdictCase> {};

// After the player's removal the load has the length of the countdown to fall, which still counts
// as the player's doing. If it holds, the opponent must remove a beam next and loses when that
// brings it down.
TEST_P(BattleVerdict, WhoseTurnItIsWhenTheLoadFallsDecides) {
    const VerdictCase& c = GetParam();
    // A long name in two scripts, so that the fitting of text to its row is really put to the
    // test.
    PrefsStore::SetString(ProfileControl::P_P_NAME, "Bartholomew 王小明 Montgomery");
    StartBattle(c.stage());
    EXPECT_TRUE(FitsItsRow("battlePlayerNameTxt"));
    EXPECT_TRUE(FitsItsRow("battleEnemyNameTxt"));
    EXPECT_TRUE(Visible("battleIntroView")) << "the first battle explains itself";
    // The flag is stored as soon as the introduction shows, so that a later battle begins without
    // it.
    EXPECT_EQ(PrefsStore::GetInt(GameData::BattleINTRO, 0), 1);
    Remove(c.removal);
    EXPECT_FALSE(Visible("battleIntroView"));
    EXPECT_EQ(Battle().deleteCount, 1);
    EXPECT_TRUE(Battle().IsCountingDown());
    EXPECT_EQ(TextOf("timerTxt"), "3");
    EXPECT_FALSE(InputOn()) << "the player's move is made";
    // The second tap needs a beam that is still standing: {2, 3} after {0, 1} was removed,
    // otherwise {0, 1}.
    Link other = c.removal == Link{0, 1} ? Link{2, 3} : Link{0, 1};
    DoubleTap(*Intact(other));
    EXPECT_TRUE(Intact(other)) << "no second removal in one turn";

    RunUntil([this] { return Battle().IsDecided(); }, 20);
    ASSERT_TRUE(Battle().IsDecided());
    EXPECT_EQ(Visible("battleWinPanel"), c.won);
    EXPECT_EQ(Visible("battleLosePanel"), !c.won);
    // A frame has to paint the verdict panel before its text can be measured.
    engine->RunFrames(1);
    EXPECT_TRUE(FitsItsRow(c.won ? "battleWinPlayerNameTxt" : "battleLosePlayerNameTxt"));
    EXPECT_FALSE(InputOn());
    EXPECT_FALSE(Battle().IsCountingDown());
    // A win moves the stored battle number from 1 to 2; after a loss the same battle is played
    // again.
    EXPECT_EQ(PrefsStore::GetInt(GameData::BATTLE_LEVEL, 1), c.won ? 2 : 1);
    // Gives the interstitial time to be requested after the verdict.
    RunSeconds(1);
    std::vector<std::string> interstitials = Requests("interstitial");
    auto has = [&](const char* tag) {
        return std::find(interstitials.begin(), interstitials.end(), tag) != interstitials.end();
    };
    EXPECT_EQ(has("battleWin"), c.won);
    EXPECT_EQ(has("battleLose"), !c.won);
    // The full list is compared, so a second start or a second verdict for the same battle would
    // fail as well.
    EXPECT_EQ(Progress("BATTLE_0001"), (std::vector<std::string>{"start", c.won ? "complete" : "fail"}));
    EXPECT_TRUE(Battle().isBattle) << "until the player leaves";
}

// Removing {0, 1} loses on both stages, and the deep one shows that a fall outlasting the
// countdown is still charged to the player. Removing {2, 3} leaves the load up until the
// opponent's move, which wins.
INSTANTIATE_TEST_SUITE_P(
    Removals, BattleVerdict,
    ::testing::Values(
        VerdictCase{
            "PlayersRemovalBringsItDownDuringTheCountdown", &FallStageFixture::DropStage, {0, 1}, false},
        VerdictCase{"PlayersRemovalBringsItDownAfterALongFall", &DeepDropStage, {0, 1}, false},
        VerdictCase{"OpponentsRemovalBringsItDown", &FallStageFixture::DropStage, {2, 3}, true}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

// The flags tell whether a rewarded video is requested and whether the turn passes. They differ
// when the video is closed early: it was requested, but nothing was earned.
struct SwapCase {
    const char* name;
    int coins;
    AdsOutcome ads;
    int coinsAfter;
    bool video, swapped;
};

class BattleSwap : public BattleTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(BattleSwap, CoinsOrAVideoPassTheTurnWithoutARemoval) {
    const SwapCase& c = GetParam();
    OpenMenu(GroundStage(), 15, c.ads);
    Battle().deleteCount = 3; // removals of earlier battles: the swap is offered
    CoinControl::Instance()->coin = c.coins;
    BeginBattle();
    EXPECT_FALSE(Visible("swapBtn")) << "not on the first turn of a battle";
    Remove({0, 1});
    EXPECT_FALSE(Visible("swapBtn")) << "the removal was this turn's move";
    ASSERT_TRUE(RunUntilYourTurn());
    ASSERT_TRUE(Visible("swapBtn"));
    // The button shows its price or the video sign, never both. With 100 coins the price shows; 99
    // is one short and shows the video.
    EXPECT_EQ(Visible("costBg"), c.coins >= BattleControl::SWAP_COST);
    EXPECT_EQ(Visible("rvBg"), c.coins < BattleControl::SWAP_COST);
    int removals = Battle().deleteCount;

    ASSERT_TRUE(TapWidget("swapBtn"));
    // A few frames let the video's result arrive before the coins and the turn are read.
    engine->RunFrames(5);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Requests("rewarded"), c.video ? std::vector<std::string>{"swap"} : std::vector<std::string>{});
    EXPECT_EQ(Battle().isYourTurn, !c.swapped);
    EXPECT_EQ(Battle().deleteCount, removals) << "a swap removes nothing";
    EXPECT_EQ(Visible("swapVisual"), c.swapped);
    EXPECT_EQ(Visible("swapBtn"), !c.swapped);
    EXPECT_EQ(InputOn(), !c.swapped);
    if (!c.swapped)
        return;
    // deleteCount takes in the opponent's removals too, so its next step shows that the opponent
    // has used the turn passed to it.
    RunUntil([&] { return Battle().deleteCount > removals; }, 10);
    EXPECT_EQ(Battle().deleteCount, removals + 1) << "the opponent moved instead";
}

// Exactly 100 coins pay the price and leave 0. The video rows keep their 99, whether the video was
// watched or closed.
INSTANTIATE_TEST_SUITE_P(
    Payments, BattleSwap,
    ::testing::Values(SwapCase{"ExactlyTheCoins", 100, AdsOutcome::REWARD, 0, false, true},
                      SwapCase{"OneCoinShortWatched", 99, AdsOutcome::REWARD, 99, true, true},
                      SwapCase{"OneCoinShortClosed", 99, AdsOutcome::CLOSE, 99, true, false}),
    [](const ::testing::TestParamInfo<SwapCase>& info) { return info.param.name; });

struct PayoutCase {
    const char* name;
    AdsOutcome ads;
    /// Wait for the pointer on 3 and press the video button first.
    bool video;
    int coins;
};

class BattlePayout : public BattleTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(BattlePayout, TheRewardIsPaidOncePerShowing) {
    const PayoutCase& c = GetParam();
    StartBattle(DropStage(), c.ads);
    // The removal that leaves the load standing for the opponent to bring down, so the win panel
    // follows.
    Remove({2, 3});
    RunUntil([this] { return Battle().IsDecided(); }, 20);
    ASSERT_TRUE(Visible("battleWinPanel"));
    auto* panel = UI::FindWidget("battleWinPanel")->GetComponent<BattleWinPanel>();
    EXPECT_EQ(TextOf("collectTxt"), "50");
    EXPECT_FALSE(Visible("battleWinSearchBtn"));
    if (c.video) {
        // The multiplier keeps changing, so the test stops on the frame where it is 3 and taps at
        // once. The plain reward of 50 then becomes 150.
        RunUntil([&] { return panel->lastX == 3; }, 5);
        ASSERT_EQ(panel->lastX, 3);
        EXPECT_EQ(TextOf("battleClaimTxt"), "领取3倍");
        EXPECT_EQ(TextOf("battleXCoinTxt"), "+150");
        ASSERT_TRUE(TapWidget("battleGetXBtn"));
        engine->RunFrames(5);
    }
    // If the decline button still shows, it is pressed: this takes the plain 50, also after a
    // video closed early.
    if (Visible("battleNoTnxBtn")) {
        ASSERT_TRUE(TapWidget("battleNoTnxBtn"));
    }
    engine->RunFrames(2);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(PrefsStore::GetInt(GameData::COIN, 0), c.coins) << "saved at once";
    // The way to the next battle opens once the reward is settled, and the video button goes away
    // with it.
    EXPECT_TRUE(Visible("battleWinSearchBtn"));
    EXPECT_FALSE(Visible("battleGetXBtn"));
    // A late video callback or a second press pays nothing more.
    panel->RVComplete();
    panel->OnClickNoTnx();
    EXPECT_EQ(Coins(), c.coins);
}

INSTANTIATE_TEST_SUITE_P(Choices, BattlePayout,
                         ::testing::Values(PayoutCase{"Declined", AdsOutcome::REWARD, false, 50},
                                           PayoutCase{"VideoOnThree", AdsOutcome::REWARD, true, 150},
                                           PayoutCase{"VideoClosedThenDeclined", AdsOutcome::CLOSE, true,
                                                      50}),
                         [](const ::testing::TestParamInfo<PayoutCase>& info) { return info.param.name; });

struct AgainCase {
    const char* name;
    Link firstRemoval;
    const char* searchButton;
    const char* nextBattle;
};

class BattleAgain : public BattleTest, public ::testing::WithParamInterface<AgainCase> {};

// Starting again must not hook the removal up a second time: with two listeners one double tap
// would raise deleteCount by 2 instead of 1.
TEST_P(BattleAgain, ABattleStartedAgainCountsEachRemovalOnce) {
    const AgainCase& c = GetParam();
    StartBattle(DropStage());
    Remove(c.firstRemoval);
    RunUntil([this] { return Battle().IsDecided(); }, 20);
    // After a win the reward has to be settled before the search button appears; the lose panel
    // goes straight to the search.
    if (Visible("battleNoTnxBtn")) {
        ASSERT_TRUE(TapWidget("battleNoTnxBtn"));
    }
    engine->RunFrames(2);
    int before = Battle().deleteCount;
    ASSERT_TRUE(TapWidget(c.searchButton));
    RunSeconds(1.5);
    ASSERT_TRUE(Battle().isYourTurn);
    EXPECT_FALSE(Battle().IsDecided());
    EXPECT_FALSE(Visible("battleWinPanel"));
    EXPECT_FALSE(Visible("battleLosePanel"));
    EXPECT_FALSE(Visible("battleIntroView")) << "the introduction is shown once";
    EXPECT_EQ(Progress(c.nextBattle).front(), "start");
    Remove({2, 3});
    EXPECT_EQ(Battle().deleteCount, before + 1);
    EXPECT_TRUE(Battle().IsCountingDown());
}

// After a win the next battle is number 2; after a loss number 1 starts again.
INSTANTIATE_TEST_SUITE_P(
    Panels, BattleAgain,
    ::testing::Values(AgainCase{"FromTheWinPanel", {2, 3}, "battleWinSearchBtn", "BATTLE_0002"},
                      AgainCase{"FromTheLosePanel", {0, 1}, "battleLoseSearchBtn", "BATTLE_0001"}),
    [](const ::testing::TestParamInfo<AgainCase>& info) { return info.param.name; });

// GroundStage has three removable beams, so the player, the opponent and the player again use them
// up. The opponent's next turn then has nothing to remove and never ends by itself.
TEST_F(BattleTest, NoIntactBeamLeftTheOpponentRemovesNothingAndThePlayerCanLeave) {
    StartBattle(GroundStage());
    EXPECT_FALSE(Visible("lvlIndicator")) << "the main levels' strip is not the battle's";
    Remove({0, 1});
    ASSERT_TRUE(RunUntilYourTurn());
    std::vector<Link> standing;
    // Which of the two beams the opponent takes is not fixed, so the test looks for the one left
    // instead of expecting a certain link.
    for (Link link : {Link{2, 3}, Link{4, 5}})
        if (Intact(link))
            standing.push_back(link);
    ASSERT_EQ(standing.size(), 1u) << "the opponent removed one of the two";
    Remove(standing.front());
    RunUntil([this] { return !Battle().isYourTurn; }, 5);
    // Ample time for a move to come, so the unchanged count below means that the opponent really
    // has none. The 3 is made up of two removals by the player and one by the opponent.
    RunSeconds(6);
    EXPECT_FALSE(Battle().isYourTurn) << "the turn stays with the opponent";
    EXPECT_EQ(Battle().deleteCount, 3);
    EXPECT_FALSE(Battle().IsCountingDown());
    EXPECT_FALSE(Battle().tempBeam);
    EXPECT_FALSE(Battle().IsDecided());
    EXPECT_FALSE(InputOn());

    // R does not set the battle's stage up again.
    PressKey(Key::R);
    EXPECT_TRUE(Visible("battlePlayView"));
    EXPECT_FALSE(Visible("fallModePlayView"));
    // The home button has to work during the opponent's endless turn, since the player's input on
    // the beams is off.
    ASSERT_TRUE(TapWidget("battleHomeBtn"));
    engine->RunFrames(2);
    EXPECT_FALSE(Battle().isBattle);
    EXPECT_TRUE(Visible("mainView"));
    EXPECT_FALSE(Visible("battlePlayView"));
    EXPECT_TRUE(Visible("lvlIndicator"));
    EXPECT_EQ(GameStatus::status, Status::NONE);
    EXPECT_EQ(GameStatus::gameMode, GameMode::NORMAL);
    EXPECT_TRUE(InputOn());
    // The main level is prepared behind the menu again.
    ASSERT_TRUE(TapWidget("startGameBtn"));
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_EQ(GameStatus::gameMode, GameMode::NORMAL);
}

} // namespace
} // namespace spanfall
