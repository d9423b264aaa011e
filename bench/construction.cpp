// Construction benchmarks on the game's own beams, reported side by side in one run.
//
// The structure: rows of Pratt trusses (six 2 m panels, 2 m high, 25 super beams each,
// pinned on two anchors), built through the construction room as a player's beams are:
// every beam three bodies welded into one, hinged at the nodes to the beam that brought
// the node, and a crate resting on the deck, so that the load goes through contacts and
// connected beams to the anchors. Break forces are raised out of reach: these measure the
// cost of holding a load, not of breaking.
//
//  1. Accuracy: the sag of the deck under the crate against a converged reference, for the
//     engine and for Bullet alone with the same bodies at several step settings; the
//     cheapest Bullet setting as accurate as the engine is the one timed against it.
//  2. A steady step of 100 beams (4 trusses, a 140 kg crate on each), every body awake:
//     the engine against that equally accurate Bullet set-up and against Bullet's plain
//     10-iteration step of the same bodies.
//  3. Go at 25, 100, 200 and 400 beams: the press itself with the world's rebuild, then the
//     first step after it against a steady step; the growth exponent of each.
//  4. Every frame from Go to the verdict (6 s) of 100 beams against this machine's share of
//     a frame on a three times slower phone (5.6 ms).
//  5. One frame with a touch-move while a beam is drawn, against the 16.7 ms frame budget.
// Steps 1-4 also run with the direct joint solve (PhysicsSettings::Direct()) side by side.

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
#include "game/construction/Beam.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/ConstructionScene.h"
#include "game/construction/DrawControl.h"
#include "game/construction/PoolerManager.h"
#include "game/core/GameStatus.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace spanfall {
namespace {

constexpr int PANELS = 6;
constexpr float PANEL = 2;
constexpr float HEIGHT = 2;
constexpr float TRUSS_PITCH = PANELS * PANEL + 4; // metres between trusses along x
constexpr int BEAMS_PER_TRUSS = 25;
constexpr float CRATE_SIZE = 0.5f;
// Mid-panel between the second and third bottom nodes, clear of the vertical and diagonal.
constexpr float CRATE_X = 2 * PANEL + 0.85f;
constexpr float HEAVY_KG = 140;
constexpr double STEP = 0.02;
constexpr float UNBREAKABLE = 1e9f;
constexpr int BEAM_GROUP = 2, CRATE_GROUP = 4;

struct Member {
    int a, b;
};

/// This thread's CPU time: the machine is shared, so wall time would measure the others too.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Nodes: bottom 0..PANELS, top PANELS+1..2*PANELS+1; the two bottom ends are anchors.
int Top(int i) {
    return PANELS + 1 + i;
}
Vector3 NodePosition(int node, int truss) {
    bool top = node > PANELS;
    int i = top ? node - PANELS - 1 : node;
    return {static_cast<float>(truss) * TRUSS_PITCH + static_cast<float>(i) * PANEL, top ? HEIGHT : 0, 0};
}
bool IsSupport(int node) {
    return node == 0 || node == PANELS;
}
constexpr int DECK_NODE = 2; ///< the bottom node whose sag is measured, beside the crate

std::vector<Member> Members() {
    std::vector<Member> m;
    for (int i = 0; i < PANELS; ++i)
        m.push_back({i, i + 1});
    for (int i = 0; i < PANELS; ++i)
        m.push_back({Top(i), Top(i + 1)});
    for (int i = 0; i <= PANELS; ++i)
        m.push_back({i, Top(i)});
    for (int i = 0; i < PANELS; ++i)
        m.push_back(i < PANELS / 2 ? Member{Top(i), i + 1} : Member{i, Top(i + 1)});
    return m;
}

/// A headless engine with the construction room, a camera before the x-y plane, a drawing
/// surface and `trusses` trusses built from super beams, each with a crate on its deck.
struct Structure {
    Structure(int trusses, float crateKg, bool allowSleep = true, bool direct = false) {
        std::filesystem::path dir = std::filesystem::temp_directory_path() / "spanfall-bench-construction";
        PrefsStore::Open(dir.string());
        Log::SetEchoToStderr(false);
        engine = std::make_unique<Engine>();
        HeadlessLoop::Install(*engine);
        UISystem::Current();
        ConstructionScene::Build();
        PhysicsSettings settings = direct ? PhysicsSettings::Direct() : PhysicsSettings{};
        settings.allowSleep = allowSleep;
        PhysicsWorld::Current().Configure(settings);
        SceneObject* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform().SetPosition({0, 0, -14});
        camera = cameraObject->AddComponent<Camera>();
        SceneObject* surface = SceneObject::Create("DrawingSurface");
        auto* box = surface->AddComponent<BoxCollider>();
        box->SetSize({800, 60, 0.1f});
        box->SetIsTrigger(true);
        DrawControl& draw = *DrawControl::Instance();
        draw.SetDrawingSurface(box);
        draw.SetBudget(10000000, 0, 0, true);
        GameStatus::status = Status::PLAYING;
        GameStatus::controlStatus = ControlStatus::NONE;
        for (int t = 0; t < trusses; ++t)
            BuildTruss(t, crateKg);
        engine->RunFrames(2);
    }
    ~Structure() {
        engine.reset();
        PrefsStore::Close();
        GameStatus::status = Status::NONE;
    }

