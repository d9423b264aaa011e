/*
 * Answers the publisher kit's calls locally: it settles a cohort, records analytics events and
 * decides which adverts count as shown. Awake picks the cohort and sets the moment of readiness;
 * Update later turns the kit ready, serves the callbacks and banners held until then, and runs
 * actions that Later queued in an earlier frame. Event reports go through WriteEvent, which keeps
 * them in memory and, given a folder, appends them to a file. Finished levels and rewarded videos
 * also feed the count and times by which ShowInterstitialAd paces itself.
 */
#include "game/services/LocalPublisherKit.h"

#include "engine/platform/DateTimeText.h"
#include "engine/platform/IO.h"
#include "engine/platform/JsonIntake.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecentHistory.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <random>

namespace spanfall {

namespace {
constexpr float BANNER_HEIGHT_PIXELS = 150.0f;

// An empty folder gives an empty path, which the callers take as keeping nothing on disk.
std::string Join(const std::string& folder, const char* file) {
    return folder.empty() ? std::string() : folder + "/" + file;
}

// The file's copy of an event also says when it happened on the wall clock.
std::string Stamped(const std::string& jsonObject) {
    std::string at = "{\"at\":\"" + DateTimeText::Format(std::chrono::system_clock::now()) + "\"";
    // substr(1) drops the object's opening brace, since `at` already has one: {"type":"custom"}
    // becomes {"at":"...","type":"custom"}. An empty object is two characters long and gets just
    // the closing brace, so no comma is left dangling.
    return jsonObject.size() > 2 ? at + "," + jsonObject.substr(1) : at + "}";
}
} // namespace

const std::vector<std::string>& LocalPublisherKit::DrawableCohorts() {
    static const std::vector<std::string> cohorts{"", "LEADERBOARD", "COUNTER_C13", "PVP"};
    return cohorts;
}

// `online` reads the member, not the moved-from parameter; this relies on `settings` being
// declared before it and so initialised first.
LocalPublisherKit::LocalPublisherKit(LocalKitSettings inSettings)
    : settings(std::move(inSettings)), online(!settings.offline) {}

void LocalPublisherKit::Awake() {
    readyAt = Time::unscaledTime() + settings.readySeconds;
    LoadOrDrawCohort();
    if (settings.adOverlay) {
        SceneObject* o = SceneObject::Create("AdOverlay");
        DontDestroyOnLoad(*o);
        overlay = o->AddComponent<AdOverlay>();
    }
}

// Order of precedence: the settings, the stored file, a new draw. A cohort from the settings is
// not written to the file, so a stored one survives such a run.
void LocalPublisherKit::LoadOrDrawCohort() {
    if (settings.cohort) {
        cohort = *settings.cohort;
        return;
    }
    std::string path = Join(settings.dataFolder, COHORT_FILE);
    if (!path.empty() && IO::IsFileExists(path)) {
        JsonIntake stored(path);
        // A file that loads but has no string under "cohort" counts as damaged too. The stored
        // name is not checked against DrawableCohorts.
        if (stored.Load() && stored.Root()["cohort"].IsString()) {
            cohort = *stored.Root()["cohort"].String();
            return;
        }
        Log::Error("publisher kit: " + path + " is damaged" +
                   (stored.Problems().empty() ? "" : " (" + stored.Problems()[0] + ")") +
                   "; drawing the cohort again");
    }
    // Its own generator: the draw must not shift the game's seeded random sequence.
    std::mt19937 draw(settings.seed ? settings.seed : std::random_device{}());
    const auto& choices = DrawableCohorts();
    // With four names a draw of 10 gives 10 % 4 = 2, "COUNTER_C13". What a fixed nonzero seed
    // yields therefore depends on the order and number of the names.
    cohort = choices[draw() % choices.size()];
    if (!path.empty() && !IO::CrtFile(path, nlohmann::json{{"cohort", cohort}}.dump()))
        Log::Error("publisher kit: cannot store the cohort in " + path);
    Log::Info("publisher kit: cohort \"" + cohort + "\" drawn for this install");
}

void LocalPublisherKit::Update() {
    if (!ready && Time::unscaledTime() >= readyAt) {
        // Set before the callbacks run, so one that calls WhenServicesReady or ShowBannerAd is
        // served directly instead of joining a list that is no longer read.
        ready = true;
        Log::Info("publisher kit: ready");
        // Moved out first, so nothing a callback does can alter the vector being walked.
        auto callbacks = std::move(readyCallbacks);
        readyCallbacks.clear();
        for (auto& cb : callbacks)
            cb();
        auto banners = std::move(bannerCallbacks);
        bannerCallbacks.clear();
        for (auto& cb : banners)
            ShowBannerAd(std::move(cb));
    }
    uint64_t frame = Time::frameCount();
    // Entries are in frame order, so testing the front is enough. An action queued in frame 10
    // runs at the first Update of frame 11 or later; one queued by a running action carries the
    // current frame and ends the loop.
    while (!deferred.empty() && deferred.front().first < frame) {
        auto action = std::move(deferred.front().second);
        deferred.pop_front();
        action();
    }
}

void LocalPublisherKit::Later(std::function<void()> action) {
    deferred.emplace_back(Time::frameCount(), std::move(action));
}

void LocalPublisherKit::SetOnline(bool value) {
    online = value;
    if (!online)
        return;
    // `online` is already true here, so a callback that asks for the start gate again passes at
    // once. The callbacks run inside this call, not from Update.
    auto callbacks = std::move(gateCallbacks);
    gateCallbacks.clear();
    for (auto& cb : callbacks)
        if (cb)
            cb();
}

void LocalPublisherKit::WhenServicesReady(std::function<void()> onReady) {
    if (ready)
        onReady();
    else
        readyCallbacks.push_back(std::move(onReady));
}

// Before the kit is ready the answer is the same as for a player in no cohort, although Awake has
// already settled it; callers should wait for WhenServicesReady.
std::optional<std::string> LocalPublisherKit::QueryCohort() {
    if (!ready || cohort.empty())
        return std::nullopt;
    return cohort;
}

void LocalPublisherKit::WriteEvent(const std::string& jsonLine) {
    AppendRecent(eventLines, jsonLine);
    std::string path =
        Join(settings.logFolder.empty() ? settings.dataFolder : settings.logFolder, EVENTS_FILE);
    if (path.empty())
        return;
    // The file is opened at the first event and stays open for later ones.
    if ((!events.isOpen() || events.path() != path) && !events.Open(path)) {
        Log::Error("publisher kit: cannot append to " + path);
        return;
    }
    // Said once per outage (a full disk), not once per event.
    bool written = events.Append(Stamped(jsonLine));
    if (!written && !eventWriteFailing)
        Log::Error("publisher kit: cannot write to " + path +
                   "; analytics events are dropped until a write succeeds");
    // A successful write clears the flag, so a later outage is logged again.
    eventWriteFailing = !written;
}

void LocalPublisherKit::ReportLevelStarted(const std::string& levelName) {
    WriteEvent(nlohmann::json{
        {"time", Time::unscaledTime()}, {"type", "progression"}, {"status", "start"}, {"level", levelName}}
                   .dump());
}

void LocalPublisherKit::ReportLevelFinished(bool completed, float score, const std::string& levelName) {
    WriteEvent(nlohmann::json{{"time", Time::unscaledTime()},
                              {"type", "progression"},
                              {"status", completed ? "complete" : "fail"},
                              {"score", score},
                              {"level", levelName}}
                   .dump());
    // Failed levels count as well as completed ones.
    ++gamesSinceInterstitial;
}

void LocalPublisherKit::ReportCustomEvent(const std::string& eventName) {
    WriteEvent(
        nlohmann::json{{"time", Time::unscaledTime()}, {"type", "custom"}, {"event", eventName}}.dump());
}

void LocalPublisherKit::ShowBannerAd(std::function<void(float)> onShown) {
    if (!ready) {
        bannerCallbacks.push_back(std::move(onShown));
        return;
    }
    bool shown = settings.ads != AdsOutcome::UNAVAILABLE;
    AppendRecent(adRequests, AdRequest{"banner", "", shown});
    if (shown && overlay)
        overlay->ShowBanner();
    // The height is reported even without an overlay; when adverts are unavailable `onShown` is
    // dropped.
    if (shown && onShown)
        Later([cb = std::move(onShown)] { cb(BANNER_HEIGHT_PIXELS); });
}

void LocalPublisherKit::ShowInterstitialAd(const std::string& placementTag) {
    double now = Time::unscaledTime();
    // A negative time means "not yet". Enough finished games override the minimum interval, but
    // not the first delay or the pause after a rewarded video. With the defaults, after an
    // interstitial at 50 s a request at 70 s is refused after two games (20 < 45, 2 < 3) and
    // allowed after three.
    bool paced = now >= firstDelay && (lastRewardedAt < 0 || now - lastRewardedAt >= afterRewarded) &&
                 (lastInterstitialAt < 0 || now - lastInterstitialAt >= minInterval ||
                  gamesSinceInterstitial >= maxGamesBetween);
    bool shown = ready && settings.ads != AdsOutcome::UNAVAILABLE && paced;
    // The overlay can still refuse; the pacing state then stays as it was, and the next request is
    // judged by the same times and count.
    if (shown && overlay)
        shown = overlay->ShowInterstitial();
    AppendRecent(adRequests, AdRequest{"interstitial", placementTag, shown});
    WriteEvent(nlohmann::json{
        {"time", now}, {"type", "ad"}, {"kind", "interstitial"}, {"tag", placementTag}, {"shown", shown}}
                   .dump());
    if (shown) {
        lastInterstitialAt = now;
        gamesSinceInterstitial = 0;
    }
}

bool LocalPublisherKit::IsRewardedVideoReady() {
    return ready && settings.ads != AdsOutcome::UNAVAILABLE;
}

void LocalPublisherKit::PlayRewardedVideo(std::function<void(bool)> onClosed,
                                          const std::string& placementTag) {
    bool available = IsRewardedVideoReady() && !(overlay && overlay->IsShowing());
    AppendRecent(adRequests, AdRequest{"rewarded", placementTag, available});
    if (available && overlay) {
        // The player decides the outcome: the event is written when the video closes.
        lastRewardedAt = Time::unscaledTime();
        // The video may outlast the kit, so the closure holds a handle: the event is written only
        // if the kit still exists, while `onClosed` runs either way.
        Handle<LocalPublisherKit> self(this);
        overlay->PlayRewarded([self, placementTag, cb = std::move(onClosed)](bool earned) {
            if (LocalPublisherKit* kit = self.Get())
                kit->WriteEvent(nlohmann::json{
                    {"time", Time::unscaledTime()},
                    {"type", "ad"},
                    {"kind", "rewarded"},
                    {"tag", placementTag},
                    {"shown", true},
                    {"rewarded",
                     earned}}.dump());
            if (cb)
                cb(earned);
        });
        return;
    }
    // Reached without an overlay, or when no video can play. CLOSE gives shown but not earned; an
    // unavailable video gives neither, and its event is still written before the return below,
    // which skips `onClosed`.
    bool earned = available && settings.ads == AdsOutcome::REWARD;
    WriteEvent(nlohmann::json{
        {"time", Time::unscaledTime()},
        {"type", "ad"},
        {"kind", "rewarded"},
        {"tag", placementTag},
        {"shown", available},
        {"rewarded",
         earned}}.dump());
    if (!available)
        return;
    lastRewardedAt = Time::unscaledTime();
    if (onClosed)
        Later([cb = std::move(onClosed), earned] { cb(earned); });
}

// Applies from the next request on; times and games already counted are kept.
void LocalPublisherKit::SetInterstitialPacing(float firstDelaySeconds, float minIntervalSeconds, int maxGames,
                                              float delayAfterRewardedSeconds) {
    firstDelay = firstDelaySeconds;
    minInterval = minIntervalSeconds;
    maxGamesBetween = maxGames;
    afterRewarded = delayAfterRewardedSeconds;
}

void LocalPublisherKit::RequestRatingPrompt() {
    WriteEvent(nlohmann::json{{"time", Time::unscaledTime()}, {"type", "rating_prompt"}}.dump());
}

// No screen opens; `onClosed` simply follows in a later frame.
void LocalPublisherKit::ShowConsentSettings(std::function<void()> onClosed) {
    if (onClosed)
        Later(std::move(onClosed));
}

void LocalPublisherKit::RequestStartGate(std::function<void()> onPass) {
    if (online) {
        if (onPass)
            onPass();
        return;
    }
    Log::Warning("no connection: play waits until the device is online again");
    // An empty `onPass` may be stored here, which is why SetOnline tests before calling.
    gateCallbacks.push_back(std::move(onPass));
}

} // namespace spanfall
