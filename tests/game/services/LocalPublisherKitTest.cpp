/*
 * Checks the local kit behind PublisherServices: readiness, cohort, analytics, adverts, pacing and
 * the start gate. StartWith creates a kit in the test's data folder and installs it, and the tests
 * then call PublisherServices and read the outcome from callbacks, from the kit's own records or
 * from its files. Delays pass when a test runs the engine. Relaunch keeps the folder but not the
 * kit, so StartWith has to be called again after it.
 */
#include "engine/platform/IO.h"
#include "engine/platform/Log.h"
#include "game/services/PublisherServices.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include <sstream>

namespace spanfall {
namespace {

class LocalPublisherKitTest : public GameFixture {
protected:
    LocalPublisherKit& StartWith(LocalKitSettings s) {
        // Replaces any folder in the caller's settings, so kits started one after another in a
        // test share their files.
        s.dataFolder = dataDir.path;
        SceneObject* o = SceneObject::Create("LocalPublisherKit");
        kit = o->AddComponent<LocalPublisherKit>(s);
        PublisherServices::Install(kit);
        return *kit;
    }
    std::vector<nlohmann::json> Events() {
        std::vector<nlohmann::json> out;
        // Reads the file and not the kit's memory, which shows that the lines are on disk while
        // the kit is still running.
        std::istringstream lines(IO::ReadFile(dataDir.path + "/events.jsonl"));
        for (std::string line; std::getline(lines, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(LocalPublisherKitTest, ReadyAboutHalfASecondAfterStartThenAtOnce) {
    StartWith({});
    int calls = 0;
    PublisherServices::WhenServicesReady([&] { ++calls; });
    // Together the two runs make 0.6 seconds, so the callback has to come between 0.4 and 0.6.
    engine->RunHeadless(0.4);
    EXPECT_EQ(calls, 0);
    engine->RunHeadless(0.2);
    EXPECT_EQ(calls, 1);
    PublisherServices::WhenServicesReady([&] { ++calls; });
    EXPECT_EQ(calls, 2); // inside the call
}

TEST_F(LocalPublisherKitTest, ReadyRunsOnRealTimeWhileTheGameIsPaused) {
    StartWith({});
    bool ready = false;
    PublisherServices::WhenServicesReady([&] { ready = true; });
    // A delay counted in scaled time would never end at a scale of 0.
    Time::SetTimeScale(0);
    engine->RunHeadless(0.6);
    EXPECT_TRUE(ready);
}

TEST_F(LocalPublisherKitTest, DrawnCohortIsKeptAcrossLaunchesAndDamagedFileIsRedrawn) {
    LocalKitSettings s;
    s.seed = 7;
    s.readySeconds = 0;
    StartWith(s);
    engine->RunFrames(1);
    std::string first = PublisherServices::QueryCohort().value_or("");
    Relaunch();
    s.seed = 8; // a new draw would be free to differ; the stored one must win
    StartWith(s);
    engine->RunFrames(1);
    EXPECT_EQ(PublisherServices::QueryCohort().value_or(""), first);

    // Spoils the stored draw between two launches, so that the next kit meets it at start.
    IO::CrtFile(dataDir.path + "/publisher_kit.json", "{not json");
    Relaunch();
    // Created before StartWith, because the damage is reported while the kit is being set up.
    LogCapture log;
    StartWith(s);
    EXPECT_TRUE(log.Contains("publisher_kit.json is damaged"));
    // The file must already hold valid JSON again at this point; the parser would throw on the
    // damaged text.
    auto stored = nlohmann::json::parse(IO::ReadFile(dataDir.path + "/publisher_kit.json"));
    EXPECT_TRUE(stored["cohort"].is_string());
}

TEST_F(LocalPublisherKitTest, AnalyticsAreAppendedAsJsonLines) {
    StartWith({});
    PublisherServices::ReportLevelStarted("LEVEL_0012");
    PublisherServices::ReportLevelFinished(true, 3, "LEVEL_0012");
    PublisherServices::ReportCustomEvent("Inc:0000_3:Lvl_0007");
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["status"], "start");
    EXPECT_EQ(events[0]["level"], "LEVEL_0012");
    EXPECT_EQ(events[1]["status"], "complete");
    EXPECT_EQ(events[1]["score"], 3.0);
    EXPECT_EQ(events[2]["event"], "Inc:0000_3:Lvl_0007");
}

TEST_F(LocalPublisherKitTest, AFullDiskIsSaidOnceAndTheEventsStillReachTheReport) {
    // /dev/full takes the open and refuses every write with "no space left".
    std::filesystem::create_symlink("/dev/full", dataDir.path + "/events.jsonl");
    LogCapture log;
    StartWith({});
    for (int i = 0; i < 5; ++i)
        PublisherServices::ReportCustomEvent("e" + std::to_string(i));
    // All five writes fail but the warning comes once, while the kit's own list keeps every event.
    size_t said = 0;
    for (const std::string& line : log.Lines())
        said += line.find("analytics events are dropped") != std::string::npos;
    EXPECT_EQ(said, 1u);
    EXPECT_EQ(kit->EventLines().size(), 5u);
}

TEST_F(LocalPublisherKitTest, RewardedVideoEndsAsTheAdsFlagSays) {
    struct Row {
        AdsOutcome ads;
        bool ready;
        // Empty means that the callback never ran, which differs from false, a video that was
        // closed early.
        std::optional<bool> result;
    };
    const Row rows[] = {{AdsOutcome::REWARD, true, true},
                        {AdsOutcome::CLOSE, true, false},
                        {AdsOutcome::UNAVAILABLE, false, std::nullopt}};
    for (const Row& r : rows) {
        // Comes first in each round, so that a row gets a kit of its own and not one beside the
        // kit of the row before.
        Relaunch();
        LocalKitSettings s;
        s.ads = r.ads;
        s.readySeconds = 0;
        StartWith(s);
        engine->RunFrames(1);
        EXPECT_EQ(PublisherServices::IsRewardedVideoReady(), r.ready);
        std::optional<bool> result;
        PublisherServices::PlayRewardedVideo([&](bool earned) { result = earned; }, "tag");
        EXPECT_FALSE(result.has_value()); // never inside the request
        engine->RunFrames(2);
        EXPECT_EQ(result, r.result);
    }
}

TEST_F(LocalPublisherKitTest, InterstitialsFollowThePacing) {
    LocalKitSettings s;
    s.readySeconds = 0;
    StartWith(s);
    // The clock below runs like this: 10 seconds is under the first wait of 45, and 50 is past it.
    // At 60 only 10 seconds have gone by since the last interstitial. At 102 it is 52, but the
    // video was requested 2 seconds ago and the wait after one is 5. At 106 that wait is over as
    // well, so the next one shows.
    PublisherServices::SetInterstitialPacing(45, 45, 3, 5);
    auto shownCount = [&] {
        int n = 0;
        // Refused requests are recorded too, so the kind alone would count too many.
        for (auto& r : kit->AdRequests())
            n += r.kind == "interstitial" && r.shown;
        return n;
    };
    engine->RunHeadless(10);
    PublisherServices::ShowInterstitialAd("early");
    EXPECT_EQ(shownCount(), 0); // before the first delay
    engine->RunHeadless(40);
    PublisherServices::ShowInterstitialAd("first");
    EXPECT_EQ(shownCount(), 1);
    engine->RunHeadless(10);
    PublisherServices::ShowInterstitialAd("too soon");
    EXPECT_EQ(shownCount(), 1);
    engine->RunHeadless(40);
    PublisherServices::PlayRewardedVideo({}, "video");
    engine->RunHeadless(2);
    PublisherServices::ShowInterstitialAd("right after a video");
    EXPECT_EQ(shownCount(), 1);
    engine->RunHeadless(4);
    PublisherServices::ShowInterstitialAd("later");
    EXPECT_EQ(shownCount(), 2);
    EXPECT_EQ(kit->AdRequests().back().tag, "later");
}

TEST_F(LocalPublisherKitTest, StartGateHoldsPlayWhileOffline) {
    LocalKitSettings s;
    s.offline = true;
    StartWith(s);
    int passed = 0;
    // While offline the callback is kept, not dropped: SetOnline runs it before returning. Once
    // online, a request passes inside its own call.
    PublisherServices::RequestStartGate([&] { ++passed; });
    EXPECT_EQ(passed, 0);
    kit->SetOnline(true);
    EXPECT_EQ(passed, 1);
    PublisherServices::RequestStartGate([&] { ++passed; });
    EXPECT_EQ(passed, 2);
}

TEST_F(LocalPublisherKitTest, WithoutAKitNothingRunsAndNoCohort) {
    // With a null kit the calls must still return normally: no callback runs, the cohort is empty
    // and no video is ready.
    PublisherServices::Install(nullptr);
    bool ran = false;
    PublisherServices::WhenServicesReady([&] { ran = true; });
    PublisherServices::PlayRewardedVideo([&](bool) { ran = true; }, "tag");
    EXPECT_FALSE(ran);
    EXPECT_FALSE(PublisherServices::QueryCohort().has_value());
    EXPECT_FALSE(PublisherServices::IsRewardedVideoReady());
}

} // namespace
} // namespace spanfall