    void BuildTruss(int truss, float crateKg) {
        std::vector<PointBase*> node(2 * (PANELS + 1), nullptr);
        for (int n : {0, PANELS}) {
            SceneObject* o = PoolerManager::Instance()->GetAnchorPoint(NodePosition(n, truss), {});
            auto* anchor = o->GetComponent<AnchorPoint>();
            anchor->ConnectToBaseObj(nullptr, true, false);
            node[static_cast<size_t>(n)] = anchor;
        }
        for (Member m : Members()) {
            BridgeBeam* beam = PoolerManager::Instance()->GetBridgeBeam(BeamType::SUPER, {}, {}, false);
            beam->Init(false);
            beam->SetId();
            beam->StartLayout(NodePosition(m.a, truss));
            beam->SetStartAnchor(node[static_cast<size_t>(m.a)], false);
            beam->UpdatePos(NodePosition(m.b, truss));
            beam->SetEndAnchor(node[static_cast<size_t>(m.b)], false);
            beam->totalBreakForce = UNBREAKABLE;
            DrawControl::Instance()->AddBridgeBeams(beam, false, true);
            if (!node[static_cast<size_t>(m.a)])
                node[static_cast<size_t>(m.a)] = beam->PointStart();
            if (!node[static_cast<size_t>(m.b)])
                node[static_cast<size_t>(m.b)] = beam->PointEnd();
            beamWidth = beam->beamWidth;
            beams.push_back(beam);
        }
        deckNodes.push_back(node[DECK_NODE]);
        SceneObject* crate = SceneObject::Create("Crate");
        crate->transform().SetPosition(
            {static_cast<float>(truss) * TRUSS_PITCH + CRATE_X, beamWidth / 2 + CRATE_SIZE / 2 + 0.005f, 0});
        crate->AddComponent<BoxCollider>()->SetSize({CRATE_SIZE, CRATE_SIZE, CRATE_SIZE});
        RigidBody* body = crate->AddComponent<RigidBody>();
        body->SetMass(crateKg);
        body->SetIsKinematic(true);
        crates.push_back(body);
    }

