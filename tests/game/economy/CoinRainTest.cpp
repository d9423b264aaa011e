/*
 * Runs a bonus level's coin rain with real physics, from the first drop to the reward and the
 * flight to the coin icon. OpenBonus builds the levels and starts the game; Go then drops pooled
 * coins, each worth six in the creator's count, until StopCreating, a lose contact or a reset ends
 * the rain. The creator's coins list ties the steps together: it holds the dropped coins until the
 * fly-home empties it and sends images in their place.
 */
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "game/construction/Pooler.h"
#include "game/construction/PoolerManager.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinControl.h"
#include "game/economy/CoinCreator.h"
#include "game/economy/CoinImage.h"
#include "game/economy/EconomyFixture.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/LevelCompletePanel.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

class CoinRainTest : public EconomyFixture {
protected:
    /// Level number 5, a bonus level outside the cohort, over the given coin level.
    void OpenBonus(bool withPlatform) {
        // A fixed seed, set before anything is built, makes the random gaps between coins repeat
        // from run to run.
        Random::InitState(11);
        // The saved 4 opens the fifth entry: four ordinary levels come first, then the coin level.
        LevelControl::SaveLevel(4);
        std::vector<LevelFile> mains = Numbered(4);
        mains.push_back(CoinLevel("bonus", withPlatform));
        BuildEconomy("", mains);
        ASSERT_TRUE(levels->isBonusLvl);
        creator = CoinCreator::Instance();
        game->StartGame();
    }
    Pooler& CoinPool() const { return *PoolerManager::Instance()->coinObjectPooler; }
    Pooler& ImagePool() const { return *PoolerManager::Instance()->coinImagePooler; }
    int ActiveCoins() const { return ActiveChildren(creator->gameObject()); }

    CoinCreator* creator = nullptr;
};

TEST_F(CoinRainTest, TheFirstCoinDropsAtGoAndEveryCoinCountsSix) {
    OpenBonus(true);
    game->Go();
    EXPECT_EQ(creator->createdCoinCount, 6);
    ASSERT_EQ(ActiveCoins(), 1);
    auto* body = creator->coins.front()->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    // A kinematic body would not be moved by gravity, and the coin would hang at its spot.
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(creator->coinCountTxt->text(), "6");

    engine->RunHeadless(2.0);
    int dropped = static_cast<int>(creator->coins.size());
    // In 2 s, gaps of 0.3 s allow 6 more coins and gaps of 0.1 s allow 20; with the one dropped at
    // Go that makes 7 to 21.
    EXPECT_GE(dropped, 7) << "one every 0.1 to 0.3 s";
    EXPECT_LE(dropped, 21);
    EXPECT_EQ(creator->createdCoinCount, 6 * dropped);
    EXPECT_EQ(static_cast<int>(CoinPool().pooled.size()), dropped) << "no coin goes back during the rain";
    EXPECT_EQ(creator->coinCountTxt->text(), std::to_string(6 * dropped));
    // The rain stops first so that the last coin also has time to land; one still in the air would
    // fail the height check.
    creator->StopCreating();
    engine->RunHeadless(1.5);
    int onPlatform = 0;
    for (auto& coin : creator->coins) {
        Vector3 at = coin->transform().position();
        // The platform's top is at height 0, so a resting coin has its centre just above that, and
        // one that slipped off is below it.
        onPlatform += at.y > 0 && at.y < 0.5f ? 1 : 0;
    }
    EXPECT_EQ(onPlatform, dropped) << "the coins land on the platform and stay there";
    EXPECT_EQ(GameStatus::status, Status::RUNNING);
}

