// The CPU cost of one frame of a busy scene: 300 boxes that move every frame, a light with
// shadows and a camera, through the engine's frame loop with the null renderer (the same
// bookkeeping as the OpenGL one, no GPU to wait for). Reported as a share of the 16.7 ms
// frame budget of 60 frames per second, beside an empty scene in the same run.
#include "engine/app/Engine.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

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
        box->transform().SetPosition({static_cast<float>(i % 20) * 1.5f - 15, 0.5f, static_cast<float>(i / 20) * 1.5f - 10});
        box->GetComponent<MeshRenderer>()->material().color = {0.8f, 0.3f, 0.2f, 1};
        box->AddComponent<Bob>()->phase = static_cast<float>(i);
    }
}

void Frame(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    Engine engine;
    HeadlessLoop::Install(engine);
    BuildScene(boxes);
    engine.RunFrames(10);
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.Frame(FRAME_BUDGET_SECONDS);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const RenderStats& stats = RenderSystem::Current()->stats();
    if (stats.drawItems != boxes + 1 || stats.shadowCasters != boxes + 1)
        state.SkipWithError("the renderer did not collect every box as a shadow caster");
    state.counters["budget_share_percent"] =
        100.0 * seconds / static_cast<double>(state.iterations()) / FRAME_BUDGET_SECONDS;
    state.counters["draw_items"] = stats.drawItems;
}

BENCHMARK(Frame)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace spanfall

BENCHMARK_MAIN();
