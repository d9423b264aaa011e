#pragma once

#include "engine/platform/LogFile.h"
#include "engine/scene/Component.h"
#include "game/services/AdOverlay.h"
#include "game/services/PublisherKit.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace spanfall {

/// How a rewarded video ends when nobody watches it (headless runs and tests).
enum class AdsOutcome { REWARD, CLOSE, UNAVAILABLE };

struct LocalKitSettings {
    /// The cohort from the command line; without it one is drawn at the first launch and kept.
    std::optional<std::string> cohort;
    AdsOutcome ads = AdsOutcome::REWARD;
    /// Adverts appear in the window for the player to watch and close (AdOverlay); without
    /// it (headless runs, tests) `ads` decides how every rewarded video ends.
    bool adOverlay = false;
    bool offline = false;
    /// Where the kit keeps its own file (and the analytics log when `logFolder` is empty);
    /// empty keeps nothing on disk.
    std::string dataFolder;
    /// Where the analytics log goes; empty: `dataFolder`.
    std::string logFolder;
    /// Real seconds from start-up until the kit reports that it is ready.
    float readySeconds = 0.5f;
    uint32_t seed = 0;
};

/// Our own stand-in for a publisher's service kit. It finishes initialising a moment after
/// start-up (on real time), assigns and keeps the cohort, appends analytics events as JSON
/// lines to events.jsonl (each with its local time "at", rotated like the log), paces interstitials, and ends
/// rewarded videos as the settings say. Callbacks are delivered from its Update, on the main thread, never
/// inside the request.
class LocalPublisherKit : public Component, public PublisherKit {
public:
    struct AdRequest {
        std::string kind; ///< "banner", "interstitial" or "rewarded"
        std::string tag;
        bool shown = false;
    };
    static constexpr const char* COHORT_FILE = "publisher_kit.json";
    static constexpr const char* EVENTS_FILE = "events.jsonl";
    /// The cohorts a fresh install is drawn into; the empty name is "no cohort".
    static const std::vector<std::string>& DrawableCohorts();

    explicit LocalPublisherKit(LocalKitSettings settings);

    void Awake() override;
    void Update() override;

    bool IsReady() const { return ready; }
    bool IsOnline() const { return online; }
    /// The connection comes and goes (tests); a start gate held back passes when it returns.
    void SetOnline(bool value);
    const std::vector<AdRequest>& AdRequests() const { return adRequests; }
    /// The window's advert overlay; null without `adOverlay`.
    AdOverlay* Overlay() const { return overlay.Get(); }
    /// The analytics lines written so far, as JSON text (the most recent RECENT_HISTORY_MAX).
    const std::vector<std::string>& EventLines() const { return eventLines; }

    void WhenServicesReady(std::function<void()> onReady) override;
    std::optional<std::string> QueryCohort() override;
    void ReportLevelStarted(const std::string& levelName) override;
    void ReportLevelFinished(bool completed, float score, const std::string& levelName) override;
    void ReportCustomEvent(const std::string& eventName) override;
    void ShowBannerAd(std::function<void(float)> onShown) override;
    void ShowInterstitialAd(const std::string& placementTag) override;
    bool IsRewardedVideoReady() override;
    void PlayRewardedVideo(std::function<void(bool)> onClosed, const std::string& placementTag) override;
    void SetInterstitialPacing(float firstDelaySeconds, float minIntervalSeconds, int maxGamesBetween,
                               float delayAfterRewardedSeconds) override;
    void RequestRatingPrompt() override;
    void ShowConsentSettings(std::function<void()> onClosed) override;
    void RequestStartGate(std::function<void()> onPass) override;

private:
    void LoadOrDrawCohort();
    void WriteEvent(const std::string& jsonLine);
    void Later(std::function<void()> action);

    LocalKitSettings settings;
    std::string cohort;
    bool ready = false;
    bool online = true;
    double readyAt = 0;
    std::vector<std::function<void()>> readyCallbacks;
    std::vector<std::function<void()>> gateCallbacks;
    std::vector<std::function<void(float)>> bannerCallbacks;
    std::deque<std::pair<uint64_t, std::function<void()>>> deferred;
    std::vector<AdRequest> adRequests;
    Handle<AdOverlay> overlay;
    std::vector<std::string> eventLines;
    bool eventWriteFailing = false;
    LogFile events;

    float firstDelay = 45, minInterval = 45, afterRewarded = 5;
    int maxGamesBetween = 3;
    double lastInterstitialAt = -1, lastRewardedAt = -1;
    int gamesSinceInterstitial = 0;
};

} // namespace spanfall