    void Go() {
        GameStatus::status = Status::RUNNING;
        DrawControl::Instance()->Go();
        for (RigidBody* crate : crates)
            crate->SetIsKinematic(false);
    }
    void Reset() {
        DrawControl::Instance()->Reset();
        GameStatus::status = Status::PLAYING;
        for (RigidBody* crate : crates)
            crate->SetIsKinematic(true);
    }
    float DeckSag() const {
        return NodePosition(DECK_NODE, 0).y - deckNodes.front()->transform().position().y;
    }
    /// Bodies of the structure asleep right now: beams and crates.
    int Sleeping() const {
        int n = 0;
        for (BridgeBeam* b : beams)
            n += b->GetBeam()->rbd->IsSleeping() ? 1 : 0;
        for (RigidBody* c : crates)
            n += c->IsSleeping() ? 1 : 0;
        return n;
    }

    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    std::vector<BridgeBeam*> beams;
    std::vector<PointBase*> deckNodes;
    std::vector<RigidBody*> crates;
    float beamWidth = 0.2f;
};

/// The same trusses with Bullet alone: one box body per beam (the engine's welded beam:
/// body and end points' mass), hinged at each node to the beam that brought it, pinned to
/// the world at the anchors, the crate on the deck, nothing asleep.
struct BulletTrusses {
    struct Step {
        int substeps, iterations;
        const char* name;
    };
    BulletTrusses(int trusses, float crateKg, Step step, float beamKg, float beamWidth) : step(step) {
        world.setGravity({0, -9.81f, 0});
        btContactSolverInfo& info = world.getSolverInfo();
        info.m_numIterations = step.iterations;
        info.m_leastSquaresResidualThreshold = PhysicsSettings{}.residualThreshold;
        info.m_minimumSolverBatchSize = 1;
        std::vector<Member> members = Members();
        for (int t = 0; t < trusses; ++t) {
            std::vector<btRigidBody*> owner(2 * (PANELS + 1), nullptr);
            std::vector<btVector3> ownerPivot(owner.size());
            for (Member m : members) {
                Vector3 a = NodePosition(m.a, t), b = NodePosition(m.b, t);
                Vector3 d = b - a;
                float length = d.Magnitude();
                Quaternion along = Quaternion::FromToRotation(Vector3::Right(), d);
                btRigidBody* body =
                    AddBody(new btBoxShape({length / 2, beamWidth / 2, beamWidth / 2}), beamKg,
                            btTransform(ToBullet(along), ToBullet((a + b) * 0.5f)), BEAM_GROUP, CRATE_GROUP);
                for (int e = 0; e < 2; ++e) {
                    int n = e == 0 ? m.a : m.b;
                    btVector3 pivot((e == 0 ? -0.5f : 0.5f) * length, 0, 0);
                    btVector3 axis = body->getWorldTransform().getBasis().transpose() * btVector3(0, 0, 1);
                    if (IsSupport(n)) {
                        Hinge(new btHingeConstraint(*body, pivot, axis));
                    } else if (!owner[static_cast<size_t>(n)]) {
                        owner[static_cast<size_t>(n)] = body;
                        ownerPivot[static_cast<size_t>(n)] = pivot;
                    } else {
                        btRigidBody* o = owner[static_cast<size_t>(n)];
                        btVector3 otherAxis =
                            o->getWorldTransform().getBasis().transpose() * btVector3(0, 0, 1);
                        Hinge(new btHingeConstraint(*body, *o, pivot, ownerPivot[static_cast<size_t>(n)],
                                                    axis, otherAxis));
                    }
                }
                if (m.a == DECK_NODE || m.b == DECK_NODE)
                    if (!deckBody && owner[DECK_NODE]) {
                        deckBody = owner[DECK_NODE];
                        deckPivot = ownerPivot[DECK_NODE];
                    }
            }
            AddBody(new btBoxShape({CRATE_SIZE / 2, CRATE_SIZE / 2, CRATE_SIZE / 2}), crateKg,
                    btTransform(btQuaternion::getIdentity(), {static_cast<float>(t) * TRUSS_PITCH + CRATE_X,
                                                              beamWidth / 2 + CRATE_SIZE / 2 + 0.005f, 0}),
                    CRATE_GROUP, -1);
        }
    }
    ~BulletTrusses() {
        for (auto& c : hinges)
            world.removeConstraint(c.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
    static btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
    static btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }

    btRigidBody* AddBody(btCollisionShape* shape, float mass, const btTransform& pose, int group, int mask) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = 0.6f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get(), group, mask);
        return bodies.back().get();
    }
    void Hinge(btTypedConstraint* c) {
        hinges.emplace_back(c);
        world.addConstraint(c, true);
    }
    void FixedStep() {
        const btScalar h = btScalar(STEP / step.substeps);
        for (int s = 0; s < step.substeps; ++s)
            world.stepSimulation(h, 0, h);
    }
    float DeckSag() const { return -(deckBody->getWorldTransform() * deckPivot).y(); }
    int Sleeping() const {
        int n = 0;
        for (auto& b : bodies)
            n += b->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
        return n;
    }

    Step step;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> hinges;
    btRigidBody* deckBody = nullptr;
    btVector3 deckPivot{0, 0, 0};
};

constexpr double SETTLE_SECONDS = 4;
const BulletTrusses::Step PLAIN{1, 10, "Bullet plain: 50 Hz, 10 iterations"};
const BulletTrusses::Step REFERENCE{50, 100, "reference: Bullet 2500 Hz, 100 iterations"};
const BulletTrusses::Step CANDIDATES[] = {{4, 40, "Bullet 200 Hz, 40 iterations"},
                                          {8, 40, "Bullet 400 Hz, 40 iterations"},
                                          {16, 40, "Bullet 800 Hz, 40 iterations"},
                                          {25, 60, "Bullet 1250 Hz, 60 iterations"}};

