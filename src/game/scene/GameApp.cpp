#include "game/scene/GameApp.h"

#include "engine/app/Engine.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/app/WindowedFrames.h"
#include "engine/app/WindowedLoop.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/DesktopNotificationService.h"
#include "engine/platform/IO.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/render/ScreenCapture.h"
#include "game/construction/DataManager.h"
#include "game/core/Preload.h"
#include "game/levels/LevelFileLoader.h"
#include "game/scenario/LevelFileSession.h"
#include "game/scenario/ScenarioFile.h"
#include "game/scenario/ScenarioRunner.h"
#include "game/scenario/SessionRecorder.h"
#include "game/scenario/StateReport.h"
#include "game/scenario/TouchDots.h"
#include "game/scene/GameScenes.h"
#include "game/services/PublisherServices.h"
#include "game/validation/LevelValidator.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace spanfall {

namespace {
uint32_t SeedFrom(const LaunchOptions& options) {
    if (options.seed)
        return *options.seed;
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

/// A scenario played or recorded in the window steps exactly as headless: fixed frames, its
/// own adverts and clock, no desktop reminders.
bool Replayable(const LaunchOptions& options) {
    return options.headless || !options.script.empty() || !options.record.empty();
}

/// A replayable run reads the time of day on game time, so that it repeats (a recording from
/// a whole second, which its file can name); a window runs with the machine's time, from
/// --clock when given.
void StartWallClock(const LaunchOptions& options) {
    if (Replayable(options))
        WallClock::StartSteppedAt(options.clock.value_or(
            std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())));
    else if (options.clock)
        WallClock::StartAt(*options.clock);
    else
        WallClock::Reset();
    Log::Info("the wall clock reads " + DateTimeText::Now());
}

/// What a run plays besides the game itself: a scenario, a level file, the start of a
/// session to record.
struct RunInputs {
    const ScenarioFile* scenario = nullptr;
    const LevelFile* levelFile = nullptr;
    const SessionStart* recordStart = nullptr;
};

WindowOptions GameWindowOptions(const LaunchOptions& options) {
    WindowOptions window;
    window.iconPath = AssetFolder::Path("desktop/spanfall.png");
    window.seconds = options.seconds.value_or(0);
    window.screenshotPath = options.screenshot;
    return window;
}

/// Snapshot pictures go beside the report, or into the working folder when the report goes
/// to standard output.
std::string SnapshotFolder(const LaunchOptions& options) {
    if (options.report.empty())
        return ".";
    std::string folder = std::filesystem::path(options.report).parent_path().string();
    return folder.empty() ? "." : folder;
}

/// Exit status: 0 when every expectation held, 1 when one failed (or the report could not
/// be written, or no window could be opened for it).
int RunScenario(Engine& engine, const ScenarioFile& scenario, const LaunchOptions& options) {
    ScenarioFrames frames;
    std::unique_ptr<WindowedFrames> window;
    if (options.headless) {
        HeadlessLoop::Install(engine);
    } else {
        std::string error;
        window = WindowedFrames::Open(engine, GameWindowOptions(options), false, error);
        if (!window) {
            Log::Error(error);
            return 1;
        }
        frames.frame = [&window] { return window->Frame(); };
        frames.snapshotFolder = SnapshotFolder(options);
        TouchDots::Show();
    }
    ScenarioRunner runner(engine, scenario, frames);
    // Store values and file names may hold any bytes; the report stays valid UTF-8 whatever
    // they are, so that a whole run is never lost to one odd string.
    std::string report =
        runner.Run().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    int status = runner.Passed() ? 0 : 1;
    if (options.report.empty()) {
        std::fputs(report.c_str(), stdout);
        std::fflush(stdout);
    } else if (!IO::CrtFile(options.report, report)) {
        Log::Error("the report could not be written to " + options.report);
        status = 1;
    }
    if (!options.screenshot.empty() && !ScreenCapture::Capture(options.screenshot))
        status = 1;
    return status;
}

/// Plays in the window (or through `recordFrames`) until it closes, then writes the session
/// as a scenario file. Exit status 1 when no window opens or the file cannot be written.
int RecordSession(Engine& engine, const LaunchOptions& options, const SessionStart& start,
                  LocalPublisherKit& kit, const RecordFrames& recordFrames) {
    if (IO::IsFileExists(DataFolder::Get() + "/" + DataManager::FILE_NAME))
        Log::Info("the data folder holds a saved drawing, which a recording cannot carry: its replay starts "
                  "without it");
    SessionRecorder recorder(start);
    std::unique_ptr<WindowedFrames> window;
    std::function<bool()> frame;
    if (recordFrames) {
        HeadlessLoop::Install(engine);
        frame = [&] { return recordFrames(engine); };
    } else {
        std::string error;
        window = WindowedFrames::Open(engine, GameWindowOptions(options), true, error);
        if (!window) {
            Log::Error(error);
            return 1;
        }
        window->onFocus = [&recorder](bool hasFocus) { recorder.Focus(hasFocus); };
        frame = [&window] { return window->Frame(); };
    }
    ScenarioRunner::StartUp(engine, frame);
    while (frame())
        recorder.AfterFrame();
    std::string cohort = kit.QueryCohort().value_or(options.cohort.value_or(""));
    if (!IO::CrtFile(options.record, recorder.ScenarioText(cohort))) {
        Log::Error("the recording could not be written to " + options.record);
        return 1;
    }
    Log::Info("the session is recorded in " + options.record + " (" + std::to_string(recorder.stepCount()) +
              " steps); its physics hash at the end is " + StateReport::PhysicsHash());
    return 0;
}

void WritePrefs(const std::vector<PrefsEntry>& prefs) {
    for (const PrefsEntry& e : prefs)
        PrefsStore::Set(e);
}

int RunEngine(const LaunchOptions& options, const std::string& dataFolder, const std::string& logFolder,
              uint32_t seed, RunInputs inputs, const RecordFrames& recordFrames) {
    // On the heap: in the browser the frame loop goes on after this call's stack is gone.
    auto engineOwner = std::make_unique<Engine>(EngineSettings{.headless = options.headless});
    Engine& engine = *engineOwner;

    LocalKitSettings kitSettings;
    kitSettings.cohort = options.cohort;
    kitSettings.ads = options.ads;
    kitSettings.adOverlay = !Replayable(options);
    kitSettings.offline = options.offline;
    kitSettings.dataFolder = dataFolder;
    kitSettings.logFolder = logFolder;
    kitSettings.seed = seed;
    SceneObject* kitObject = SceneObject::Create("LocalPublisherKit");
    auto* kit = kitObject->AddComponent<LocalPublisherKit>(kitSettings);
    DontDestroyOnLoad(*kitObject);
    PublisherServices::Install(kit);
    // A window reminds the player on the desktop; headless runs keep the recording service.
    if (!Replayable(options))
        NotificationService::Install(std::make_unique<DesktopNotificationService>(
            dataFolder, DesktopNotificationService::DesktopAllowsTimers()));

    if (!RegisterGameScenes(engine.runtime().scenes)) {
        Log::Error("the game cannot start: fix the level files above");
        PublisherServices::Install(nullptr);
        return 1;
    }
    if (inputs.levelFile) {
        // Straight to the main scene, so that the level is in place before its first frame.
        Preload::IsInit = true;
        engine.runtime().scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        std::vector<std::string> problems = LevelFileSession::Install(*inputs.levelFile);
        if (!problems.empty()) {
            for (const std::string& p : problems)
                Log::Error(p);
            PublisherServices::Install(nullptr);
            return 2;
        }
    } else {
        engine.runtime().scenes.LoadSceneNow(Preload::c_PreloadSceneBuildIndex);
    }

    int status = 0;
    if (inputs.scenario) {
        status = RunScenario(engine, *inputs.scenario, options);
    } else if (inputs.recordStart) {
        status = RecordSession(engine, options, *inputs.recordStart, *kit, recordFrames);
    } else if (options.headless) {
        status = HeadlessLoop::Run(engine, *options.seconds, options.screenshot);
    } else {
        status = RunWindowed(engine, GameWindowOptions(options));
    }
    Log::Info("ran " + std::to_string(engine.runtime().clock.frameCount) + " frames, " +
              std::to_string(engine.runtime().clock.time) + " s of game time");

    PublisherServices::Install(nullptr);
    NotificationService::Install(nullptr);
    return status;
}
} // namespace

