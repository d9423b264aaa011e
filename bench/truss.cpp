// The standard truss bridge: a Pratt truss of 25 beams (six 2 m panels, 2 m high) on a
// pinned bearing at the left and a rocker link at the right, so that it is statically
// determinate; every beam is three bodies (two end points and the beam body) joined by two
// unbreakable fixed joints, beam ends at a node hang on that node's anchor end by hinges,
// and a 50 kg load hangs from the middle of the deck. Rows of 1, 4 and 16 such spans stand
// side by side. Reports in one run: sag at rest against a converged reference, hinge forces
// against the method of joints, the cost of a step against Bullet's plain step, its growth
// from 1 to 16 spans, the energy at rest, and what a five times heavier load does.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace spanfall {
namespace {

constexpr int PANELS = 6;
constexpr float PANEL = 2;
constexpr float HEIGHT = 2;
constexpr float BEAM_BODY_KG = 2;
constexpr float END_POINT_KG = 0.5f;
constexpr float BEAM_KG = BEAM_BODY_KG + 2 * END_POINT_KG;
constexpr float LOAD_KG = 50;
constexpr float G = 9.81f;
constexpr int BEAM_LAYER = 8;
constexpr float SPAN_SPACING = 4; // metres between spans along z
constexpr double STEP = 0.02;

// Nodes: bottom 0..6, top 7..13, the rocker's ground point 14. Node 0 and 14 are pinned.
constexpr int NODE_COUNT = 2 * (PANELS + 1) + 1;
constexpr int GROUND = NODE_COUNT - 1;
constexpr int MID = PANELS / 2;

Vector3 NodePosition(int node) {
    if (node == GROUND)
        return {PANELS * PANEL, -HEIGHT, 0};
    bool top = node > PANELS;
    int i = top ? node - PANELS - 1 : node;
    return {static_cast<float>(i) * PANEL, top ? HEIGHT : 0, 0};
}
bool IsSupport(int node) {
    return node == 0 || node == GROUND;
}

struct Member {
    int a, b;
};

std::vector<Member> Members() {
    std::vector<Member> m;
    auto top = [](int i) { return PANELS + 1 + i; };
    for (int i = 0; i < PANELS; ++i)
        m.push_back({i, i + 1});
    for (int i = 0; i < PANELS; ++i)
        m.push_back({top(i), top(i + 1)});
    for (int i = 0; i <= PANELS; ++i)
        m.push_back({i, top(i)});
    // Pratt diagonals fall towards the middle.
    for (int i = 0; i < PANELS; ++i)
        m.push_back(i < MID ? Member{top(i), i + 1} : Member{i, top(i + 1)});
    m.push_back({GROUND, PANELS}); // the rocker link
    return m;
}

struct Hinge {
    HingeJoint* joint;
    int member; ///< -1 for the load's hinge
    int node;
};

struct Span {
    std::vector<Hinge> hinges;
    RigidBody* midAnchor = nullptr;
    float midRestY = 0;
};

struct TrussScene {
    std::vector<Span> spans;
    std::vector<RigidBody*> bodies;
};

RigidBody* AddBody(SceneObject* o, float mass) {
    o->SetLayer(BEAM_LAYER);
    auto* body = o->AddComponent<RigidBody>();
    body->SetMass(mass);
    return body;
}

Span BuildSpan(TrussScene& scene, float z, float loadKg, float breakForce) {
    Span span;
    std::vector<RigidBody*> anchor(NODE_COUNT, nullptr);
    std::vector<Member> members = Members();
    for (size_t m = 0; m < members.size(); ++m) {
        Vector3 a = NodePosition(members[m].a) + Vector3{0, 0, z};
        Vector3 b = NodePosition(members[m].b) + Vector3{0, 0, z};
        Vector3 d = b - a;
        float length = d.Magnitude();
        Quaternion along = Quaternion::FromToRotation(Vector3::Right(), d);
        SceneObject* beam = SceneObject::Create("beam" + std::to_string(m));
        beam->transform().SetPositionAndRotation((a + b) * 0.5f, along);

        SceneObject* bodyObject = SceneObject::Create("body", &beam->transform());
        bodyObject->AddComponent<BoxCollider>()->SetSize({length, 0.2f, 0.2f});
        RigidBody* body = AddBody(bodyObject, BEAM_BODY_KG);
        scene.bodies.push_back(body);
        int ends[2] = {members[m].a, members[m].b};
        for (int e = 0; e < 2; ++e) {
            SceneObject* point = SceneObject::Create(e == 0 ? "start" : "end", &beam->transform());
            point->transform().SetLocalPosition({(e == 0 ? -0.5f : 0.5f) * length, 0, 0});
            point->AddComponent<SphereCollider>()->SetRadius(0.1f);
            RigidBody* pointBody = AddBody(point, END_POINT_KG);
            scene.bodies.push_back(pointBody);
            point->AddComponent<FixedJoint>()->SetConnectedBody(body);
            int node = ends[e];
            if (!IsSupport(node) && !anchor[static_cast<size_t>(node)]) {
                anchor[static_cast<size_t>(node)] = pointBody;
                continue;
            }
            auto* hinge = point->AddComponent<HingeJoint>();
            hinge->SetAxis({0, 0, 1});
            hinge->SetConnectedBody(anchor[static_cast<size_t>(node)]);
            hinge->SetBreakForce(breakForce);
            span.hinges.push_back({hinge, static_cast<int>(m), node});
        }
    }
    SceneObject* load = SceneObject::Create("load");
    load->transform().SetPosition(NodePosition(MID) + Vector3{0, -0.6f, z});
    load->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    RigidBody* loadBody = AddBody(load, loadKg);
    scene.bodies.push_back(loadBody);
    auto* loadHinge = load->AddComponent<HingeJoint>();
    loadHinge->SetAnchor({0, 0.6f, 0});
    loadHinge->SetAxis({0, 0, 1});
    loadHinge->SetConnectedBody(anchor[MID]);
    loadHinge->SetBreakForce(breakForce);
    span.hinges.push_back({loadHinge, -1, MID});
    span.midAnchor = anchor[MID];
    span.midRestY = anchor[MID]->transform().position().y;
    return span;
}

TrussScene BuildScene(int spans, const PhysicsSettings& settings, float loadKg,
                      float breakForce = Joint::INFINITE_FORCE) {
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Configure(settings);
    world.IgnoreLayerCollision(BEAM_LAYER, BEAM_LAYER, true);
    SceneObject* ground = SceneObject::Create("ground");
    ground->transform().SetPosition({0, -20.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    TrussScene scene;
    for (int s = 0; s < spans; ++s)
        scene.spans.push_back(BuildSpan(scene, static_cast<float>(s) * SPAN_SPACING, loadKg, breakForce));
    return scene;
}

void Simulate(double seconds) {
    int steps = static_cast<int>(std::lround(seconds / STEP));
    for (int i = 0; i < steps; ++i)
        PhysicsWorld::Current().OnFixedStep(STEP);
}

// Method of joints with each beam's weight split between its end nodes: member tensions
// (tension positive) and the reactions at the two pinned supports.
std::vector<float> Statics(float loadKg) {
    std::vector<Member> members = Members();
    const size_t r = members.size(), unknowns = r + 4, equations = 2 * static_cast<size_t>(NODE_COUNT);
    // Rows 2n and 2n + 1 are node n's horizontal and vertical balance.
    auto row = [](int node, size_t axis) { return 2 * static_cast<size_t>(node) + axis; };
    std::vector<std::vector<double>> a(equations, std::vector<double>(unknowns + 1, 0.0));
    for (size_t m = 0; m < r; ++m) {
        Vector3 pa = NodePosition(members[m].a), pb = NodePosition(members[m].b);
        Vector3 e = (pb - pa).Normalized();
        for (int side = 0; side < 2; ++side) {
            int node = side == 0 ? members[m].a : members[m].b;
            Vector3 towardOther = side == 0 ? e : -e;
            a[row(node, 0)][m] += towardOther.x;
            a[row(node, 1)][m] += towardOther.y;
            a[row(node, 1)][unknowns] += BEAM_KG * G / 2;
        }
    }
    a[row(MID, 1)][unknowns] += loadKg * G;
    a[row(0, 0)][r] = 1;
    a[row(0, 1)][r + 1] = 1;
    a[row(GROUND, 0)][r + 2] = 1;
    a[row(GROUND, 1)][r + 3] = 1;
    // Gaussian elimination with partial pivoting on the square system.
    for (size_t col = 0; col < unknowns; ++col) {
        size_t pivot = col;
        for (size_t i = col; i < equations; ++i)
            if (std::fabs(a[i][col]) > std::fabs(a[pivot][col]))
                pivot = i;
        std::swap(a[col], a[pivot]);
        for (size_t i = 0; i < equations; ++i) {
            if (i == col)
                continue;
            double f = a[i][col] / a[col][col];
            for (size_t k = col; k <= unknowns; ++k)
                a[i][k] -= f * a[col][k];
        }
    }
    std::vector<float> tension(r);
    for (size_t m = 0; m < r; ++m)
        tension[m] = static_cast<float>(a[m][unknowns] / a[m][m]);
    return tension;
}

// The force the node puts on a beam's end: the beam's pull outward plus half its weight.
Vector3 ExpectedHingeForce(const Hinge& h, const std::vector<float>& tension, float loadKg) {
    if (h.member < 0)
        return {0, loadKg * G, 0};
    Member m = Members()[static_cast<size_t>(h.member)];
    int other = m.a == h.node ? m.b : m.a;
    Vector3 e = (NodePosition(other) - NodePosition(h.node)).Normalized();
    return e * -tension[static_cast<size_t>(h.member)] + Vector3{0, BEAM_KG * G / 2, 0};
}

struct Accuracy {
    float sag = 0;
    float maxForceError = 0, meanForceError = 0;
    float kineticEnergy = 0, maxSpeed = 0;
    int broken = 0, hinges = 0;
    bool finite = true;
};

Accuracy Measure(const TrussScene& scene, float loadKg) {
    Accuracy acc;
    std::vector<float> tension = Statics(loadKg);
    const Span& span = scene.spans.front();
    acc.sag = span.midRestY - span.midAnchor->transform().position().y;
    float largest = 0;
    for (const Hinge& h : span.hinges)
        largest = std::max(largest, ExpectedHingeForce(h, tension, loadKg).Magnitude());
    float sum = 0;
    int counted = 0;
    for (const Hinge& h : span.hinges) {
        ++acc.hinges;
        if (!h.joint->IsAlive()) {
            ++acc.broken;
            continue;
        }
        Vector3 expected = ExpectedHingeForce(h, tension, loadKg);
        // Near-zero members are judged against a tenth of the largest force.
        float scale = std::max(expected.Magnitude(), 0.1f * largest);
        float error = (h.joint->currentForce() - expected).Magnitude() / scale;
        acc.maxForceError = std::max(acc.maxForceError, error);
        sum += error;
        ++counted;
    }
    acc.meanForceError = counted ? sum / static_cast<float>(counted) : 0;
    for (RigidBody* b : scene.bodies) {
        Vector3 v = b->velocity();
        acc.finite = acc.finite && v.IsFinite() && b->transform().position().IsFinite();
        acc.kineticEnergy += 0.5f * b->mass() * v.SqrMagnitude();
        acc.maxSpeed = std::max(acc.maxSpeed, v.Magnitude());
    }
    return acc;
}

struct Config {
    const char* name;
    PhysicsSettings settings;
};

PhysicsSettings Reference() {
    PhysicsSettings s = PhysicsSettings::Plain();
    s.substeps = 50;
    s.solverIterations = 100;
    return s;
}

PhysicsSettings NoSleep(PhysicsSettings s) {
    s.allowSleep = false;
    return s;
}

std::vector<Config> AccuracyConfigs() {
    PhysicsSettings welded = PhysicsSettings::Plain();
    welded.weldFixedJoints = true;
    PhysicsSettings weldedSubsteps = welded;
    weldedSubsteps.substeps = PhysicsSettings{}.substeps;
    PhysicsSettings oneSubstep = PhysicsSettings{};
    oneSubstep.substeps = 1;
    return {{"engine (default settings)", PhysicsSettings{}},
            {"reference: 2500 Hz, 100 iterations", Reference()},
            {"plain Bullet: 50 Hz, 10 iterations", PhysicsSettings::Plain()},
            {"welded only", welded},
            {"welded + substeps", weldedSubsteps},
            {"engine with 1 substep", oneSubstep},
            {"engine, direct joint solve", PhysicsSettings::Direct()}};
}

constexpr double SETTLE_SECONDS = 5;

void ReportAccuracy() {
    std::printf(
        "\nTruss bridge, one span of 25 beams + rocker link (%d bodies before welding), %.0f kg load,\n"
        "after %.0f s, sleeping off:\n",
        3 * 26 + 1, LOAD_KG, SETTLE_SECONDS);
    std::printf("%-36s %9s %9s %11s %11s %10s %10s %7s\n", "solver", "sag mm", "vs ref mm", "F err max%",
                "F err mean%", "KE J", "max m/s", "bodies");
    float referenceSag = 0;
    {
        Runtime runtime;
        TrussScene scene = BuildScene(1, NoSleep(Reference()), LOAD_KG);
        Simulate(SETTLE_SECONDS);
        referenceSag = Measure(scene, LOAD_KG).sag;
    }
    for (const Config& c : AccuracyConfigs()) {
        Runtime runtime;
        TrussScene scene = BuildScene(1, NoSleep(c.settings), LOAD_KG);
        Simulate(SETTLE_SECONDS);
        Accuracy acc = Measure(scene, LOAD_KG);
        std::printf("%-36s %9.2f %9.2f %11.1f %11.1f %10.2e %10.2e %7d\n", c.name, acc.sag * 1000,
                    (acc.sag - referenceSag) * 1000, acc.maxForceError * 100, acc.meanForceError * 100,
                    acc.kineticEnergy, acc.maxSpeed, PhysicsWorld::Current().stats().simulatedBodies);
    }
    // Recovery: a blow of 200 N s straight down on the settled load, then five seconds more.
    Runtime runtime;
    TrussScene scene = BuildScene(1, NoSleep(PhysicsSettings{}), LOAD_KG);
    Simulate(SETTLE_SECONDS);
    scene.bodies.back()->AddForce({0, -200, 0}, ForceMode::Impulse);
    Simulate(SETTLE_SECONDS);
    Accuracy acc = Measure(scene, LOAD_KG);
    std::printf("%-36s %9.2f %9.2f %11.1f %11.1f %10.2e %10.2e %7d\n", "engine, 5 s after a blow to the load",
                acc.sag * 1000, (acc.sag - referenceSag) * 1000, acc.maxForceError * 100,
                acc.meanForceError * 100, acc.kineticEnergy, acc.maxSpeed,
                PhysicsWorld::Current().stats().simulatedBodies);
}

void ReportOverload() {
    // Break force: one and a half times the largest statics hinge force under the normal load.
    std::vector<float> tension = Statics(LOAD_KG);
    float largest = 0;
    {
        Runtime runtime;
        TrussScene probe = BuildScene(1, PhysicsSettings{}, LOAD_KG);
        for (const Hinge& h : probe.spans.front().hinges)
            largest = std::max(largest, ExpectedHingeForce(h, tension, LOAD_KG).Magnitude());
    }
    float breakForce = 1.5f * largest;
    std::printf(
        "\nBreaking, hinge break force %.0f N (1.5 x the largest statics hinge force), engine settings:\n",
        breakForce);
    std::printf("%-22s %8s %8s %12s %10s %8s\n", "load", "broken", "hinges", "max speed", "KE J", "finite");
    for (float factor : {1.0f, 5.0f}) {
        Runtime runtime;
        TrussScene scene = BuildScene(1, PhysicsSettings{}, LOAD_KG * factor, breakForce);
        Simulate(3);
        Accuracy acc = Measure(scene, LOAD_KG * factor);
        std::printf("%-22s %8d %8d %10.2f m/s %10.1f %8s\n", factor == 1 ? "50 kg (normal)" : "250 kg (5x)",
                    acc.broken, acc.hinges, acc.maxSpeed, acc.kineticEnergy, acc.finite ? "yes" : "NO");
    }
}

// Step cost at rest: the world settles for five seconds (well past the easing-in of new
// joints), then each iteration is one fixed step.
void StepCost(benchmark::State& state, PhysicsSettings settings) {
    Runtime runtime;
    TrussScene scene = BuildScene(static_cast<int>(state.range(0)), NoSleep(settings), LOAD_KG);
    Simulate(5);
    for (auto _ : state)
        PhysicsWorld::Current().OnFixedStep(STEP);
    state.counters["bodies"] = static_cast<double>(PhysicsWorld::Current().stats().simulatedBodies);
    state.counters["asleep"] = static_cast<double>(std::count_if(
        scene.bodies.begin(), scene.bodies.end(), [](RigidBody* b) { return b->IsSleeping(); }));
}

// The first second after release, when new joints are eased in: 50 fixed steps.
void ReleaseCost(benchmark::State& state, PhysicsSettings settings) {
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<Runtime>();
        TrussScene scene = BuildScene(static_cast<int>(state.range(0)), NoSleep(settings), LOAD_KG);
        PhysicsWorld::Current().stats(); // builds the world outside the timing
        state.ResumeTiming();
        Simulate(1);
        state.PauseTiming();
        scene = {};
        runtime.reset();
        state.ResumeTiming();
    }
}

// CPU time, in each run's unit: the machine is shared, and wall time would count the others.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            nanoseconds[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace
} // namespace spanfall

int main(int argc, char** argv) {
    using namespace spanfall;
    Log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    ReportAccuracy();
    ReportOverload();
    std::printf("\n");

    // The same number of steps for every size: a fixed count, not a time budget that gives
    // the small world thousands of steps and the big one a hundred.
    constexpr int STEPS = 300;
    benchmark::RegisterBenchmark("step/engine", StepCost, PhysicsSettings{})
        ->Arg(1)
        ->Arg(4)
        ->Arg(16)
        ->Iterations(STEPS);
    benchmark::RegisterBenchmark("step/direct", StepCost, PhysicsSettings::Direct())
        ->Arg(1)
        ->Arg(4)
        ->Arg(16)
        ->Iterations(STEPS);
    benchmark::RegisterBenchmark("step/plain", StepCost, PhysicsSettings::Plain())
        ->Arg(1)
        ->Arg(4)
        ->Arg(16)
        ->Iterations(STEPS);
    benchmark::RegisterBenchmark("release/engine", ReleaseCost, PhysicsSettings{})
        ->Arg(4)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("release/plain", ReleaseCost, PhysicsSettings::Plain())
        ->Arg(4)
        ->Unit(benchmark::kMillisecond);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto t = [&](std::string name) {
        if (name.rfind("step/", 0) == 0)
            name += "/iterations:" + std::to_string(STEPS);
        return reporter.nanoseconds[name];
    };
    std::printf("\nStep cost, engine vs plain 10-iteration Bullet step of the same bodies (target <= 3x):\n");
    for (int spans : {1, 4, 16}) {
        std::string count = std::to_string(spans);
        double engine = t("step/engine/" + count), plain = t("step/plain/" + count);
        double direct = t("step/direct/" + count);
        std::printf(
            "  %2d span(s): engine %9.1f us, plain %9.1f us, ratio %.2f; direct %9.1f us, ratio %.2f\n",
            spans, engine / 1000, plain / 1000, plain > 0 ? engine / plain : 0.0, direct / 1000,
            plain > 0 ? direct / plain : 0.0);
    }
    double e1 = t("step/engine/1"), e16 = t("step/engine/16");
    std::printf("Growth 1 -> 16 spans (linear = 16): engine %.1f, direct %.1f, plain %.1f\n",
                e1 > 0 ? e16 / e1 : 0.0,
                t("step/direct/1") > 0 ? t("step/direct/16") / t("step/direct/1") : 0.0,
                t("step/plain/1") > 0 ? t("step/plain/16") / t("step/plain/1") : 0.0);
    double releaseEngine = t("release/engine/4"), releasePlain = t("release/plain/4");
    std::printf("First second after release, 4 spans (new joints eased in): engine %.1f ms, plain %.1f ms, "
                "ratio %.2f\n",
                releaseEngine, releasePlain, releasePlain > 0 ? releaseEngine / releasePlain : 0.0);
    benchmark::Shutdown();
    return 0;
}
