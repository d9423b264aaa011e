/*
 * Checks the adverts that the local kit draws over the game, where the player's clicks decide how
 * they end. The fixture installs a kit with the overlay switched on and keeps a pointer to that
 * overlay. The tests ask for adverts through PublisherServices, let time pass with RunHeadless and
 * click buttons by name. A video sets the time scale to 0 while it is open, so its countdown
 * cannot depend on scaled game time.
 */
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/services/PublisherServices.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

/// The local kit as the windowed game runs it: adverts in the overlay, closed by the player.
class AdOverlayTest : public GameFixture {
protected:
    AdOverlayTest() {
        UISystem::Current();
        LocalKitSettings s;
        s.dataFolder = dataDir.path;
        s.readySeconds = 0;
        s.adOverlay = true;
        s.ads = AdsOutcome::CLOSE; // ignored: the player decides
        kit = SceneObject::Create("LocalPublisherKit")->AddComponent<LocalPublisherKit>(s);
        PublisherServices::Install(kit);
        // With no ready delay one frame is enough to start the kit, and the overlay is fetched
        // after it.
        engine->RunFrames(1);
        overlay = kit->Overlay();
    }
    // A missing widget counts as not shown, and so does an active button inside a hidden view.
    bool Shown(const std::string& name) const {
        SceneObject* o = UI::FindWidget(name);
        return o && o->activeInHierarchy();
    }

    AdOverlay* overlay = nullptr;
};

TEST_F(AdOverlayTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    ASSERT_NE(overlay, nullptr);
    std::vector<bool> closes;
    PublisherServices::PlayRewardedVideo([&](bool earned) { closes.push_back(earned); }, "hint");
    EXPECT_TRUE(Shown("adView"));
    EXPECT_EQ(overlay->adTitleTxt->text(), "视频广告");
    EXPECT_EQ(Time::timeScale(), 0) << "the game waits behind the advert";
    // Still short of the video's full length, so there is nothing to claim and closing now reports
    // false.
    engine->RunHeadless(2);
    EXPECT_FALSE(Shown("adClaimBtn"));
    ASSERT_TRUE(UI::ClickButton("adCloseBtn"));
    // The callback has already run when the click returns; no further frame is needed.
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(Time::timeScale(), 1);

    PublisherServices::PlayRewardedVideo([&](bool earned) { closes.push_back(earned); }, "superBeam");
    // Just past the end the buttons have swapped: close is gone and claim pays.
    engine->RunHeadless(AdOverlay::REWARDED_SECONDS + 0.1);
    EXPECT_FALSE(Shown("adCloseBtn"));
    ASSERT_TRUE(UI::ClickButton("adClaimBtn"));
    EXPECT_EQ(closes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Shown("adView"));
    EXPECT_NE(kit->EventLines().back().find("\"rewarded\":true"), std::string::npos);
}

TEST_F(AdOverlayTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    // With the waits at zero an interstitial may show at once, where longer ones would refuse it
    // this early.
    kit->SetInterstitialPacing(0, 0, 3, 0);
    engine->RunFrames(1);
    PublisherServices::ShowInterstitialAd("Retry");
    ASSERT_TRUE(Shown("adView"));
    EXPECT_EQ(overlay->adTitleTxt->text(), "广告") << "the placement is the kit's record, not the player's";
    EXPECT_FALSE(Shown("adCloseBtn"));
    engine->RunHeadless(AdOverlay::INTERSTITIAL_SECONDS + 0.1);
    EXPECT_TRUE(Shown("adCloseBtn"));
    EXPECT_FALSE(Shown("adClaimBtn"));
    ASSERT_TRUE(UI::ClickButton("adCloseBtn"));
    EXPECT_FALSE(Shown("adView"));

    EXPECT_FALSE(Shown("bannerStrip"));
    PublisherServices::ShowBannerAd({});
    EXPECT_TRUE(Shown("bannerStrip"));
}

TEST_F(AdOverlayTest, NoSecondAdvertOverTheFirst) {
    kit->SetInterstitialPacing(0, 0, 3, 0);
    int closes = 0;
    PublisherServices::PlayRewardedVideo([&](bool) { ++closes; }, "hint");
    // The overlay is asked directly only if the kit still calls a video ready; either way no
    // second one may start.
    EXPECT_FALSE(PublisherServices::IsRewardedVideoReady() && overlay->PlayRewarded(nullptr));
    PublisherServices::ShowInterstitialAd("Reset");
    ASSERT_EQ(kit->AdRequests().back().kind, "interstitial");
    // The refused request is still recorded, marked as not shown. The click below then closes the
    // video that was open all along, so its callback runs once.
    EXPECT_FALSE(kit->AdRequests().back().shown);
    ASSERT_TRUE(UI::ClickButton("adCloseBtn"));
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace spanfall
