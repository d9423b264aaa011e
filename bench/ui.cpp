// The UI's share of a frame: 200 visible widgets (panels, buttons with labels, counters)
// laid out, hit-tested against a finger and turned into ImGui draw lists each frame, with
// the texts unchanged and with every counter changing every frame. Reported as a share of
// the 16.7 ms budget of 60 frames per second, beside an empty canvas in the same run; and
// the time from an empty engine to the first frame drawn with those widgets (the font
// atlas is built then), headless and, under an X display, in a real window.
#include "engine/app/Engine.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/app/WindowedLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace spanfall {
namespace {

constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60.0;

// `count` widgets in a grid: a third panels, a third buttons (image with a label), a third
// counters (a text); returns the counters.
std::vector<Text*> BuildWidgets(int count) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    std::vector<Text*> counters;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::Create("Widget" + std::to_string(i), &root->transform());
        const int row = i / 10; // rows of 10, a whole number on purpose
        float x = static_cast<float>(i % 10) * 100 + 90, y = static_cast<float>(row) * 90 + 60;
        RectTransform::Of(*o).Place({0, 0}, {x, y}, {90, 80});
        switch (i % 3) {
        case 0:
            o->AddComponent<Image>()->color = {0.2f, 0.3f, 0.5f, 0.8f};
            break;
        case 1: {
            o->AddComponent<Image>()->sprite = Sprite::Icon(i % 2 ? "star" : "rounded");
            o->AddComponent<Button>();
            break;
        }
        default: {
            Text* t = o->AddComponent<Text>();
            t->SetText(i % 2 ? "关卡 " + std::to_string(i)
                             : "<color=#FFD700>x" + std::to_string(i) + "</color>");
            t->fontSize = 36;
            counters.push_back(t);
        }
        }
    }
    return counters;
}

void UiFrame(benchmark::State& state) {
    const int widgets = static_cast<int>(state.range(0));
    const bool changingTexts = state.range(1) != 0;
    Engine engine;
    HeadlessLoop::Install(engine);
    std::vector<Text*> counters = BuildWidgets(widgets);
    engine.RunFrames(3);
    UISystem& ui = UISystem::Current();
    // A finger held on the screen, so every frame hit-tests it.
    Input::InjectTouches({{0, TouchEvent::Type::Down, {270, 480}}});
    engine.RunFrames(1);
    int frame = 0;
    double seconds = 0;
    for (auto _ : state) {
        if (changingTexts)
            for (Text* t : counters)
                t->SetText(std::to_string(frame % 100) + " 关卡");
        ++frame;
        // The UI's own work in a frame: the input-time layout and touch handling, and the
        // render-time layout and drawing.
        auto start = std::chrono::steady_clock::now();
        ui.OnInput();
        ui.DrawOverlay(540, 960, false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["budget_share_percent"] =
        100.0 * seconds / static_cast<double>(state.iterations()) / FRAME_BUDGET_SECONDS;
    state.counters["vertices"] = ui.lastVertexCount();
    if (widgets > 0 && ui.lastVertexCount() == 0)
        state.SkipWithError("nothing was drawn");
}

BENCHMARK(UiFrame)->Args({0, 0})->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

// The hitch when a text brings a character the atlas lacks: one rebuild and its first frame.
void AtlasRebuildForANewCharacter(benchmark::State& state) {
    Engine engine;
    HeadlessLoop::Install(engine);
    BuildWidgets(200);
    engine.RunFrames(1);
    UISystem& ui = UISystem::Current();
    const std::u32string fresh =
        U"一丁七万丈三上下不与丐丑专且丕世丘丙业丛东丝丞丢两严丧个丫中丰串临丸丹为主丽举乃久么义之乌乍乎乏乐"
        U"乒乓乔乖乘乙九乞也习乡书买乱乳乾了予争事二于亏云互五井亚些亡交亦产亨享京亭亮亲";
    size_t next = 0;
    for (auto _ : state) {
        std::string one;
        Utf8::Append(one, fresh[next++ % fresh.size()]);
        Fonts::AddGlyphs(one);
        ui.DrawOverlay(540, 960, false);
    }
    state.counters["atlas_builds"] = ui.atlasBuilds();
}

BENCHMARK(AtlasRebuildForANewCharacter)->Unit(benchmark::kMillisecond)->Iterations(20);

// Argument 0: an engine with no UI at all, the baseline; 200: a canvas with 200 widgets.
void StartupToFirstFrameHeadless(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        HeadlessLoop::Install(engine);
        if (state.range(0) > 0)
            BuildWidgets(static_cast<int>(state.range(0)));
        engine.RunFrames(1);
    }
}

BENCHMARK(StartupToFirstFrameHeadless)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);

void StartupToFirstFrameWindowed(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        Engine engine({.headless = false});
        if (state.range(0) > 0)
            BuildWidgets(static_cast<int>(state.range(0)));
        WindowOptions options;
        options.seconds = 1.0 / 60.0; // one frame
        options.vsync = false;
        if (RunWindowed(engine, options) != 0)
            state.SkipWithError("the window did not open");
    }
}

BENCHMARK(StartupToFirstFrameWindowed)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace spanfall

BENCHMARK_MAIN();
