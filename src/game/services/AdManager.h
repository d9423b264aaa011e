#pragma once

#include "engine/scene/Singleton.h"

#include <functional>
#include <string>

namespace spanfall {

/// The only place the game asks for adverts. Banners appear from level number 4 and
/// interstitials from level number 6; the pacing is set once the kit is ready. A rewarded
/// video becomes a plain callback that runs only when the video was watched to the end;
/// there is one slot, so a new request drops the reward of the one before.
class AdManager : public Singleton<AdManager> {
public:
    static constexpr int BANNER_FROM_LEVEL = 4;
    static constexpr int INTERSTITIAL_FROM_LEVEL = 6;

    std::function<void()> rewardCallBack;
    bool isBannerShowed = false;

    /// Asks for a banner above level number 3, then waits for the kit to set the pacing.
    void Start() override;

    void InitFS();
    /// True when the video started (its reward may still not come); false, with the
    /// not-ready notice, when none was ready.
    bool ShowRewarded(std::function<void()> callBack, const std::string& tag);
    void OnRewardedComplete(bool success);
    bool IsRewardedVideoAvailable() const;
    /// Nothing below level number 6; else an interstitial (the kit paces it) and, until one
    /// has been displayed, a banner.
    void ShowInterstitial(const std::string& tag);
    void OnBannerDisplayed(float height);

private:
    void RequestBanner();
};

} // namespace spanfall
