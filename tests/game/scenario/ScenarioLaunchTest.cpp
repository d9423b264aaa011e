/*
 * Launches the game with a scripted scenario, from the command-line flags through RunGame to the
 * JSON report and the exit status. The fixture puts a player's store into a temporary folder, and
 * its Run writes the scenario text to disk, points the options at it and starts the game. Once
 * RunGame has returned, the tests read the report or open the store again. Status 0 means the run
 * passed, 1 that expectations failed and 2 that the launch was refused. The last test plays a live
 * session frame by frame, records it and replays the recording to compare physics hashes.
 */
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/IO.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "game/core/A.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/scenario/ScenarioRunner.h"
#include "game/scenario/StateReport.h"
#include "game/scene/GameApp.h"
#include "game/scene/LaunchOptions.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace spanfall {
namespace {

// Falls back to the working directory when the variable is unset, so a run from the source root
// finds its level files without any setup.
std::string Source() {
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    return source ? source : ".";
}

TEST(ScenarioLaunchTest, ScriptFlags) {
    LaunchParse p =
        ParseLaunchOptions({"--script", "a.json", "--report", "r.json", "--level-file", "l.json"});
    ASSERT_TRUE(p.errors.empty());
    EXPECT_FALSE(p.options.headless) << "without --headless a scenario plays in the window";
    EXPECT_EQ(p.options.script, "a.json");
    EXPECT_EQ(p.options.report, "r.json");
    EXPECT_EQ(p.options.levelFile, "l.json");
    // A report without a script is refused with a single message that names the flag it depends
    // on.
    LaunchParse lone = ParseLaunchOptions({"--report", "r.json"});
    ASSERT_EQ(lone.errors.size(), 1u);
    EXPECT_NE(lone.errors[0].find("--report needs --script"), std::string::npos);

    EXPECT_TRUE(ParseLaunchOptions({"--record", "s.json"}).errors.empty());
    // Recording clashes with --headless and with --script; either pair gives one error, not one
    // for each flag.
    for (const auto& args : {std::vector<std::string>{"--record", "s.json", "--headless"},
                             std::vector<std::string>{"--record", "s.json", "--script", "a.json"}}) {
        LaunchParse bad = ParseLaunchOptions(args);
        ASSERT_EQ(bad.errors.size(), 1u) << args.back();
        EXPECT_NE(bad.errors[0].find("--record"), std::string::npos);
    }
}

TEST(ScenarioLaunchTest, SnapshotPicturesGetNamesThatStayInTheirFolder) {
    struct Row {
        const char* name;
        const char* file;
    };
    // Spaces, dots, slashes, backslashes and colons each become one underscore, so the six
    // characters of "../../" give six underscores. An empty name falls back to "snapshot", and
    // letters outside ASCII pass unchanged.
    for (Row r : {Row{"after the run", "after_the_run"}, Row{"../../etc/passwd", "______etc_passwd"},
                  Row{"", "snapshot"}, Row{".hidden", "_hidden"}, Row{"失败-1", "失败-1"},
                  Row{"a/b\\c:d", "a_b_c_d"}})
        EXPECT_EQ(ScenarioRunner::PictureName(r.name), r.file) << r.name;
}

/// A launch on a data folder that already holds a player's progress.
class ScenarioRunFixture : public ::testing::Test {
protected:
    // Preload::IsInit is process-wide, so it is cleared here and again in the destructor; a value
    // left by another test would carry into this launch. The store is filled and closed before
    // RunGame is given the same folder.
    ScenarioRunFixture() {
        Preload::IsInit = false;
        options.headless = true;
        options.dataDir = dir.path + "/player";
        options.report = dir.path + "/report.json";
        PrefsStore::Open(options.dataDir);
        PrefsStore::SetInt("关卡", 7);
        PrefsStore::SetInt("COIN", 55);
        PrefsStore::Close();
    }
    ~ScenarioRunFixture() override { Preload::IsInit = false; }

    // Overwrites scenario.json on each call and returns the exit status of RunGame. The other
    // options are passed as they stand, so a test sets them before calling.
    int Run(const std::string& scenarioText) {
        std::string path = dir.path + "/scenario.json";
        IO::CrtFile(path, scenarioText);
        options.script = path;
        return RunGame(options);
    }
    // The parser throws on text that is not JSON, so this is for runs that are expected to write a
    // report.
    nlohmann::json Report() const { return nlohmann::json::parse(IO::ReadFile(options.report)); }

