/*
 * Checks what the level-complete panel pays, shows and stores. Open builds an economy scene at
 * level 7; the tests then either set the inputs by hand and activate the view, or win the level
 * and press the panel's buttons while engine time runs. Rewards are compared with the coin balance
 * and the level counter, each of which may change at most once per showing. RewardKillTest repeats
 * the payout in a forked process that is killed, to compare the coins shown with the coins left in
 * the store.
 */
#include "game/presentation/LevelCompletePanel.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/time/Clock.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/DrawControl.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinControl.h"
#include "game/economy/CoinCreator.h"
#include "game/economy/DoubleRewardControl.h"
#include "game/economy/EconomyFixture.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/services/PublisherServices.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

namespace spanfall {
namespace {

constexpr const char* INTERLEAVING = "COUNTER_C13";

class LevelCompletePanelTest : public EconomyFixture {
protected:
    /// Level number 7 of eight ground levels (no bonus level, interstitials allowed).
    void Open(AdsOutcome ads = AdsOutcome::REWARD) {
        // The fixed seed makes runs repeat. The counter begins at 0, so storing 6 opens level
        // number 7; it must be stored before the levels are built.
        Random::InitState(3);
        LevelControl::SaveLevel(6);
        BuildEconomy("", Numbered(8));
        plainKit = kit;
        // plainKit keeps pointing at the first kit. A test that asks for another outcome must not
        // call UseCohort, which would install that one again.
        if (ads != AdsOutcome::REWARD)
            StartKit("", true, ads);
    }
    /// The cohort asked from now on.
    void UseCohort(bool interleaving) {
        // The cohort kit is made on the first request and reused; kit is put back so that it still
        // names the kit from before.
        if (interleaving && !cohortKit) {
            LocalPublisherKit* before = kit;
            cohortKit = &StartKit(INTERLEAVING);
            kit = before;
        }
        PublisherServices::Install(interleaving ? cohortKit : plainKit);
    }
    // Extra stars come on top of the one that a win gives anyway, so 2 means three stars.
    void SetExtraStars(int count) {
        DrawControl::Instance()->star1->SetActive(count >= 1);
        DrawControl::Instance()->star2->SetActive(count >= 2);
    }
    // The panel works out its reward when the view becomes active, so Hide and then Show make a
    // new showing.
    void Show() { completeView->SetActive(true); }
    void Hide() { completeView->SetActive(false); }
    static std::string TextOf(const Handle<Text>& t) { return t ? t->text() : "<none>"; }
    static bool ShownButton(const Handle<Button>& b) { return b && b->gameObject().activeSelf(); }
    int Balance() const { return CoinControl::Instance()->coin; }

