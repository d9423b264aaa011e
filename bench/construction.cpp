// Construction benchmarks, reported side by side in one run:
//  1. One fixed step of a structure of 100 beams (each three bodies, hinged at both ends to
//     the anchors of a deck) carrying a 50 kg load, through our engine with its construction
//     components, against the same bodies and hinges built and stepped with Bullet alone at
//     the engine's solver settings (target: at most 1.2 times).
//  2. A whole run from Go to the verdict (6 s of game time) of a 40-beam structure,
//     headless, as a multiple of real time (target: at least 50 times faster).
//  3. One frame with a touch-move while a beam is drawn (sphere casts, snapping, beam
//     layout), against the 16.7 ms frame budget.

#include "engine/app/Engine.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/construction/AnchorPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/ConstructionScene.h"
#include "game/construction/DrawControl.h"
#include "game/construction/PoolerManager.h"
#include "game/core/GameStatus.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace spanfall {
namespace {

constexpr float SPAN = 2.0f;

/// A headless engine with the construction room, a camera before the x-y plane and a deck
/// of `beams` beams between anchors 2 m apart, with a 50 kg crate on its middle.
struct Structure {
    explicit Structure(int beams) {
        std::filesystem::path dir = std::filesystem::temp_directory_path() / "spanfall-bench-construction";
        PrefsStore::Open(dir.string());
        Log::SetEchoToStderr(false);
        engine = std::make_unique<Engine>();
        HeadlessLoop::Install(*engine);
        UISystem::Current();
        ConstructionScene::Build();
        SceneObject* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform().SetPosition({0, 0, -14});
        camera = cameraObject->AddComponent<Camera>();
        SceneObject* surface = SceneObject::Create("DrawingSurface");
        auto* box = surface->AddComponent<BoxCollider>();
        box->SetSize({400, 60, 0.1f});
        box->SetIsTrigger(true);
        DrawControl& draw = *DrawControl::Instance();
        draw.drawingMesh = box;
        draw.SetBudget(100000, 0, 0, true);
        GameStatus::status = Status::PLAYING;
        GameStatus::controlStatus = ControlStatus::NONE;
        float left = -0.5f * SPAN * static_cast<float>(beams);
        std::vector<AnchorPoint*> anchors;
        for (int i = 0; i <= beams; ++i) {
            SceneObject* o =
                PoolerManager::Instance()->GetAnchorPoint({left + SPAN * static_cast<float>(i), 0, 0}, {});
            anchors.push_back(o->GetComponent<AnchorPoint>());
            anchors.back()->ConnectToBaseObj(nullptr, true, false);
        }
        for (int i = 0; i < beams; ++i) {
            BridgeBeam* beam = PoolerManager::Instance()->GetBridgeBeam(BeamType::IRON, {}, {}, false);
            beam->Init(false);
            beam->SetId();
            beam->StartLayout(anchors[static_cast<size_t>(i)]->transform().position());
            beam->SetStartAnchor(anchors[static_cast<size_t>(i)], false);
            beam->UpdatePos(anchors[static_cast<size_t>(i) + 1]->transform().position());
            beam->SetEndAnchor(anchors[static_cast<size_t>(i) + 1], false);
            draw.AddBridgeBeams(beam, false, true);
        }
        SceneObject* crate = SceneObject::Create("Crate");
        crate->transform().SetPosition({SPAN * 0.5f, 0.6f, 0});
        crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        crate->AddComponent<RigidBody>()->SetMass(50);
        engine->RunFrames(2);
    }
    ~Structure() {
        engine.reset();
        PrefsStore::Close();
        GameStatus::status = Status::NONE;
    }
    void Go() {
        GameStatus::status = Status::RUNNING;
        DrawControl::Instance()->Go();
    }

    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
};

void BM_Go(benchmark::State& state) {
    Structure s(static_cast<int>(state.range(0)));
    PhysicsWorld& world = PhysicsWorld::Current();
    int rebuilds = 0;
    double tg = 0, tr = 0, ts = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DrawControl::Instance()->Reset();
        GameStatus::status = Status::PLAYING;
        world.OnFixedStep(0.02);
        int before = world.stats().rebuilds;
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        s.Go();
        auto t1 = std::chrono::steady_clock::now();
        world.stats();
        auto t2 = std::chrono::steady_clock::now();
        world.OnFixedStep(0.02);
        auto t3 = std::chrono::steady_clock::now();
        state.PauseTiming();
        tg += std::chrono::duration<double>(t1 - t0).count();
        tr += std::chrono::duration<double>(t2 - t1).count();
        ts += std::chrono::duration<double>(t3 - t2).count();
        ++n;
        rebuilds = world.stats().rebuilds - before;
        state.ResumeTiming();
    }
    state.counters["rebuilds"] = rebuilds;
    state.counters["go_us"] = tg / n * 1e6;
    state.counters["rebuild_us"] = tr / n * 1e6;
    state.counters["step_us"] = ts / n * 1e6;
}
BENCHMARK(BM_Go)->Arg(25)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_EngineStep100Beams(benchmark::State& state) {
    Structure s(100);
    s.Go();
    s.engine->RunFrames(30);
    PhysicsWorld& world = PhysicsWorld::Current();
    for (auto _ : state)
        world.OnFixedStep(0.02);
    state.counters["bodies"] = world.stats().simulatedBodies;
}
BENCHMARK(BM_EngineStep100Beams)->Unit(benchmark::kMicrosecond);