struct BeamMass {
    float kg = 0, width = 0;
};
BeamMass SuperBeamMass() {
    Structure s(1, HEAVY_KG);
    BridgeBeam* beam = s.beams.front();
    float kg = beam->GetBeam()->rbd->mass() + beam->PointStart()->rbd->mass() + beam->PointEnd()->rbd->mass();
    return {kg, beam->beamWidth};
}

float BulletSag(BulletTrusses::Step step, BeamMass beam) {
    BulletTrusses b(1, HEAVY_KG, step, beam.kg, beam.width);
    for (int i = 0; i < static_cast<int>(SETTLE_SECONDS / STEP); ++i)
        b.FixedStep();
    return b.DeckSag();
}

/// Reports the accuracy table and returns the cheapest Bullet setting at least as accurate
/// as the engine.
float EngineSag(bool direct) {
    Structure s(1, HEAVY_KG, false, direct);
    s.Go();
    s.engine->RunHeadless(SETTLE_SECONDS);
    return s.DeckSag();
}

BulletTrusses::Step ChooseEqualBullet(BeamMass beam) {
    float reference = BulletSag(REFERENCE, beam);
    float engineSag = EngineSag(false), directSag = EngineSag(true);
    float engineError = std::fabs(engineSag - reference);
    std::printf("\nDeck sag beside a %.0f kg crate on one 25-beam truss after %.0f s:\n", HEAVY_KG,
                SETTLE_SECONDS);
    std::printf("  %-44s %8.2f mm\n", REFERENCE.name, reference * 1000);
    std::printf("  %-44s %8.2f mm (error %.2f mm)\n", "engine", engineSag * 1000, engineError * 1000);
    std::printf("  %-44s %8.2f mm (error %.2f mm)\n", "engine, direct joint solve", directSag * 1000,
                std::fabs(directSag - reference) * 1000);
    float plain = BulletSag(PLAIN, beam);
    std::printf("  %-44s %8.2f mm (error %.2f mm)\n", PLAIN.name, plain * 1000,
                std::fabs(plain - reference) * 1000);
    BulletTrusses::Step chosen = CANDIDATES[std::size(CANDIDATES) - 1];
    bool found = false;
    for (const BulletTrusses::Step& c : CANDIDATES) {
        float sag = BulletSag(c, beam);
        float error = std::fabs(sag - reference);
        std::printf("  %-44s %8.2f mm (error %.2f mm)\n", c.name, sag * 1000, error * 1000);
        if (!found && error <= std::max(engineError, 0.0005f)) {
            chosen = c;
            found = true;
        }
    }
    std::printf("Bullet set-up as accurate as the engine: %s%s\n", chosen.name,
                found ? "" : " (none was; the most accurate tried)");
    return chosen;
}

BeamMass beamMass;
BulletTrusses::Step equalBullet = CANDIDATES[0];
int sleepingSeen = 0;

void EngineStep(benchmark::State& state, bool direct) {
    Structure s(static_cast<int>(state.range(0)) / BEAMS_PER_TRUSS, HEAVY_KG, false, direct);
    s.Go();
    s.engine->RunHeadless(SETTLE_SECONDS);
    PhysicsWorld& world = PhysicsWorld::Current();
    double velocityIterations = 0, positionIterations = 0;
    for (auto _ : state) {
        world.OnFixedStep(STEP);
        state.PauseTiming();
        velocityIterations += world.stats().velocityIterations;
        positionIterations += world.stats().positionIterations;
        state.ResumeTiming();
    }
    sleepingSeen += s.Sleeping();
    state.counters["vel_iters"] = velocityIterations / static_cast<double>(state.iterations());
    state.counters["pos_iters"] = positionIterations / static_cast<double>(state.iterations());
    state.counters["bodies"] = world.stats().simulatedBodies;
    state.counters["asleep"] = s.Sleeping();
}

void BulletStep(benchmark::State& state, bool plain) {
    BulletTrusses b(static_cast<int>(state.range(0)) / BEAMS_PER_TRUSS, HEAVY_KG, plain ? PLAIN : equalBullet,
                    beamMass.kg, beamMass.width);
    for (int i = 0; i < static_cast<int>(SETTLE_SECONDS / STEP); ++i)
        b.FixedStep();
    for (auto _ : state)
        b.FixedStep();
    sleepingSeen += b.Sleeping();
    state.counters["bodies"] = static_cast<double>(b.bodies.size());
    state.counters["asleep"] = b.Sleeping();
}