    LocalPublisherKit* plainKit = nullptr;
    LocalPublisherKit* cohortKit = nullptr;
};

TEST_F(LevelCompletePanelTest, RewardTableWithAndWithoutTheDoubleReward) {
    struct Row {
        const char* name;
        GameMode mode;
        bool interleaving, famous, bonus;
        LevelDifficult difficulty;
        int extraStars;
        int base;
    };
    const GameMode B = GameMode::NORMAL, F = GameMode::FALLMODE;
    const LevelDifficult E = LevelDifficult::EASY, M = LevelDifficult::MEDIUM, H = LevelDifficult::HARD;
    // Easy pays 5 a star, medium 10 and hard 15, so hard with two extra stars is 3 * 15 = 45. A
    // fall stage in the cohort with the same inputs also pays 45, outside it 100. A famous fall
    // stage pays 50 with or without the cohort. The bonus row turns 42 created coins into 52.
    const Row rows[] = {
        {"famous fall stage", F, false, true, false, E, 0, 50},
        {"famous fall stage in the cohort", F, true, true, false, E, 0, 50},
        {"fall stage in the cohort", F, true, false, false, H, 2, 45},
        {"fall stage", F, false, false, false, H, 2, 100},
        {"bonus level of 42 coins", B, false, false, true, H, 2, 52},
        {"easy, one star", B, false, false, false, E, 0, 5},
        {"easy, two stars", B, false, false, false, E, 1, 10},
        {"easy, three stars", B, false, false, false, E, 2, 15},
        {"medium, one star", B, false, false, false, M, 0, 10},
        {"medium, two stars", B, false, false, false, M, 1, 20},
        {"medium, three stars", B, false, false, false, M, 2, 30},
        {"hard, one star", B, false, false, false, H, 0, 15},
        {"hard, two stars", B, false, false, false, H, 1, 30},
        {"hard, three stars", B, true, false, false, H, 2, 45},
    };
    Open();
    // The scene is not rebuilt between rows, so each row has to set all the inputs it depends on;
    // a value left out would carry over from the row before.
    for (const Row& r : rows)
        for (bool doubled : {false, true}) {
            UseCohort(r.interleaving);
            GameStatus::gameMode = r.mode;
            levels->isFamous = r.famous;
            levels->famousLevel = 2;
            levels->isBonusLvl = r.bonus;
            levels->currentLevelDifficult = r.difficulty;
            CoinCreator::Instance()->createdCoinCount = r.bonus ? 42 : 0;
            SetExtraStars(r.extraStars);
            DoubleRewardControl::Instance()->isActive = doubled;
            Show();
            int coin = doubled ? 2 * r.base : r.base;
            EXPECT_EQ(panel->score, r.base) << r.name;
            EXPECT_EQ(panel->coin, coin) << r.name << (doubled ? ", doubled" : "");
            EXPECT_EQ(TextOf(panel->noTnxBtnTxt), "领取" + std::to_string(coin)) << r.name;
            EXPECT_EQ(panel->x2RewardObj->activeSelf(), doubled) << r.name;
            Hide();
        }
}

TEST_F(LevelCompletePanelTest, HeaderNamesTheLevelShowsItsStarsAndFillsTheStripWithTheNextLevel) {
    Open();
    SetExtraStars(1);
    Show();
    EXPECT_EQ(TextOf(panel->lvlCompletedTxt), "关卡7");
    EXPECT_TRUE(panel->indicatorNormalMode->activeSelf());
    EXPECT_FALSE(panel->indicatorFallMode->activeSelf());
    EXPECT_TRUE(panel->star1->activeSelf());
    EXPECT_FALSE(panel->star2->activeSelf());
    EXPECT_EQ(panel->GetStarCount(), 2);
    Hide();

    struct Strip {
        int next;
        std::vector<std::string> numbers;
        int current;
    };
    // Levels are shown in blocks of five: for 10 the block starts at 6 and the slot, counted from
    // 0, is (10 - 1) % 5 = 4. The cases 6 and 10 are the two ends of a block.
    for (const Strip& s : {Strip{4, {"1", "2", "3", "4", "5"}, 3}, Strip{6, {"6", "7", "8", "9", "10"}, 0},
                           Strip{10, {"6", "7", "8", "9", "10"}, 4}}) {
        panel->UpdateLvlIndicator(s.next);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(TextOf(panel->lvlIndicatorTxts_lvlCmp[i]), s.numbers[i]) << "next " << s.next;
            Color expected = i < s.current    ? levels->completeColor
                             : i == s.current ? levels->currentColor
                                              : levels->inactiveColor;
            EXPECT_EQ(panel->lvlIndicatorImgs_lvlCmp[i]->color, expected)
                << "next " << s.next << " slot " << i;
        }
    }

