#pragma once

#include "game/services/PublisherKit.h"

#include <functional>
#include <optional>
#include <string>

namespace spanfall {

/// The game's single view of the publisher's service kit: static operations that forward
/// to the installed kit, so no caller holds an instance. Without a kit every call does
/// nothing (callbacks never run, no cohort, no video ready).
class PublisherServices {
public:
    /// Installs the kit (not owned; it must outlive its use), or removes it with nullptr.
    static void Install(PublisherKit* kit);
    static PublisherKit* Installed();

    static void WhenServicesReady(std::function<void()> onReady);
    static std::optional<std::string> QueryCohort();
    static void ReportLevelStarted(const std::string& levelName);
    static void ReportLevelFinished(bool completed, float score, const std::string& levelName);
    static void ReportCustomEvent(const std::string& eventName);
    static void ShowBannerAd(std::function<void(float)> onShown);
    static void ShowInterstitialAd(const std::string& placementTag);
    static bool IsRewardedVideoReady();
    static void PlayRewardedVideo(std::function<void(bool)> onClosed, const std::string& placementTag);
    static void SetInterstitialPacing(float firstDelaySeconds, float minIntervalSeconds, int maxGamesBetween,
                                      float delayAfterRewardedSeconds);
    static void RequestRatingPrompt();
    static void ShowConsentSettings(std::function<void()> onClosed);
    static void RequestStartGate(std::function<void()> onPass = {});
};

} // namespace spanfall
