// What it costs to read the level files, build the main scene and set up a level, to be
// read against the 16.7 ms of one frame at 60 frames per second.
#include "engine/app/Engine.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/Preload.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LevelLibrary.h"
#include "game/scene/GameScenes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace spanfall {
namespace {

struct Store {
    Store() {
        folder = std::filesystem::temp_directory_path() / ("spanfall-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        PrefsStore::Open(folder.string());
        Log::SetEchoToStderr(false);
    }
    ~Store() {
        PrefsStore::Close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

void BM_LoadLevelFiles(benchmark::State& state) {
    std::string folder = AssetFolder::Path("levels");
    size_t levels = 0;
    for (auto _ : state) {
        LevelLibrary lib = LevelLibrary::Load(folder);
        levels = lib.mainLevels.size() + lib.famousLevels.size();
        benchmark::DoNotOptimize(lib);
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_LoadLevelFiles)->Unit(benchmark::kMillisecond);

/// Reading every file, building the main scene and its first frame (which prepares level 1).
void BM_BuildMainScene(benchmark::State& state) {
    Store store;
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>();
        SceneManager& scenes = engine->runtime().scenes;
        RegisterGameScenes(scenes);
        scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        engine->RunFrames(1);
        // Tearing the engine down is not part of the start-up.
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildMainScene)->Unit(benchmark::kMillisecond);

/// Going on to the next level from a running main scene, with the frame that follows: the
/// structure is cleared and the level chosen by the counter set up.
void BM_NextLevel(benchmark::State& state) {
    Store store;
    Engine engine;
    SceneManager& scenes = engine.runtime().scenes;
    RegisterGameScenes(scenes);
    scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
    engine.RunFrames(1);
    GameController* game = GameController::Instance();
    int count = LevelControl::Instance()->GetLevelCount();
    int n = 0;
    for (auto _ : state) {
        LevelControl::SaveLevel(n++ % count);
        game->NextLevel();
        engine.RunFrames(1); // the physics world takes in the new level at its next step
    }
}
BENCHMARK(BM_NextLevel)->Unit(benchmark::kMicrosecond);

/// One frame of the prepared level with nothing changing: the baseline of BM_NextLevel.
void BM_IdleFrame(benchmark::State& state) {
    Store store;
    Engine engine;
    SceneManager& scenes = engine.runtime().scenes;
    RegisterGameScenes(scenes);
    scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
    engine.RunFrames(1);
    for (auto _ : state)
        engine.RunFrames(1);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace spanfall

BENCHMARK_MAIN();
