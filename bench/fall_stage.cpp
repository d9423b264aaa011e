// Fall-stage benchmarks, reported side by side in one run, for the largest shipped fall
// stage (the level with the most beams) and for a stage of 150 beams made here:
//  1. The first second after the stage is released (60 frames of the real main scene:
//     joints easing in, the load settling), per frame, against the 16.7 ms frame budget.
//  2. One steady fixed step of the same stage 3 s later, against the same bodies (one box
//     per beam, as the engine welds a beam's bodies) and hinges stepped with Bullet alone
//     at the engine's solver settings. Counters give the bodies simulated and how many of
//     the beams are awake, so that a step of a sleeping structure does not pass for speed.

#include "engine/app/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "game/construction/Beam.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelFileLoader.h"
#include "game/levels/LevelLibrary.h"
#include "game/scenario/LevelFileSession.h"
#include "game/scene/GameScenes.h"
#include "game/services/LocalPublisherKit.h"
#include "game/services/PublisherServices.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace spanfall {
namespace {

constexpr float SPAN = 2.0f;
constexpr int MADE_BEAMS = 150;

int BeamCount(const LevelFile& level) {
    int n = 0;
    for (const PointDef& p : level.points)
        n += static_cast<int>(p.beams.size() + p.hints.size());
    return n;
}

/// The shipped main level or famous building with the most beams.
LevelFile LargestShipped() {
    LevelLibrary library = LevelLibrary::Load(AssetFolder::Path("levels"));
    std::vector<LevelFile> all = library.mainLevels;
    all.insert(all.end(), library.famousLevels.begin(), library.famousLevels.end());
    return *std::max_element(all.begin(), all.end(), [](const LevelFile& a, const LevelFile& b) {
        return BeamCount(a) < BeamCount(b);
    });
}

/// A deck of 150 iron beams between anchors 2 m apart, a crate on every tenth span.
LevelFile MadeStage() {
    LevelFile f;
    f.path = "bench_150.json";
    f.title = "150 beams";
    f.totalMass = 150;
    f.deleteCount = 2;
    f.camera = CameraDef{{0, 1, 15}, 8, -2, std::nullopt, std::nullopt};
    f.drawingSurface = {{0, 0, 0}, {400, 40, 0.1f}};
    float left = -0.5f * SPAN * MADE_BEAMS;
    for (int i = 0; i <= MADE_BEAMS; ++i) {
        PointDef p{{left + SPAN * static_cast<float>(i), 0, 0}, true, false, true, "", {}, {}};
        if (i < MADE_BEAMS)
            p.beams.push_back({i + 1, BeamType::IRON});
        f.points.push_back(p);
    }
    for (int i = 0; i < MADE_BEAMS; i += 10) {
        BodyDef crate;
        crate.name = "crate " + std::to_string(i);
        crate.position = {left + SPAN * (static_cast<float>(i) + 0.5f), 0.6f, 0};
        f.loads.push_back(crate);
    }
    f.loseVolumes = {{{0, -40, 0}, {1000, 10, 1000}}};
    return f;
}

/// The real main scene, headless, with `stage` as every level, on fall stage 1 chosen
/// from the stage selection's controller, released.
struct FallStage {
    explicit FallStage(const LevelFile& stage) {
        std::filesystem::path dir = std::filesystem::temp_directory_path() / "spanfall-bench-fall";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PrefsStore::Open(dir.string());
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        Log::SetEchoToStderr(false);
        engine = std::make_unique<Engine>(EngineSettings{.headless = true});
        LocalKitSettings kit;
        kit.dataFolder = dir.string();
        kit.readySeconds = 0;
        SceneObject* kitObject = SceneObject::Create("LocalPublisherKit");
        PublisherServices::Install(kitObject->AddComponent<LocalPublisherKit>(kit));
        DontDestroyOnLoad(*kitObject);
        SceneManager& scenes = engine->runtime().scenes;
        RegisterGameScenes(scenes);
        Preload::IsInit = true;
        scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        LevelFileSession::Install(stage);
        engine->RunFrames(30);
        GameController::Instance()->FallMode(1);
    }
    ~FallStage() {
        engine.reset();
        PublisherServices::Install(nullptr);
        PrefsStore::Close();
        GameStatus::status = Status::NONE;
        GameStatus::gameMode = GameMode::NORMAL;
    }
    std::vector<RigidBody*> BeamBodies() const {
        std::vector<RigidBody*> out;
        DrawControl* draw = DrawControl::Instance();
        for (const auto* list : {&draw->initialBeams, &draw->bridgeBeams})
            for (const Handle<BridgeBeam>& b : *list)
                if (b && b->beam)
                    if (RigidBody* body = b->beam->gameObject().GetComponent<RigidBody>())
                        out.push_back(body);
        return out;
    }
    static int Awake(const std::vector<RigidBody*>& bodies) {
        return static_cast<int>(
            std::count_if(bodies.begin(), bodies.end(), [](RigidBody* b) { return !b->IsSleeping(); }));
    }
    std::unique_ptr<Engine> engine;
};

LevelFile StageFor(int which) {
    return which == 0 ? LargestShipped() : MadeStage();
}

void BM_FallStageFirstSecond(benchmark::State& state) {
    LevelFile stage = StageFor(static_cast<int>(state.range(0)));
    double worst = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<FallStage>(stage);
        state.ResumeTiming();
        for (int f = 0; f < 60; ++f) {
            auto t0 = std::chrono::steady_clock::now();
            s->engine->RunFrames(1);
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
        state.PauseTiming();
        state.counters["running"] = GameStatus::status == Status::RUNNING ? 1 : 0;
        s.reset();
        state.ResumeTiming();
    }
    state.counters["beams"] = BeamCount(stage);
    state.counters["frame_ms_mean"] = total / frames;
    state.counters["frame_ms_worst"] = worst;
    state.counters["budget_ms"] = 1000.0 / 60;
}
BENCHMARK(BM_FallStageFirstSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FallStageSteadyStep(benchmark::State& state) {
    LevelFile stage = StageFor(static_cast<int>(state.range(0)));
    FallStage s(stage);
    s.engine->RunHeadless(3);
    PhysicsWorld& world = PhysicsWorld::Current();
    std::vector<RigidBody*> beams = s.BeamBodies();
    state.counters["asleep_before"] = static_cast<double>(beams.size()) - FallStage::Awake(beams);
    // A settled structure falls asleep; the step that matters is the one of a structure
    // still under load, so every beam is woken before each step, as Bullet's are kept awake.
    for (auto _ : state) {
        for (RigidBody* b : beams)
            b->WakeUp();
        world.OnFixedStep(0.02);
    }
    state.counters["beams"] = BeamCount(stage);
    state.counters["bodies"] = world.stats().simulatedBodies;
    state.counters["awake_beams"] = FallStage::Awake(beams);
    state.counters["running"] = GameStatus::status == Status::RUNNING ? 1 : 0;
}
BENCHMARK(BM_FallStageSteadyStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The same beams with Bullet alone: one box per beam between its two points, hinged to
/// the world at both ends (every point of these stages is an anchor for the 150-beam one;
/// the shipped stage is approximated the same way), a 1 m crate per load, the engine's
/// solver iterations and substeps, kept awake like the engine's bodies under load.
void BM_BulletAloneSteadyStep(benchmark::State& state) {
    LevelFile stage = StageFor(static_cast<int>(state.range(0)));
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
    // Beams never collide with each other, as in the game's layer matrix.
    const int BEAMS = 2, LOADS = 4;
    auto addBody = [&](btCollisionShape* shape, float mass, btVector3 at, btQuaternion turn, int group) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(turn, at)));
        bodies.push_back(std::make_unique<btRigidBody>(mass, motions.back().get(), shape, inertia));
        world.addRigidBody(bodies.back().get(), group, group == BEAMS ? LOADS : BEAMS | LOADS);
        return bodies.back().get();
    };
    for (size_t i = 0; i < stage.points.size(); ++i)
        for (const auto* list : {&stage.points[i].beams, &stage.points[i].hints})
            for (const BeamLinkDef& link : *list) {
                Vector3 a = stage.points[i].position, b = stage.points[static_cast<size_t>(link.to)].position;
                Vector3 mid = (a + b) * 0.5f;
                float half = Vector3::Distance(a, b) / 2;
                float angle = std::atan2(b.y - a.y, b.x - a.x);
                btRigidBody* body =
                    addBody(new btBoxShape({half, 0.085f, 0.085f}), 2.8f, {mid.x, mid.y, mid.z},
                            btQuaternion(btVector3(0, 0, 1), angle), BEAMS);
                for (float end : {-half, half}) {
                    hinges.push_back(
                        std::make_unique<btHingeConstraint>(*body, btVector3(end, 0, 0), btVector3(0, 0, 1)));
                    world.addConstraint(hinges.back().get(), true);
                }
            }
    for (const BodyDef& load : stage.loads)
        addBody(new btBoxShape({0.5f, 0.5f, 0.5f}), 1, {load.position.x, load.position.y, load.position.z},
                btQuaternion::getIdentity(), LOADS);
    for (auto& b : bodies)
        b->setActivationState(DISABLE_DEACTIVATION);
    const btScalar h = btScalar(0.02 / settings.substeps);
    for (int i = 0; i < 150 * settings.substeps; ++i)
        world.stepSimulation(h, 0, h);
    for (auto _ : state)
        for (int s = 0; s < settings.substeps; ++s)
            world.stepSimulation(h, 0, h);
    state.counters["beams"] = BeamCount(stage);
    state.counters["bodies"] = static_cast<double>(bodies.size());
    for (auto& c : hinges)
        world.removeConstraint(c.get());
    for (auto& b : bodies)
        world.removeRigidBody(b.get());
}
BENCHMARK(BM_BulletAloneSteadyStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace spanfall

BENCHMARK_MAIN();