/// The same deck with Bullet alone: one box body per beam (the engine welds a beam's three
/// bodies into one), two hinges each to the static anchors, the crate, the engine's solver
/// iterations and substeps.
void BM_BulletAloneStep100Beams(benchmark::State& state) {
    const int beams = 100;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0, -9.81f, 0});
    PhysicsSettings settings;
    world.getSolverInfo().m_numIterations = settings.solverIterations;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btMotionState>> motions;
    std::vector<std::unique_ptr<btTypedConstraint>> hinges;
    auto addBody = [&](btCollisionShape* shape, float mass, btVector3 at) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        bodies.push_back(std::make_unique<btRigidBody>(mass, motions.back().get(), shape, inertia));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    };
    float left = -0.5f * SPAN * beams;
    for (int i = 0; i < beams; ++i) {
        float x = left + SPAN * (static_cast<float>(i) + 0.5f);
        btRigidBody* body = addBody(new btBoxShape({SPAN / 2, 0.085f, 0.085f}), 2.8f, {x, 0, 0});
        for (float end : {-SPAN / 2, SPAN / 2}) {
            hinges.push_back(
                std::make_unique<btHingeConstraint>(*body, btVector3(end, 0, 0), btVector3(0, 0, 1)));
            world.addConstraint(hinges.back().get(), true);
        }
    }
    addBody(new btBoxShape({0.5f, 0.5f, 0.5f}), 50, {SPAN * 0.5f, 0.6f, 0});
    const btScalar h = btScalar(0.02 / settings.substeps);
    for (int i = 0; i < 30 * settings.substeps; ++i)
        world.stepSimulation(h, 0, h);
    for (auto _ : state)
        for (int s = 0; s < settings.substeps; ++s)
            world.stepSimulation(h, 0, h);
    for (auto& c : hinges)
        world.removeConstraint(c.get());
    for (auto& b : bodies)
        world.removeRigidBody(b.get());
}
BENCHMARK(BM_BulletAloneStep100Beams)->Unit(benchmark::kMicrosecond);

void BM_RunGoToVerdict40Beams(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Structure>(40);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        s->Go();
        s->engine->RunHeadless(6.0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += 6.0;
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_RunGoToVerdict40Beams)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TouchMoveWhileDrawing(benchmark::State& state) {
    Structure s(20);
    Vector3 from{0, 0, 0};
    Vector3 a = s.camera->WorldToScreenPoint(from);
    Input::InjectTouches({{0, TouchEvent::Type::Down, {a.x, a.y}}});
    s.engine->RunFrames(1);
    float offset = 0;
    for (auto _ : state) {
        offset = offset > 200 ? 0 : offset + 7;
        Input::InjectTouches({{0, TouchEvent::Type::Move, {a.x + 60 + offset, a.y + 90}}});
        s.engine->RunFrames(1);
    }
}
BENCHMARK(BM_TouchMoveWhileDrawing)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace spanfall

BENCHMARK_MAIN();
