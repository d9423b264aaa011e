#pragma once

#include <functional>
#include <optional>
#include <string>

namespace spanfall {

/// What a publisher's service kit offers the game. Every callback runs on the main thread.
/// No operation reports an error: an advert that cannot be shown is simply not shown.
class PublisherKit {
public:
    virtual ~PublisherKit() = default;

    /// Runs `onReady` once the kit has finished initialising; at once, inside the call,
    /// when it already has.
    virtual void WhenServicesReady(std::function<void()> onReady) = 0;
    /// The player's cohort; empty or missing when the player is in none.
    virtual std::optional<std::string> QueryCohort() = 0;

    virtual void ReportLevelStarted(const std::string& levelName) = 0;
    virtual void ReportLevelFinished(bool completed, float score, const std::string& levelName) = 0;
    virtual void ReportCustomEvent(const std::string& eventName) = 0;

    /// `onShown` receives the banner's height in pixels once a banner is displayed.
    virtual void ShowBannerAd(std::function<void(float)> onShown) = 0;
    /// The kit's pacing decides whether an interstitial is really shown.
    virtual void ShowInterstitialAd(const std::string& placementTag) = 0;
    virtual bool IsRewardedVideoReady() = 0;
    /// `onClosed(true)` when the video was watched to the end and the reward is earned.
    virtual void PlayRewardedVideo(std::function<void(bool)> onClosed, const std::string& placementTag) = 0;
    virtual void SetInterstitialPacing(float firstDelaySeconds, float minIntervalSeconds, int maxGamesBetween,
                                       float delayAfterRewardedSeconds) = 0;

    virtual void RequestRatingPrompt() = 0;
    virtual void ShowConsentSettings(std::function<void()> onClosed) = 0;
    /// Runs `onPass` at once when play may go on, else once the connection is back.
    virtual void RequestStartGate(std::function<void()> onPass) = 0;
};

} // namespace spanfall