// Go: the press (beams to the physics, crates released) and the world's one rebuild, then
// separately the first fixed step; the steady step comes from EngineStep at the same size.
// Each figure is the median press: the machine is shared, and a few presses that another
// process pushed out of the caches would otherwise decide the growth.
struct GoTimes {
    double press = 0, firstStep = 0;
    int rebuilds = 0;
};
std::map<int, GoTimes> goTimes[2]; // by direct

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void Go(benchmark::State& state, bool direct) {
    int beams = static_cast<int>(state.range(0));
    Structure s(beams / BEAMS_PER_TRUSS, HEAVY_KG, false, direct);
    PhysicsWorld& world = PhysicsWorld::Current();
    std::vector<double> presses, firsts;
    int rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Reset();
        // A frame between Reset and Go, as in play: it frees the hinges that Reset let go of,
        // which would otherwise pile up on the beams' ends from one press to the next.
        s.engine->RunFrames(1);
        int before = world.stats().rebuilds;
        state.ResumeTiming();
        double t0 = CpuSeconds();
        s.Go();
        world.stats(); // the rebuild the next step would do
        double t1 = CpuSeconds();
        world.OnFixedStep(STEP);
        double t2 = CpuSeconds();
        state.PauseTiming();
        rebuilds = std::max(rebuilds, world.stats().rebuilds - before);
        presses.push_back(t1 - t0);
        firsts.push_back(t2 - t1);
        state.ResumeTiming();
    }
    goTimes[direct][beams] = {Median(presses), Median(firsts), rebuilds};
    state.counters["rebuilds"] = rebuilds;
}

double worstFrames[2] = {}, meanFrames[2] = {}; // by direct
int worstFrameIndices[2] = {};

void FramesGoToVerdict(benchmark::State& state, bool direct) {
    double& worstFrame = worstFrames[direct];
    double& meanFrame = meanFrames[direct];
    int& worstFrameIndex = worstFrameIndices[direct];
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Structure>(4, HEAVY_KG, true, direct);
        state.ResumeTiming();
        auto frame = [&](int index, auto&& work) {
            double t0 = CpuSeconds();
            work();
            double t = CpuSeconds() - t0;
            meanFrame += t;
            if (t > worstFrame) {
                worstFrame = t;
                worstFrameIndex = index;
            }
        };
        const int frames = 6 * 60;
        frame(0, [&] {
            s->Go();
            s->engine->RunFrames(1);
        });
        for (int i = 1; i < frames; ++i)
            frame(i, [&] { s->engine->RunFrames(1); });
        meanFrame /= frames;
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

void TouchMoveWhileDrawing(benchmark::State& state) {
    Structure s(1, HEAVY_KG);
    Vector3 a = s.camera->WorldToScreenPoint(NodePosition(0, 0));
    Input::InjectTouches({{0, TouchEvent::Type::Down, {a.x, a.y}}});
    s.engine->RunFrames(1);
    float offset = 0;
    for (auto _ : state) {
        offset = offset > 200 ? 0 : offset + 7;
        Input::InjectTouches({{0, TouchEvent::Type::Move, {a.x + 60 + offset, a.y + 90}}});
        s.engine->RunFrames(1);
    }
}

// CPU time per iteration in microseconds: the machine is shared, and CPU time is what a
// frame costs whatever else runs beside it.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> micros;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            micros[r.benchmark_name()] = r.cpu_accumulated_time / static_cast<double>(r.iterations) * 1e6;
        ConsoleReporter::ReportRuns(runs);
    }
};

double Exponent(double small, double large, double sizeRatio) {
    return small > 0 && large > 0 ? std::log(large / small) / std::log(sizeRatio) : 0;
}

} // namespace
} // namespace spanfall