int RunGame(const LaunchOptions& launch, const RecordFrames& recordFrames) {
    if (launch.validateLevels)
        return LevelValidator::Main(
            launch.validateFiles,
            {.enabled = launch.search, .jobs = launch.validateJobs, .depth = launch.searchDepth});
    // A bad scenario or level file stops the run before anything else happens.
    LaunchOptions options = launch;
    std::optional<ScenarioFile> scenario;
    if (!options.script.empty()) {
        ScenarioParse parse = ScenarioFileParser::Load(options.script);
        for (const std::string& problem : parse.problems)
            Log::Error(problem);
        if (!parse.scenario)
            return 2;
        scenario = std::move(parse.scenario);
        if (scenario->seed)
            options.seed = scenario->seed;
        if (scenario->clock)
            options.clock = scenario->clock;
        if (scenario->cohort)
            options.cohort = scenario->cohort;
        if (scenario->ads)
            options.ads = *scenario->ads;
        if (!scenario->levelFile.empty())
            options.levelFile = scenario->levelFile;
    }
    std::optional<LevelFile> levelFile;
    if (!options.levelFile.empty()) {
        FileLoad<LevelFile> load = LevelFileLoader::LoadLevel(options.levelFile);
        for (const std::string& problem : load.problems)
            Log::Error(problem);
        if (!load.value)
            return 2;
        levelFile = std::move(load.value);
    }
    if (options.headless && !options.seconds && !scenario && options.record.empty()) {
        Log::Error("--headless needs --seconds S: a headless run has no window to close");
        return 2;
    }
    if (!options.record.empty() && !options.levelFile.empty() &&
        IO::IsSameFile(options.record, options.levelFile)) {
        Log::Error("--record " + options.record +
                   " would overwrite the level file; give it a path of its own");
        return 2;
    }
    for (const std::string& input : {options.script, options.levelFile})
        if (!options.report.empty() && !input.empty() && IO::IsSameFile(options.report, input)) {
            Log::Error("--report " + options.report + " would overwrite the input file " + input +
                       "; give the report a path of its own");
            return 2;
        }
    std::string dataFolder = DataFolder::Resolve(options.dataDir);
    if (!DataFolder::IsUsable(dataFolder)) {
        Log::Error("the data folder " + dataFolder + " is not a folder the game can use" +
                   (options.dataDir.empty() ? "; give one with --data-dir" : ""));
        return 2;
    }
    DataFolder::Set(dataFolder);
    std::string stateFolder = DataFolder::ResolveState(options.dataDir);
    Log::OpenFile(stateFolder + "/spanfall.log");
    Log::Info("spanfall " + std::string(BuildInfo::VERSION) + ", data folder " + dataFolder + ", logs in " +
              stateFolder + ", shipped data in " + AssetFolder::Folder());
    if (!PrefsStore::Open(dataFolder))
        Log::Error("the store could not be opened; progress of this run will not be kept");
    std::string sandbox;
    if (levelFile) {
        sandbox = LevelFileSession::OpenSandbox();
        if (sandbox.empty()) {
            PrefsStore::Close();
            Log::CloseFile();
            return 1;
        }
        DataFolder::Set(sandbox);
    }
    if (scenario)
        WritePrefs(scenario->prefs);
    StartWallClock(options);
    uint32_t seed = SeedFrom(options);
    Random::InitState(seed);
    Log::Info("random seed " + std::to_string(seed));
    std::optional<SessionStart> recordStart;
    if (!options.record.empty())
        recordStart = SessionStart{
            seed, options.ads, WallClock::Now(), PrefsStore::AllEntries(),
            options.levelFile.empty() ? "" : std::filesystem::absolute(options.levelFile).string()};

    // A level file's scratch run keeps its analytics in the scratch folder with its store.
    int status = RunEngine(options, sandbox.empty() ? dataFolder : sandbox,
                           sandbox.empty() ? stateFolder : sandbox, seed,
                           {scenario ? &*scenario : nullptr, levelFile ? &*levelFile : nullptr,
                            recordStart ? &*recordStart : nullptr},
                           recordFrames);

    if (!sandbox.empty()) {
        LevelFileSession::CloseSandbox(sandbox);
        DataFolder::Set(dataFolder);
    }
    PrefsStore::Close();
    Log::CloseFile();
    WallClock::Reset();
    return status;
}

} // namespace spanfall
