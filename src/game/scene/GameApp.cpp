#include "game/scene/GameApp.h"

#include "engine/app/Engine.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/app/WindowedLoop.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "game/scene/GameScenes.h"
#include "game/services/PublisherServices.h"

#include <chrono>

namespace spanfall {

namespace {
uint32_t SeedFrom(const LaunchOptions& options) {
    if (options.seed)
        return *options.seed;
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int RunEngine(const LaunchOptions& options, const std::string& dataFolder, uint32_t seed) {
    Engine engine(EngineSettings{.headless = options.headless});

    LocalKitSettings kitSettings;
    kitSettings.cohort = options.cohort;
    kitSettings.ads = options.ads;
    kitSettings.offline = options.offline;
    kitSettings.dataFolder = dataFolder;
    kitSettings.seed = seed;
    SceneObject* kitObject = SceneObject::Create("LocalPublisherKit");
    auto* kit = kitObject->AddComponent<LocalPublisherKit>(kitSettings);
    DontDestroyOnLoad(*kitObject);
    PublisherServices::Install(kit);

    if (!RegisterGameScenes(engine.runtime().scenes)) {
        Log::Error("the game cannot start: fix the level files above");
        PublisherServices::Install(nullptr);
        return 1;
    }
    engine.runtime().scenes.LoadSceneNow(0);

    int status = 0;
    if (options.headless) {
        status = HeadlessLoop::Run(engine, *options.seconds, options.screenshot);
    } else {
        WindowOptions window;
        window.seconds = options.seconds.value_or(0);
        window.screenshotPath = options.screenshot;
        status = RunWindowed(engine, window);
    }
    Log::Info("ran " + std::to_string(engine.runtime().clock.frameCount) + " frames, " +
              std::to_string(engine.runtime().clock.time) + " s of game time");

    PublisherServices::Install(nullptr);
    return status;
}
} // namespace

int RunGame(const LaunchOptions& options) {
    if (options.headless && !options.seconds) {
        Log::Error("--headless needs --seconds S: a headless run has no window to close");
        return 2;
    }
    std::string dataFolder = DataFolder::Resolve(options.dataDir);
    if (dataFolder.empty()) {
        Log::Error("no data folder could be made; give one with --data-dir");
        return 1;
    }
    DataFolder::Set(dataFolder);
    Log::OpenFile(dataFolder + "/spanfall.log");
    Log::Info("data folder " + dataFolder);
    if (!PrefsStore::Open(dataFolder))
        Log::Error("the store could not be opened; progress of this run will not be kept");
    uint32_t seed = SeedFrom(options);
    Random::InitState(seed);
    Log::Info("random seed " + std::to_string(seed));

    int status = RunEngine(options, dataFolder, seed);

    PrefsStore::Close();
    Log::CloseFile();
    return status;
}

} // namespace spanfall
