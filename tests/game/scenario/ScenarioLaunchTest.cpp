#include "engine/platform/IO.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/Preload.h"
#include "game/scene/GameApp.h"
#include "game/scene/LaunchOptions.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

namespace spanfall {
namespace {

std::string Source() {
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    return source ? source : ".";
}

TEST(ScenarioLaunchTest, ScriptFlags) {
    LaunchParse p =
        ParseLaunchOptions({"--script", "a.json", "--report", "r.json", "--level-file", "l.json"});
    ASSERT_TRUE(p.errors.empty());
    EXPECT_TRUE(p.options.headless) << "a scenario always runs headless";
    EXPECT_EQ(p.options.script, "a.json");
    EXPECT_EQ(p.options.report, "r.json");
    EXPECT_EQ(p.options.levelFile, "l.json");
    LaunchParse lone = ParseLaunchOptions({"--report", "r.json"});
    ASSERT_EQ(lone.errors.size(), 1u);
    EXPECT_NE(lone.errors[0].find("--report needs --script"), std::string::npos);
}

/// A launch on a data folder that already holds a player's progress.
class ScenarioRunFixture : public ::testing::Test {
protected:
    ScenarioRunFixture() {
        Preload::IsInit = false;
        options.dataDir = dir.path + "/player";
        options.report = dir.path + "/report.json";
        PrefsStore::Open(options.dataDir);
        PrefsStore::SetInt("关卡", 7);
        PrefsStore::SetInt("COIN", 55);
        PrefsStore::Close();
    }
    ~ScenarioRunFixture() override { Preload::IsInit = false; }

    int Run(const std::string& scenarioText) {
        std::string path = dir.path + "/scenario.json";
        IO::CrtFile(path, scenarioText);
        options.script = path;
        return RunGame(options);
    }
    nlohmann::json Report() const { return nlohmann::json::parse(IO::ReadFile(options.report)); }

    test::TempDir dir;
    LaunchOptions options;
};

TEST_F(ScenarioRunFixture, ABrokenScenarioRunsNothing) {
    EXPECT_EQ(Run(R"({"steps": [{"wait": "soon"}]})"), 2);
    EXPECT_FALSE(IO::IsFileExists(options.report));
    EXPECT_FALSE(IO::IsFileExists(options.dataDir + "/spanfall.log")) << "the game must not have started";
}

TEST_F(ScenarioRunFixture, ABrokenLevelFileRunsNothing) {
    std::string level = dir.path + "/level.json";
    IO::CrtFile(level, R"({"title": "x"})");
    options.levelFile = level;
    EXPECT_EQ(Run(R"({"steps": [{"wait": 0.1}]})"), 2);
    EXPECT_FALSE(IO::IsFileExists(options.report));
}

TEST_F(ScenarioRunFixture, AFailedExpectationIsReportedWithItsStepAndExitsWithOne) {
    EXPECT_EQ(Run(R"({"seed": 1, "steps": [{"wait": 0.5}, {"expect": {"levelNumber": 8, "status": "RUNNING"}},
                     {"press": "noSuchBtn"}]})"),
              1);
    nlohmann::json report = Report();
    EXPECT_FALSE(report["passed"].get<bool>());
    ASSERT_EQ(report["failures"].size(), 2u);
    EXPECT_EQ(report["failures"][0]["step"], 2);
    EXPECT_EQ(report["failures"][0]["field"], "status");
    EXPECT_EQ(report["failures"][0]["actual"], "NONE");
    EXPECT_EQ(report["failures"][1]["step"], 3);
    EXPECT_EQ(report["failures"][1]["message"], "there is no widget named noSuchBtn");
    EXPECT_EQ(report["final"]["store"]["COIN"], 55);
}

TEST_F(ScenarioRunFixture, ALevelFileLeavesThePlayersProgressUntouched) {
    options.levelFile = Source() + "/tests/scenarios/levels/short_gap.json";
    EXPECT_EQ(Run(R"({"seed": 1, "prefs": {"教程": 1}, "steps": [
        {"wait": 0.5}, {"press": "startGameBtn"}, {"wait": 0.2}, {"tap": [270, 900]},
        {"drawBeam": {"from": 0, "to": 1}},
        {"expect": {"levelFile": "short_gap.json", "levelNumber": 2, "beams.length": 1, "store.COIN": 55}}]})"),
              0);
    ASSERT_TRUE(PrefsStore::Open(options.dataDir));
    std::vector<PrefsEntry> entries = PrefsStore::AllEntries();
    PrefsStore::Close();
    ASSERT_EQ(entries.size(), 2u) << "the scenario's prefs and the run's keys stay in the scratch store";
    EXPECT_EQ(std::get<int>(entries[0].value), 55);
    EXPECT_EQ(std::get<int>(entries[1].value), 7);
    EXPECT_FALSE(IO::IsFileExists(options.dataDir + "/events.jsonl"));
}

TEST_F(ScenarioRunFixture, OddBytesInTheStoreAndTheScriptPathStillGiveAReport) {
    PrefsStore::Open(options.dataDir);
    PrefsStore::SetString("NAME", "bad\xFF\xFEname");
    PrefsStore::Close();
    std::string path = dir.path + "/scenario\xFF.json";
    IO::CrtFile(path, R"({"steps": [{"wait": 0.1}, {"expect": {"store.NAME": {"contains": "bad"}}}]})");
    options.script = path;
    EXPECT_EQ(RunGame(options), 0);
    nlohmann::json report = Report();
    EXPECT_EQ(report["final"]["store"]["NAME"], "bad\uFFFD\uFFFDname");
    EXPECT_EQ(report["scenario"], dir.path + "/scenario\uFFFD.json");
}

TEST_F(ScenarioRunFixture, AReportOverAnInputOrADataFolderThatIsAFileIsRefused) {
    const std::string scenario = R"({"steps": [{"wait": 0.1}]})";
    options.report = dir.path + "/./scenario.json";
    EXPECT_EQ(Run(scenario), 2);
    EXPECT_EQ(IO::ReadFile(dir.path + "/scenario.json"), scenario) << "the scenario must not be overwritten";

    options.report = dir.path + "/report.json";
    options.dataDir = dir.path + "/scenario.json";
    EXPECT_EQ(Run(scenario), 2);
    EXPECT_FALSE(IO::IsFileExists(options.report));
}

} // namespace
} // namespace spanfall