int main(int argc, char** argv) {
    using namespace spanfall;
    Log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    beamMass = SuperBeamMass();
    equalBullet = ChooseEqualBullet(beamMass);
    std::printf("\n");

    const int sizes[] = {25, 100, 200, 400};
    // The same number of steps for every size and set-up.
    auto* engineStep = benchmark::RegisterBenchmark("step/engine", EngineStep, false)->Iterations(200);
    auto* directStep = benchmark::RegisterBenchmark("step/direct", EngineStep, true)->Iterations(200);
    auto* equalStep = benchmark::RegisterBenchmark("step/bullet_equal", BulletStep, false)->Iterations(200);
    benchmark::RegisterBenchmark("step/bullet_plain", BulletStep, true)->Arg(100)->Iterations(200);
    auto* go = benchmark::RegisterBenchmark("go", Go, false)->Iterations(41)->Unit(benchmark::kMicrosecond);
    auto* goDirect =
        benchmark::RegisterBenchmark("go_direct", Go, true)->Iterations(41)->Unit(benchmark::kMicrosecond);
    for (int n : sizes) {
        engineStep->Arg(n);
        directStep->Arg(n);
        goDirect->Arg(n);
        equalStep->Arg(n);
        go->Arg(n);
    }
    engineStep->Unit(benchmark::kMicrosecond);
    directStep->Unit(benchmark::kMicrosecond);
    equalStep->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frames_go_to_verdict/100", FramesGoToVerdict, false)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("frames_go_to_verdict_direct/100", FramesGoToVerdict, true)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("touch_move_while_drawing", TouchMoveWhileDrawing)
        ->Unit(benchmark::kMicrosecond);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto t = [&](const std::string& name) { return reporter.micros[name]; };
    std::printf("\nBodies asleep in the timed step runs (engine and Bullet, all sizes): %d\n", sleepingSeen);
    std::printf("Steady step with a %.0f kg crate per truss, every body awake:\n", HEAVY_KG);
    std::printf("  %5s %12s %14s %8s %10s %8s\n", "beams", "engine us", "equal Bullet", "ratio", "direct us",
                "ratio");
    for (int n : sizes) {
        std::string a = "/" + std::to_string(n) + "/iterations:200";
        double e = t("step/engine" + a), b = t("step/bullet_equal" + a), d = t("step/direct" + a);
        std::printf("  %5d %12.1f %14.1f %8.2f %10.1f %8.2f\n", n, e, b, b > 0 ? e / b : 0.0, d,
                    b > 0 ? d / b : 0.0);
    }
    double plain = t("step/bullet_plain/100/iterations:200"), engine100 = t("step/engine/100/iterations:200");
    double direct100 = t("step/direct/100/iterations:200");
    std::printf("  100 beams against Bullet's plain 10-iteration step of the same bodies (%.1f us): %.2f x, "
                "direct %.2f x (goal < 2.5)\n",
                plain, plain > 0 ? engine100 / plain : 0.0, plain > 0 ? direct100 / plain : 0.0);
    std::printf("  growth exponent of the step 25 -> 400 beams (linear = 1): engine %.2f, direct %.2f\n",
                Exponent(t("step/engine/25/iterations:200"), t("step/engine/400/iterations:200"), 16),
                Exponent(t("step/direct/25/iterations:200"), t("step/direct/400/iterations:200"), 16));

    for (bool direct : {false, true}) {
        const char* step = direct ? "step/direct/" : "step/engine/";
        std::map<int, GoTimes>& times = goTimes[direct];
        std::printf(
            "Go (the median press and its one rebuild), then the first step against a steady step%s:\n",
            direct ? ", direct joint solve" : "");
        std::printf("  %5s %10s %9s %14s %12s %8s\n", "beams", "Go us", "rebuilds", "first step us",
                    "steady us", "ratio");
        for (int n : sizes) {
            const GoTimes& g = times[n];
            double steady = t(step + std::to_string(n) + "/iterations:200");
            std::printf("  %5d %10.1f %9d %14.1f %12.1f %8.2f\n", n, g.press * 1e6, g.rebuilds,
                        g.firstStep * 1e6, steady, steady > 0 ? g.firstStep * 1e6 / steady : 0.0);
        }
        std::printf("  Go at 400 against 100 beams: %.2f x (goal < 4), growth exponent 25 -> 400: %.2f\n",
                    times[100].press > 0 ? times[400].press / times[100].press : 0.0,
                    Exponent(times[25].press, times[400].press, 16));
        std::printf("  first step after Go, growth exponent 25 -> 400: %.2f\n",
                    Exponent(times[25].firstStep, times[400].firstStep, 16));
    }
    for (bool direct : {false, true})
        std::printf(
            "Every frame from Go to the verdict, 100 beams%s: worst %.2f ms (frame %d), mean %.2f ms, "
            "goal < 5.6 ms\n",
            direct ? ", direct joint solve" : "", worstFrames[direct] * 1000, worstFrameIndices[direct],
            meanFrames[direct] * 1000);
    std::printf("Touch-move frame while drawing: %.1f us against a 16.7 ms frame\n",
                t("touch_move_while_drawing"));
    benchmark::Shutdown();
    return 0;
}
