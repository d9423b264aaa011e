/*
 * Checks when AdManager asks for banners, interstitials and rewarded videos, judged by the
 * requests that the local kit records. StartAt sets the level and starts the kit before it creates
 * the manager, because the manager may ask for a banner as soon as it starts. Tests that need
 * another level call Relaunch first, so the counts begin again.
 */
#include "game/services/AdManager.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/VisualControl.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

class AdManagerTest : public GameFixture {
protected:
    // The level is static and would otherwise leak into the next test.
    ~AdManagerTest() override { LevelControl::level = 0; }

    /// The facade started at level number `n` over a ready kit.
    AdManager& StartAt(int n, AdsOutcome ads = AdsOutcome::REWARD) {
        // Level numbers count from 1 but the stored index from 0, so level 4 is stored as 3.
        LevelControl::level = n - 1;
        StartKit("", true, ads);
        AdManager* ads_ = SceneObject::Create("AdManager")->AddComponent<AdManager>();
        // Lets the new component start, so a banner asked for at start is already recorded when
        // the test counts.
        engine->RunFrames(2);
        return *ads_;
    }
    int Count(const std::string& kind) const {
        int count = 0;
        for (const auto& r : kit->AdRequests())
            count += r.kind == kind;
        return count;
    }
};

TEST_F(AdManagerTest, BannerAtStartFromLevelFour) {
    struct Case {
        int level;
        int banners;
    };
    // The two sides of the threshold: nothing at level 3, one banner at level 4.
    for (Case c : {Case{3, 0}, Case{4, 1}}) {
        AdManager& ads = StartAt(c.level);
        EXPECT_EQ(Count("banner"), c.banners) << "level " << c.level;
        EXPECT_EQ(ads.isBannerShowed, c.banners == 1);
        Relaunch();
    }
}

TEST_F(AdManagerTest, InterstitialsFromLevelSixAndBannerUntilOneIsDisplayed) {
    AdManager& atFive = StartAt(5, AdsOutcome::UNAVAILABLE);
    size_t atStart = kit->AdRequests().size();
    atFive.ShowInterstitial("Undo3times");
    EXPECT_EQ(kit->AdRequests().size(), atStart) << "not even a banner at level 5";
    Relaunch();

    AdManager& atSix = StartAt(6, AdsOutcome::UNAVAILABLE);
    int bannersAtStart = Count("banner");
    atSix.ShowInterstitial("Delete3times");
    atSix.ShowInterstitial("Reset");
    ASSERT_EQ(Count("interstitial"), 2);
    // Requests are kept in order and only banners precede this one, so their count is the index of
    // the first request made after the start.
    EXPECT_EQ(kit->AdRequests()[bannersAtStart].tag, "Delete3times");
    EXPECT_EQ(Count("banner"), bannersAtStart + 2) << "no banner displayed yet: asked again each time";
    Relaunch();

    AdManager& shown = StartAt(6);
    ASSERT_TRUE(shown.isBannerShowed);
    shown.ShowInterstitial("Retry");
    // The banner from the start is on display, so the interstitial does not ask for another.
    EXPECT_EQ(Count("banner"), 1);
}

TEST_F(AdManagerTest, OneRewardSlotAndOnlyForAWatchedVideo) {
    AdManager& ads = StartAt(2);
    int first = 0, second = 0;
    EXPECT_TRUE(ads.ShowRewarded([&] { ++first; }, "hint"));
    // Replaces the first callback before either video has ended, so only the second one is paid.
    EXPECT_TRUE(ads.ShowRewarded([&] { ++second; }, "superBeam"));
    engine->RunFrames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(kit->AdRequests().back().tag, "superBeam");
    Relaunch();

    AdManager& closed = StartAt(2, AdsOutcome::CLOSE);
    int rewards = 0;
    // True means that a video was started, not that it will pay.
    EXPECT_TRUE(closed.ShowRewarded([&] { ++rewards; }, "skipLvl"));
    engine->RunFrames(3);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerTest, NoVideoReadyShowsTheNoticeAndDropsTheReward) {
    AdManager& ads = StartAt(8, AdsOutcome::UNAVAILABLE);
    SceneObject* notice = SceneObject::Create("videoNotReady");
    notice->SetActive(false);
    VisualControl::Instance()->videoNotReady = notice;
    int rewards = 0;
    EXPECT_FALSE(ads.ShowRewarded([&] { ++rewards; }, "freeCoins"));
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(ads.rewardCallBack);
    // A completion that arrives as watched finds no callback and must do nothing.
    ads.OnRewardedComplete(true);
    EXPECT_EQ(rewards, 0);
}

} // namespace
} // namespace spanfall
