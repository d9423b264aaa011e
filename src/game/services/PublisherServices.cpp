/*
 * Keeps one process-wide pointer to the current kit and passes the game's calls on to it. Install
 * sets that pointer and the other operations check it at the moment of the call, so a request made
 * before a kit is installed is lost rather than saved for later.
 */
#include "game/services/PublisherServices.h"

namespace spanfall {

namespace {
// Not owned: whoever destroys the kit must first call Install(nullptr), or later calls would go
// through a dangling pointer.
PublisherKit* installed = nullptr;
}

// Swaps the pointer and nothing more; callbacks the previous kit is still holding stay with that
// kit.
void PublisherServices::Install(PublisherKit* kit) { installed = kit; }
PublisherKit* PublisherServices::Installed() { return installed; }

void PublisherServices::WhenServicesReady(std::function<void()> onReady) {
    if (installed)
        installed->WhenServicesReady(std::move(onReady));
}

std::optional<std::string> PublisherServices::QueryCohort() {
    // A missing kit and a player in no cohort look the same to the caller.
    return installed ? installed->QueryCohort() : std::nullopt;
}

void PublisherServices::ReportLevelStarted(const std::string& levelName) {
    if (installed)
        installed->ReportLevelStarted(levelName);
}

void PublisherServices::ReportLevelFinished(bool completed, float score, const std::string& levelName) {
    if (installed)
        installed->ReportLevelFinished(completed, score, levelName);
}

void PublisherServices::ReportCustomEvent(const std::string& eventName) {
    if (installed)
        installed->ReportCustomEvent(eventName);
}

void PublisherServices::ShowBannerAd(std::function<void(float)> onShown) {
    if (installed)
        installed->ShowBannerAd(std::move(onShown));
}

void PublisherServices::ShowInterstitialAd(const std::string& placementTag) {
    if (installed)
        installed->ShowInterstitialAd(placementTag);
}

// The pointer is tested first, so the kit is asked only when there is one.
bool PublisherServices::IsRewardedVideoReady() { return installed && installed->IsRewardedVideoReady(); }

void PublisherServices::PlayRewardedVideo(std::function<void(bool)> onClosed, const std::string& placementTag) {
    if (installed)
        installed->PlayRewardedVideo(std::move(onClosed), placementTag);
}

void PublisherServices::SetInterstitialPacing(float firstDelaySeconds, float minIntervalSeconds, int maxGamesBetween,
                                              float delayAfterRewardedSeconds) {
    if (installed)
        installed->SetInterstitialPacing(firstDelaySeconds, minIntervalSeconds, maxGamesBetween,
                                         delayAfterRewardedSeconds);
}

void PublisherServices::RequestRatingPrompt() {
    if (installed)
        installed->RequestRatingPrompt();
}

void PublisherServices::ShowConsentSettings(std::function<void()> onClosed) {
    if (installed)
        installed->ShowConsentSettings(std::move(onClosed));
}

void PublisherServices::RequestStartGate(std::function<void()> onPass) {
    // Play that waits for `onPass` does not go on without a kit, so one must be installed before
    // the gate is requested.
    if (installed)
        installed->RequestStartGate(std::move(onPass));
}

} // namespace spanfall
