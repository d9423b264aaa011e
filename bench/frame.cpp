// The CPU cost of one frame of a busy scene: 300 boxes that move every frame, a light with
// shadows and a camera, through the engine's frame loop. Frame: the null renderer (the same
// bookkeeping as the OpenGL one, nothing drawn). FrameOpenGl: the OpenGL renderer's
// submission in a real window (skipped without a display). The share counts the main
// thread's CPU time in the frame; the GPU is waited for outside it (with Mesa's software
// renderer the vertex work and the frame copy still run on the main thread inside the
// GL calls, so that figure is an upper bound).
// Reported as a share of the 16.7 ms frame budget of 60 frames per second, beside an
// empty scene in the same run.
#include "engine/app/Engine.h"
#include "engine/app/GameWindow.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <ctime>

namespace spanfall {
namespace {

constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60.0;

struct Bob : Component {
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        Vector3 p = transform().position();
        transform().SetPosition({p.x, 0.5f + 0.2f * std::sin(phase), p.z});
        transform().Rotate({0, 30 * Time::deltaTime(), 0});
    }
};

void BuildScene(int boxes) {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 12, -25});
    cam->transform().LookAt({0, 0, 0});
    SceneObject* sun = SceneObject::Create("Sun");
    sun->AddComponent<Light>()->shadows = true;
    sun->transform().SetEulerAngles({50, 30, 0});
    CreatePrimitive(PrimitiveType::Plane, "Ground")->transform().SetLocalScale({4, 1, 4});
    for (int i = 0; i < boxes; ++i) {
        SceneObject* box = CreatePrimitive(PrimitiveType::Cube, "Box");
        const int row = i / 20; // rows of 20, a whole number on purpose
        box->transform().SetPosition(
            {static_cast<float>(i % 20) * 1.5f - 15, 0.5f, static_cast<float>(row) * 1.5f - 10});
        box->GetComponent<MeshRenderer>()->material().color = {0.8f, 0.3f, 0.2f, 1};
        box->AddComponent<Bob>()->phase = static_cast<float>(i);
    }
}

// CPU time of this thread only: the software GL rasterises on worker threads, and time
// spent blocked on them is GPU wait, not the frame's CPU cost.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Measure(benchmark::State& state, Engine& engine, int boxes, bool waitForGpu) {
    BuildScene(boxes);
    engine.RunFrames(10);
    double seconds = 0;
    for (auto _ : state) {
        double start = ThreadCpuSeconds();
        engine.Frame(FRAME_BUDGET_SECONDS);
        seconds += ThreadCpuSeconds() - start;
        if (waitForGpu)
            glFinish();
    }
    const RenderStats& stats = RenderSystem::Current()->stats();
    if (stats.drawItems != boxes + 1 || stats.shadowCasters != boxes + 1)
        state.SkipWithError("the renderer did not collect every box as a shadow caster");
    state.counters["budget_share_percent"] =
        100.0 * seconds / static_cast<double>(state.iterations()) / FRAME_BUDGET_SECONDS;
    state.counters["draw_items"] = stats.drawItems;
}

void Frame(benchmark::State& state) {
    Engine engine;
    HeadlessLoop::Install(engine);
    Measure(state, engine, static_cast<int>(state.range(0)), false);
}

void FrameOpenGl(benchmark::State& state) {
    std::string error;
    WindowOptions options;
    options.vsync = false;
    std::unique_ptr<GameWindow> window = GameWindow::Open(options, error);
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create() : nullptr;
    if (!renderer) {
        state.SkipWithError(("no OpenGL window: " + error).c_str());
        for (auto _ : state) {
        }
        return;
    }
    {
        Engine engine({.headless = false});
        engine.runtime().System<InputSystem>();
        RenderSystem::Install(std::move(renderer));
        Screen::SetSize(options.width, options.height);
        Measure(state, engine, static_cast<int>(state.range(0)), true);
    }
}

BENCHMARK(Frame)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOpenGl)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace spanfall

BENCHMARK_MAIN();