    UseCohort(true);
    SetExtraStars(0);
    Show();
    EXPECT_TRUE(panel->star1->activeSelf() && panel->star2->activeSelf())
        << "the cohort always shows three stars";
    Hide();
    UseCohort(false);
    GameStatus::gameMode = GameMode::FALLMODE;
    // In fall mode the header takes its number from fallModeLvl, not from the main counter, which
    // still stands for level 7.
    levels->fallModeLvl = 12;
    Show();
    EXPECT_EQ(TextOf(panel->lvlFallCompletedTxt), "关卡12");
    EXPECT_TRUE(panel->indicatorFallMode->activeSelf());
    EXPECT_FALSE(panel->indicatorNormalMode->activeSelf());
    Hide();
    levels->isFamous = true;
    levels->famousLevel = 3;
    GameStatus::gameMode = GameMode::NORMAL;
    Show();
    EXPECT_EQ(TextOf(panel->lvlCompletedTxt), "著名建筑3");
    EXPECT_FALSE(panel->lvlIndicator->activeSelf());
}

TEST_F(LevelCompletePanelTest, CountUpReachesTheTargetInTenStepsAfterTwoSeconds) {
    Open();
    levels->currentLevelDifficult = LevelDifficult::HARD;
    SetExtraStars(2);
    DoubleRewardControl::Instance()->isActive = true;
    Show();
    EXPECT_EQ(TextOf(panel->noTnxBtnTxt), "领取90");
    double shownAt = Time::time();
    std::vector<std::string> steps;
    double firstStep = -1, lastStep = -1;
    while (Time::time() - shownAt < 3.5) {
        engine->RunFrames(1);
        std::string now = TextOf(panel->coinTxt);
        // Zeros before the count are skipped; a fall back to zero later would be recorded as a
        // step.
        if (now == "0" && steps.empty())
            continue;
        if (steps.empty() || steps.back() != now) {
            // The first change fills firstStep and each later one overwrites lastStep. Ten steps
            // of 9 between 2.0 and 2.9 seconds are 0.1 seconds apart and end at 90.
            steps.push_back(now);
            (firstStep < 0 ? firstStep : lastStep) = Time::time() - shownAt;
        }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"9", "18", "27", "36", "45", "54", "63", "72", "81", "90"}));
    EXPECT_NEAR(firstStep, 2.0, 0.03);
    EXPECT_NEAR(lastStep, 2.9, 0.05);
}

TEST_F(LevelCompletePanelTest, TheArrowReportsItsMultiplierAndHoldsStillOnceTheVideoStarts) {
    Open();
    SetExtraStars(2);
    levels->currentLevelDifficult = LevelDifficult::EASY;
    Show();
    std::set<int> seen;
    // 150 frames are 2.5 seconds, long enough for the arrow to pass all three multipliers. 15 is
    // the easy reward for three stars, so a multiplier of 3 must read +45.
    for (int frame = 0; frame < 150; ++frame) {
        engine->RunFrames(1);
        seen.insert(panel->lastX);
        ASSERT_EQ(TextOf(panel->claimXTxt), "领取" + std::to_string(panel->lastX) + "倍");
        ASSERT_EQ(TextOf(panel->getXTxt), "+" + std::to_string(panel->lastX * 15));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));

    panel->OnClickXButton();
    int held = panel->lastX;
    EXPECT_FALSE(panel->getxButton->interactable);
    engine->RunHeadless(1.2);
    EXPECT_EQ(panel->lastX, held);
    EXPECT_EQ(TextOf(panel->xTxt), std::to_string(held) + "x");
    EXPECT_EQ(TextOf(panel->coinTxt), std::to_string(held * 15));
    EXPECT_TRUE(ShownButton(panel->nextBtn));
    EXPECT_FALSE(ShownButton(panel->getxButton));
    EXPECT_FALSE(ShownButton(panel->noTnxBtn));
}