    test::TempDir dir;
    LaunchOptions options;
};

TEST_F(ScenarioRunFixture, ABrokenScenarioRunsNothing) {
    // A wait takes a number, so "soon" makes the scenario unusable and the launch ends before a
    // log appears in the data folder.
    EXPECT_EQ(Run(R"({"steps": [{"wait": "soon"}]})"), 2);
    EXPECT_FALSE(IO::IsFileExists(options.report));
    EXPECT_FALSE(IO::IsFileExists(options.dataDir + "/spanfall.log")) << "the game must not have started";
}

TEST_F(ScenarioRunFixture, ABrokenLevelFileRunsNothing) {
    std::string level = dir.path + "/level.json";
    // Well-formed JSON, but a title alone is no level. The scenario below is valid, so the 2 comes
    // from the level file.
    IO::CrtFile(level, R"({"title": "x"})");
    options.levelFile = level;
    EXPECT_EQ(Run(R"({"steps": [{"wait": 0.1}]})"), 2);
    EXPECT_FALSE(IO::IsFileExists(options.report));
}

TEST_F(ScenarioRunFixture, AFailedExpectationIsReportedWithItsStepAndExitsWithOne) {
    // Steps count from 1. In step 2 the level number holds, because the stored 7 counts from zero
    // and means level 8, but the status is still NONE. The run goes on after that failure, so the
    // missing button of step 3 is reported as well, which makes two failures.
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
    // The coins read 55 inside the run, so the scratch store shows the player's own values, while
    // the level number is 2 and not the 8 that the player's store would give.
    EXPECT_EQ(Run(R"({"seed": 1, "prefs": {"教程": 1}, "steps": [
        {"wait": 0.5}, {"press": "startGameBtn"}, {"wait": 0.2}, {"tap": [270, 900]},
        {"drawBeam": {"from": 0, "to": 1}},
        {"expect": {"levelFile": "short_gap.json", "levelNumber": 2, "beams.length": 1, "store.COIN": 55}}]})"),
              0);
    ASSERT_TRUE(PrefsStore::Open(options.dataDir));
    std::vector<PrefsEntry> entries = PrefsStore::AllEntries();
    PrefsStore::Close();
    ASSERT_EQ(entries.size(), 2u) << "the scenario's prefs and the run's keys stay in the scratch store";
    // COIN comes first although the fixture wrote it second, so these indexes follow the order of
    // AllEntries and not the order of writing.
    EXPECT_EQ(std::get<int>(entries[0].value), 55);
    EXPECT_EQ(std::get<int>(entries[1].value), 7);
    EXPECT_FALSE(IO::IsFileExists(options.dataDir + "/events.jsonl"));
}

TEST_F(ScenarioRunFixture, OddBytesInTheStoreAndTheScriptPathStillGiveAReport) {
    PrefsStore::Open(options.dataDir);
    // The bytes FF and FE never occur in valid UTF-8, and the JSON library by default throws when
    // asked to write them. The report therefore has to replace them, one U+FFFD for each bad byte.
    PrefsStore::SetString("NAME", "bad\xFF\xFEname");
    PrefsStore::Close();
    // Built here and not through Run, because the file name itself must hold a bad byte.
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
    // The same file that Run writes, spelled with an extra "./", so a plain comparison of the two
    // path texts would miss the clash.
    options.report = dir.path + "/./scenario.json";
    EXPECT_EQ(Run(scenario), 2);
    EXPECT_EQ(IO::ReadFile(dir.path + "/scenario.json"), scenario) << "the scenario must not be overwritten";

    options.report = dir.path + "/report.json";
    // Run writes the scenario to this path first, so at launch the data folder names an existing
    // regular file.
    options.dataDir = dir.path + "/scenario.json";
    EXPECT_EQ(Run(scenario), 2);
    EXPECT_FALSE(IO::IsFileExists(options.report));
}

