/*
 * Decides by level number when adverts are asked for, and turns the outcome of a rewarded video
 * into the caller's callback. Callbacks given to PublisherServices hold a Handle and test it
 * before use, because they may run after this component is gone.
 */
#include "game/services/AdManager.h"

#include "game/levels/LevelControl.h"
#include "game/presentation/VisualControl.h"
#include "game/services/PublisherServices.h"

namespace spanfall {

void AdManager::Start() {
    if (LevelControl::GetLevelNumber() >= BANNER_FROM_LEVEL)
        RequestBanner();
    Handle<AdManager> self(this);
    PublisherServices::WhenServicesReady([self] {
        if (AdManager* ads = self.Get())
            ads->InitFS();
    });
}

void AdManager::InitFS() {
    PublisherServices::SetInterstitialPacing(45, 45, 3, 5);
}

void AdManager::RequestBanner() {
    Handle<AdManager> self(this);
    PublisherServices::ShowBannerAd([self](float height) {
        if (AdManager* ads = self.Get())
            ads->OnBannerDisplayed(height);
    });
}

bool AdManager::ShowRewarded(std::function<void()> callBack, const std::string& tag) {
    // Filled before the readiness check, so a request that is then refused still drops an earlier
    // reward.
    rewardCallBack = std::move(callBack);
    if (!PublisherServices::IsRewardedVideoReady()) {
        rewardCallBack = nullptr;
        VisualControl::Instance()->VideoNotReadyVisual();
        return false;
    }
    Handle<AdManager> self(this);
    PublisherServices::PlayRewardedVideo(
        [self](bool success) {
            if (AdManager* ads = self.Get())
                ads->OnRewardedComplete(success);
        },
        tag);
    return true;
}

void AdManager::OnRewardedComplete(bool success) {
    // An unsuccessful video leaves the callback in its slot, where the next request replaces or
    // clears it.
    if (!success || !rewardCallBack)
        return;
    // Taken out of the slot first: the reward may itself ask for another video.
    auto reward = std::move(rewardCallBack);
    rewardCallBack = nullptr;
    reward();
}

bool AdManager::IsRewardedVideoAvailable() const {
    return PublisherServices::IsRewardedVideoReady();
}

void AdManager::ShowInterstitial(const std::string& tag) {
    if (LevelControl::GetLevelNumber() < INTERSTITIAL_FROM_LEVEL)
        return;
    PublisherServices::ShowInterstitialAd(tag);
    // Asked again with each interstitial until the display callback sets the flag, so a banner
    // that did not appear gets another chance.
    if (!isBannerShowed)
        RequestBanner();
}

void AdManager::OnBannerDisplayed(float) {
    isBannerShowed = true;
}

} // namespace spanfall