TEST_F(LevelCompletePanelTest, PaysOnceAndAdvancesTheLevelOnceHoweverThePanelIsLeft) {
    enum class Way { DECLINE, VIDEO_NEXT, CLOSED_VIDEO_NEXT, HOME, VIDEO_HOME, RETRY };
    struct Row {
        const char* name;
        Way way;
        AdsOutcome ads;
        bool paysMultiplied, paysPlain;
        int advance;
    };
    // Leaving by home without a video gives up the reward but still counts the win; retry gives up
    // both. A video closed early falls back to the plain reward.
    const Row rows[] = {
        {"decline", Way::DECLINE, AdsOutcome::REWARD, false, true, 1},
        {"video, then next", Way::VIDEO_NEXT, AdsOutcome::REWARD, true, false, 1},
        {"closed video, then next", Way::CLOSED_VIDEO_NEXT, AdsOutcome::CLOSE, false, true, 1},
        {"home", Way::HOME, AdsOutcome::REWARD, false, false, 1},
        {"video, then home", Way::VIDEO_HOME, AdsOutcome::REWARD, true, false, 1},
        {"retry", Way::RETRY, AdsOutcome::REWARD, false, false, 0},
    };
    for (const Row& r : rows) {
        Open(r.ads);
        ASSERT_TRUE(WinCurrentLevel()) << r.name;
        ASSERT_TRUE(panel->gameObject().activeInHierarchy()) << r.name;
        // Taken after the win and before any payment, so that the differences below hold just what
        // leaving the panel did.
        int level = LevelControl::level, before = Balance();
        engine->RunHeadless(3.2);
        ASSERT_TRUE(ShownButton(panel->noTnxBtn)) << r.name;
        int reward = panel->coin;
        ASSERT_GT(reward, 0);
        switch (r.way) {
        case Way::DECLINE:
            panel->OnClickNoThanksButton();
            break;
        case Way::VIDEO_NEXT:
        case Way::CLOSED_VIDEO_NEXT:
            panel->OnClickXButton();
            engine->RunHeadless(1.1);
            ASSERT_TRUE(ShownButton(panel->nextBtn)) << r.name;
            panel->OnClickNextButton();
            break;
        case Way::HOME:
            game->MainMenu();
            break;
        case Way::VIDEO_HOME:
            panel->OnClickXButton();
            // Home is pressed 0.3 seconds after the video button, without waiting for the next
            // button; the multiplied reward must be paid all the same.
            engine->RunHeadless(0.3);
            game->MainMenu();
            break;
        case Way::RETRY:
            panel->OnClickRetryButton();
            EXPECT_EQ(GameStatus::status, Status::PLAYING) << r.name;
            break;
        }
        int paid = Balance() - before;
        // With a reward of 15 and the arrow at 3, a watched video pays 45, declining pays 15 and
        // home pays 0.
        int expected = (r.paysMultiplied ? panel->lastX * reward : 0) + (r.paysPlain ? reward : 0);
        EXPECT_EQ(paid, expected) << r.name << " (multiplier " << panel->lastX << ")";
        EXPECT_EQ(LevelControl::level - level, r.advance) << r.name;
        // Whatever else is called in this showing changes nothing more.
        if (expected > 0)
            panel->CollectCoin(3);
        // The panel is left once more. The CollectCoin call above is made just for rows that have
        // paid, since it is the repeated payment that must have no effect.
        panel->OnHomeClicked();
        EXPECT_EQ(Balance() - before, expected) << r.name;
        EXPECT_EQ(LevelControl::level - level, r.advance) << r.name;
        Relaunch();
    }
}

TEST_F(LevelCompletePanelTest, EachRewardIsStoredWithTheLevelCounterWhenItIsPaid) {
    Open();
    for (int win = 0; win < 2; ++win) {
        ASSERT_TRUE(WinCurrentLevel());
        engine->RunHeadless(3.2);
        int level = LevelControl::level;
        panel->OnClickNoThanksButton();
        EXPECT_GT(Balance(), 0);
        EXPECT_EQ(CoinControl::GetCoin(), Balance()) << "win " << win;
        EXPECT_EQ(PrefsStore::GetInt("关卡"), level + 1) << "win " << win;
    }
}

/// What the store holds after the process was killed at one moment of the complete panel.
class RewardKillTest : public LevelCompletePanelTest {
protected:
    enum class Way { DECLINE, VIDEO, VIDEO_NEXT };
    // Passed through the pipe as raw bytes, so the fields must stay plain values. The -1 defaults
    // reveal a win that never happened: shownCoins then fails the check for more than 0.
    struct Outcome {
        int shownCoins = -1, storedCoins = -1, levelBefore = -1, storedLevel = -1;
    };