TEST_F(CoinRainTest, ACoinInALoseVolumeEndsTheRainAndTheRewardIsTheCountPlusTen) {
    OpenBonus(false);
    game->Go();
    // The lose contact does not complete the level at once but leaves a LevelCompleted call
    // pending. The test catches that moment, then runs half a second more to see that the count no
    // longer grows.
    RunUntil([&] { return game->IsInvoking("LevelCompleted"); }, 4);
    ASSERT_TRUE(game->IsInvoking("LevelCompleted")) << "the first coin fell into the lose volume";
    int count = creator->createdCoinCount;
    EXPECT_GT(count, 6);
    engine->RunHeadless(0.5);
    EXPECT_EQ(creator->createdCoinCount, count) << "the rain stopped at the first lose contact";

    RunUntil([] { return GameStatus::status == Status::COMPLETE; }, 3);
    ASSERT_EQ(GameStatus::status, Status::COMPLETE);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    // MIN_COIN is 10, so five dropped coins, for example, count 30 and pay 40.
    EXPECT_EQ(panel->score, count + LevelCompletePanel::MIN_COIN);
    engine->RunHeadless(3.5);
    EXPECT_EQ(panel->coinTxt->text(), std::to_string(count + 10));
    EXPECT_EQ(ActiveCoins(), 0) << "every coin flew home";

    // Read after the panel has finished counting up, so the difference shows that the press itself
    // pays the reward.
    int before = CoinControl::Instance()->coin;
    panel->OnClickNoThanksButton();
    EXPECT_EQ(CoinControl::Instance()->coin, before + count + 10);
    EXPECT_EQ(creator->createdCoinCount, 0) << "the next level resets the rain";
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(CoinRainTest, TheFlyHomeShowsOneImagePerTwoCoins) {
    OpenBonus(true);
    // The images are half the coins, rounded up: 0, 1, 6 and 7 coins give 0, 1, 3 and 4, so an odd
    // last coin still gets one.
    for (int n : {0, 1, 6, 7}) {
        creator->Reset();
        // Coins are put into the list by hand, without the rain, to have their exact number.
        for (int i = 0; i < n; ++i)
            creator->coins.push_back(&PoolerManager::Instance()
                                          ->GetCoinObject({0, 3, 0}, {}, &creator->transform())
                                          ->gameObject());
        creator->CoinsToRootCoinImage();
        engine->RunHeadless(0.98);
        EXPECT_EQ(ActiveCoins(), n) << "the fly-home waits 1 s first";
        RunUntil([&] { return creator->coins.empty(); }, 1);
        EXPECT_EQ(ActiveCoins(), 0);
        // The images leave at most 0.1 s apart and fly for 0.5 s: all of them are still in the air.
        EXPECT_EQ(ActiveChildren(*ImagePool()._parent), (n + 1) / 2) << n << " coins";
        engine->RunHeadless(0.6);
        EXPECT_EQ(ActiveChildren(*ImagePool()._parent), 0) << "each image went back after its flight";
    }
}

TEST_F(CoinRainTest, ACoinImageFliesToItsTargetInHalfASecond) {
    OpenBonus(true);
    engine->RunFrames(1);
    Vector2 target = CoinImage::ScreenPosition(*coinIcon);
    SceneObject* image = PoolerManager::Instance()->GetCoinImage({100, 200, 0}, {});
    auto* flying = image->GetComponent<CoinImage>();
    ASSERT_NE(flying, nullptr);
    flying->SetCoinRootTrans(coinIcon);
    // Half of the 0.5 s flight should bring the image near the midpoint. With a target at x 900
    // that is 500, and the leeway is 45.
    engine->RunHeadless(0.25);
    Vector2 halfway = CoinImage::ScreenPosition(*image);
    EXPECT_NEAR(halfway.x, (100 + target.x) / 2, 0.05f * target.x);
    EXPECT_NEAR(halfway.y, (200 + target.y) / 2, 0.05f * target.y);
    engine->RunHeadless(0.3);
    EXPECT_FALSE(image->activeSelf());
}

TEST_F(CoinRainTest, ResetEmptiesTheSceneOfCoinsAndStopsTheRain) {
    OpenBonus(true);
    game->Go();
    engine->RunHeadless(0.7);
    ASSERT_GT(ActiveCoins(), 1);
    game->Restart();
    EXPECT_EQ(ActiveCoins(), 0);
    EXPECT_EQ(creator->createdCoinCount, 0);
    EXPECT_EQ(creator->coinCountTxt->text(), "");
    // Longer than the largest gap of 0.3 s, so a rain still running would have dropped a coin by
    // now.
    engine->RunHeadless(0.5);
    EXPECT_EQ(ActiveCoins(), 0);
    game->Go();
    EXPECT_EQ(creator->createdCoinCount, 6) << "a new Go starts the count again";
}

} // namespace
} // namespace spanfall