/// A player's session recorded as a scenario: the player's fingers and keys reach the game
/// as the window would hand them over, frame by frame.
TEST_F(ScenarioRunFixture, ARecordedSessionReplaysHeadlessToTheSameHash) {
    PrefsStore::Open(options.dataDir);
    PrefsStore::SetInt("教程", 1);
    PrefsStore::SetInt("关卡", 1);
    PrefsStore::Close();
    // Headless stays on from the fixture. The command line refuses that together with a recording,
    // but RunGame accepts it here, with the frame callback below feeding the input.
    options.record = dir.path + "/session.json";
    options.seed = 5;
    options.report.clear();

    // What the player does, by frame: start with space, close the greeting with a tap, draw
    // the span 0 -> 2 -> 1 with a finger, hold space down for three frames to press Go,
    // then watch the run.
    std::map<int, std::vector<TouchEvent>> fingers;
    // Maps a frame to a key and whether it goes down. Entries for later frames are added once the
    // level exists.
    std::map<int, std::pair<Key, bool>> keys{{60, {Key::Space, true}}, {62, {Key::Space, false}}};
    // Reads the current level at the time of the call, so it must not be used before a level is
    // loaded.
    auto pointOnScreen = [](int index) {
        Level* level = LevelControl::Instance()->currentLevel.Get();
        Vector3 s = Camera::main()->WorldToScreenPoint(
            level->points.at(static_cast<size_t>(index))->transform().position());
        return Vector2{s.x, s.y};
    };
    // Queues a whole drag of finger 0: down at the given frame, ten moves of a tenth of the way
    // each, and up 14 frames after the start. A drag from frame 110 moves on 111 to 120 and lifts
    // on 124, before the next one starts at 130 with the same finger.
    auto line = [&](int frame, Vector2 from, Vector2 to) {
        fingers[frame].push_back({0, TouchEvent::Type::Down, from});
        for (int i = 1; i <= 10; ++i)
            fingers[frame + i].push_back({0, TouchEvent::Type::Move, from + (to - from) * (i / 10.0f)});
        fingers[frame + 14].push_back({0, TouchEvent::Type::Up, to});
    };
    std::string liveHash, liveStatus;
    int frame = 0;
    // The callback drives the session: each call injects the input due for its frame and advances
    // the engine by one frame, until returning false ends it.
    int status = RunGame(options, [&](Engine& engine) {
        // Runs ahead of the lookups below, so the touch queued for frame 100 still goes in on this
        // frame.
        if (frame == 100) {
            fingers[100].push_back({0, TouchEvent::Type::Down, {270, 900}});
            fingers[102].push_back({0, TouchEvent::Type::Up, {270, 900}});
            line(110, pointOnScreen(0), pointOnScreen(2));
            line(130, pointOnScreen(2), pointOnScreen(1));
            keys[160] = {Key::Space, true};
            keys[163] = {Key::Space, false};
        }
        // Frame 400, which is 240 frames after Go is pressed at 160. Hash and status are read
        // here, while the engine is still running.
        if (frame == 160 + 4 * 60) {
            liveHash = StateReport::PhysicsHash();
            liveStatus = ToString(GameStatus::status);
            return false;
        }
        // Input goes in before RunFrames, so that the frame about to run can see it.
        if (auto f = fingers.find(frame); f != fingers.end())
            Input::InjectTouches(f->second);
        if (auto k = keys.find(frame); k != keys.end())
            Input::InjectKey(k->second.first, k->second.second);
        engine.RunFrames(1);
        ++frame;
        return true;
    });
    ASSERT_EQ(status, 0);
    // Without this check a session that never played the level could still replay to an equal hash
    // and prove nothing.
    ASSERT_EQ(liveStatus, "GAMEOVER") << "the session ran the level";

    std::string recorded = IO::ReadFile(options.record);
    nlohmann::json session = nlohmann::json::parse(recorded);
    EXPECT_EQ(session["seed"], 5);
    EXPECT_EQ(session["prefs"]["关卡"], 1);
    // These look for raw text, so they rely on the recording being compact JSON without spaces.
    EXPECT_NE(recorded.find(R"({"key":"space"})"), std::string::npos);
    EXPECT_NE(recorded.find(R"("phase":"moved")"), std::string::npos);

    // A replay is a new process: the game's process-wide state starts afresh.
    Preload::IsInit = false;
    // These statics outlive RunGame. Further process-wide state that affects a run has to be reset
    // here too, or the replay starts where the live session stopped.
    GameStatus::status = Status::NONE;
    GameStatus::gameMode = GameMode::NORMAL;
    GameStatus::controlStatus = ControlStatus::BUILDING;
    A::lastVibrateTime = 0;
    LevelControl::level = 0;
    LaunchOptions replay;
    replay.headless = true;
    replay.script = options.record;
    // An empty folder and no seed among the options: the start values have to come from the
    // recording for the hashes to agree.
    replay.dataDir = dir.path + "/replay";
    replay.report = dir.path + "/replay.json";
    std::filesystem::create_directories(replay.dataDir);
    ASSERT_EQ(RunGame(replay), 0);
    nlohmann::json report = nlohmann::json::parse(IO::ReadFile(replay.report));
    EXPECT_EQ(report["final"]["status"], liveStatus);
    EXPECT_EQ(report["run"]["physicsHash"], liveHash);
}

} // namespace
} // namespace spanfall