    /// Wins level 7 in a child process, takes the reward `way`, runs `secondsAfter` more and
    /// kills the child with SIGKILL: no destructor, focus loss or exit handler runs.
    Outcome KillAfterReward(Way way, double secondsAfter) {
        // The store is closed before the fork, so that parent and child never share one open
        // store; the child opens its own, and the parent reopens it after the child's death.
        PrefsStore::Close();
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            PrefsStore::Open(dataDir.path);
            Open();
            Outcome o;
            o.levelBefore = LevelControl::level;
            if (WinCurrentLevel()) {
                engine->RunHeadless(3.2);
                if (way == Way::DECLINE) {
                    panel->OnClickNoThanksButton();
                } else {
                    panel->OnClickXButton();
                    engine->RunHeadless(1.1);
                    if (way == Way::VIDEO_NEXT)
                        panel->OnClickNextButton();
                }
                engine->RunHeadless(secondsAfter);
                o.shownCoins = Balance();
            }
            // The result must be written before the kill. The bytes stay in the pipe after the
            // process is gone, so the parent can still read them.
            [[maybe_unused]] ssize_t written = write(fds[1], &o, sizeof o);
            // SIGKILL cannot be caught, so the child never returns into the test runner.
            raise(SIGKILL);
        }
        // With its own write end still open, the parent would wait forever in read if the child
        // died before writing.
        close(fds[1]);
        Outcome o;
        EXPECT_EQ(read(fds[0], &o, sizeof o), static_cast<ssize_t>(sizeof o));
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        PrefsStore::Open(dataDir.path);
        o.storedCoins = PrefsStore::GetInt("COIN", 0);
        o.storedLevel = PrefsStore::GetInt("关卡", 0);
        return o;
    }
};

TEST_F(RewardKillTest, AKillAfterTheRewardWasShownAsPaidKeepsIt) {
    struct Row {
        const char* name;
        Way way;
        double secondsAfter;
    };
    const Row rows[] = {
        {"declined, killed at once", Way::DECLINE, 0},
        {"declined, killed in the next level", Way::DECLINE, 2},
        {"video watched, killed on the panel", Way::VIDEO, 0},
        {"video watched, next, killed in the next level", Way::VIDEO_NEXT, 1},
    };
    for (const Row& r : rows) {
        Outcome o = KillAfterReward(r.way, r.secondsAfter);
        ASSERT_GT(o.shownCoins, 0) << r.name;
        EXPECT_EQ(o.storedCoins, o.shownCoins) << r.name;
        EXPECT_EQ(o.storedLevel, o.levelBefore + 1) << r.name;
        // Emptied so that the next row starts without coins or a level, and opened again because
        // KillAfterReward begins by closing it.
        PrefsStore::DeleteAll();
        PrefsStore::Close();
        PrefsStore::Open(dataDir.path);
    }
}

TEST_F(LevelCompletePanelTest, AMissingVideoLeavesThePanelAsItWas) {
    Open(AdsOutcome::UNAVAILABLE);
    ASSERT_TRUE(WinCurrentLevel());
    int level = LevelControl::level;
    panel->OnClickXButton();
    engine->RunHeadless(1.5);
    EXPECT_FALSE(panel->isRewardClicked);
    // The button can be pressed again and no reward is marked as taken, so the choice is still
    // open.
    EXPECT_TRUE(panel->getxButton->interactable);
    EXPECT_FALSE(ShownButton(panel->nextBtn));
    EXPECT_NE(panel->xRewardAnimator->speed, 0.0f) << "the arrow keeps moving";
    EXPECT_EQ(LevelControl::level, level);
}

TEST_F(LevelCompletePanelTest, AFallStageOutsideTheCohortLeavesTheMainLevelCounterAlone) {
    Open();
    GameStatus::gameMode = GameMode::FALLMODE;
    // The mode and status are set by hand instead of winning. Two steps that advance the counter
    // after a normal win are then tried, the video button and home.
    GameStatus::status = Status::COMPLETE;
    Show();
    int level = LevelControl::level;
    panel->OnClickXButton();
    panel->OnHomeClicked();
    EXPECT_EQ(LevelControl::level, level);
}

TEST_F(LevelCompletePanelTest, HomeAfterAWonFallStageOfTheCohortAdvancesTheLevelOnce) {
    LevelControl::SaveLevel(10); // level number 11: fall stage 1 in the cohort
    std::vector<LevelFile> gaps;
    // Twelve levels are built so that number 11 exists. The check on the mode below makes sure
    // that it really came up as a fall stage.
    for (int i = 1; i <= 12; ++i)
        gaps.push_back(GapLevel("G" + std::to_string(i)));
    BuildEconomy(INTERLEAVING, gaps);
    ASSERT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
    ASSERT_TRUE(WinCurrentLevel()) << "the load fell";
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(panel->score, 45);
    game->MainMenu();
    EXPECT_EQ(LevelControl::level, 11);
    EXPECT_EQ(GameStatus::status, Status::NONE);
}

} // namespace
} // namespace spanfall
