/*
 * Plays through the offer that stands in front of a bonus level: unlock it with a rewarded video,
 * go home, or give the level up after a delay. LaunchAtLevel10 stores the progress, launches the
 * scene with a chosen ad outcome and starts the level, which brings up the offer. A watched video
 * stores the unlock for that level number and uncovers the level; a closed or missing video leaves
 * the offer in place. Giving up moves on to level 11 without unlocking 10.
 */
#include "game/modes/BonusLevelUnlock.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/UI.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/ViewControl.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

using GameData = Constants::GameData;

/// The real game started at level number 10, the first bonus level with the offer; the
/// player's fingers press the offer's buttons.
class BonusLevelUnlockTest : public GameFixture {
protected:
    void LaunchAtLevel10(AdsOutcome ads) {
        // Both values are stored before the launch, so that the game starts with them. The counter
        // is one less than the level number: 9 stands for level 10.
        PrefsStore::SetInt(GameData::TUTORIAL_FINISHED_KEY, 1);
        PrefsStore::SetInt(GameData::LEVEL_COUNTER_KEY, 9);
        LaunchMainScene("LEADERBOARD", ads);
        // Fetched after each launch, since the pointer belongs to the scene just loaded and the
        // second test launches more than once.
        view = ViewControl::Instance();
        ASSERT_TRUE(TapWidget("startGameBtn"));
        ASSERT_EQ(LevelControl::GetLevelNumber(), 10);
        ASSERT_TRUE(LevelControl::Instance()->isBonusLvl);
    }
    bool OfferShown() const { return view->bonusLvlUnlock->activeSelf(); }
    bool LoseItShown() const { return UI::FindWidget("bonusLvlUnlockLoseBtn")->activeInHierarchy(); }
    std::vector<std::string> AdTags(const std::string& kind) const {
        std::vector<std::string> tags;
        for (const auto& request : kit->AdRequests())
            if (request.kind == kind)
                tags.push_back(request.tag);
        return tags;
    }

    ViewControl* view = nullptr;
};

TEST_F(BonusLevelUnlockTest, AWatchedVideoPlaysTheBonusLevelAndUnlocksItForGood) {
    LaunchAtLevel10(AdsOutcome::REWARD);
    EXPECT_TRUE(OfferShown());
    // TapWidget fails when something lies over the widget, so a false result is what proves the
    // cover.
    EXPECT_FALSE(TapWidget("playBtn")) << "the offer covers Go";
    PressKey(Key::Space);
    EXPECT_EQ(GameStatus::status, Status::PLAYING) << "nor does the space key release the load under it";

    ASSERT_TRUE(TapWidget("bonusLvlUnlockPlayBtn"));
    engine->RunFrames(2);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(BonusLevelUnlock::IsUnlocked(10));
    // The level number is part of the key, so each bonus level is unlocked separately.
    EXPECT_EQ(PrefsStore::GetInt("BONUS_UNLOCK_10"), 1);
    EXPECT_EQ(AdTags("rewarded"), std::vector<std::string>{"bonusUnlock"});
    EXPECT_EQ(LevelControl::GetLevelNumber(), 10);

    ASSERT_TRUE(TapWidget("playBtn"));
    EXPECT_EQ(GameStatus::status, Status::RUNNING) << "the bonus level is played";

    // Leaving and starting again loads the level anew, so the missing offer comes from the stored
    // unlock and not from a panel closed earlier.
    ASSERT_TRUE(TapWidget("gpHomeBtn"));
    ASSERT_TRUE(TapWidget("startGameBtn"));
    EXPECT_EQ(LevelControl::GetLevelNumber(), 10);
    EXPECT_FALSE(OfferShown()) << "an unlocked bonus level is played without the offer";
}

TEST_F(BonusLevelUnlockTest, WithoutAWatchedVideoTheOfferStaysUntilTheLevelIsGivenUp) {
    // Neither outcome gives the reward, so a video closed early and no video at all must behave
    // alike.
    for (AdsOutcome ads : {AdsOutcome::CLOSE, AdsOutcome::UNAVAILABLE}) {
        SCOPED_TRACE(ads == AdsOutcome::CLOSE ? "video closed early" : "no video");
        Relaunch();
        LaunchAtLevel10(ads);
        EXPECT_FALSE(LoseItShown());
        ASSERT_TRUE(TapWidget("bonusLvlUnlockPlayBtn"));
        engine->RunFrames(2);
        EXPECT_TRUE(OfferShown());
        EXPECT_FALSE(BonusLevelUnlock::IsUnlocked(10));

        ASSERT_TRUE(TapWidget("bonusLvlUnlockHomeBtn"));
        EXPECT_EQ(GameStatus::status, Status::NONE);
        EXPECT_EQ(view->mainView->activeSelf(), true);
        ASSERT_TRUE(TapWidget("startGameBtn"));
        EXPECT_TRUE(OfferShown()) << "home and back does not take the offer away";

        // At 60 frames a second the delay is 120 frames, counted from the offer's latest
        // appearance. After 110 the button is still hidden; 12 more make 122, just past the delay.
        engine->RunFrames(BonusLevelUnlock::LOSE_IT_DELAY * 60 - 10);
        EXPECT_FALSE(LoseItShown()) << "the give-up button waits its 2 s";
        engine->RunFrames(12);
        ASSERT_TRUE(TapWidget("bonusLvlUnlockLoseBtn"));
        EXPECT_FALSE(OfferShown());
        // Giving up counts as progress: level 11 is loaded and the stored counter goes from 9 to
        // 10.
        EXPECT_EQ(LevelControl::GetLevelNumber(), 11);
        EXPECT_EQ(PrefsStore::GetInt(GameData::LEVEL_COUNTER_KEY), 10);
        EXPECT_EQ(GameStatus::status, Status::PLAYING);
        EXPECT_FALSE(LevelControl::Instance()->isBonusLvl);
        EXPECT_EQ(AdTags("interstitial").back(), "bonusLvl LoseIt");
        EXPECT_FALSE(BonusLevelUnlock::IsUnlocked(10));

        // Level 10 was skipped but not unlocked, so starting it again by its number must bring the
        // offer back.
        GameController::Instance()->InitLevelFromBtn(10, true);
        EXPECT_TRUE(OfferShown()) << "a level given up offers itself again";
    }
}

TEST_F(BonusLevelUnlockTest, AFamousBuildingAtABonusNumberHasNoOffer) {
    LaunchAtLevel10(AdsOutcome::REWARD);
    ASSERT_TRUE(TapWidget("bonusLvlUnlockHomeBtn"));
    // A bonus level was loaded just before, so the checks below also show that starting the
    // building clears isBonusLvl.
    GameController::Instance()->InitFamousLevel(1, true);
    EXPECT_FALSE(LevelControl::Instance()->isBonusLvl);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
}

} // namespace
} // namespace spanfall
