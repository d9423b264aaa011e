/*
 * Supplies two small fall stages and drives them in the running game. The stage builders fill a
 * LevelFile from a shared base; StartStage loads the main scene, installs that file, enters fall
 * mode and waits until the stage runs. The remaining helpers find beams, tap them on the screen
 * and step frames. Saved progress is written before the kit starts, and the stage is installed
 * before fall mode is entered.
 */
#include "game/modes/FallStageFixture.h"

#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/scenario/LevelFileSession.h"
#include "game/scenario/TapGesture.h"
#include "game/scene/GameScenes.h"
#include "game/validation/DesignRunner.h"

#include <cstdlib>

namespace spanfall {

namespace {
// Leaves the load's position, the build points and the lose volumes empty, so each stage has to
// fill them in.
LevelFile Base(const std::string& title) {
    LevelFile f;
    f.path = title + ".json";
    f.title = title;
    f.totalMass = 4;
    f.deleteCount = 2;
    f.camera = CameraDef{{0, 1, 15}, 8, -2, std::nullopt, std::nullopt};
    f.drawingSurface = {{0, 0, 0}, {30, 20, 0.1f}};
    BodyDef load;
    load.name = "crate";
    load.size = {1, 1, 1};
    f.loads = {load};
    return f;
}

// A beam is listed at one of its ends only and names the other by its index in the level's points,
// so the order of the points matters.
PointDef Anchor(Vector3 at, std::vector<BeamLinkDef> beams = {}) {
    return PointDef{at, true, false, true, "", std::move(beams), {}};
}
} // namespace

LevelFile FallStageFixture::GroundStage() {
    LevelFile f = Base("ground stage");
    // The ground's top is at -1 + 2 / 2 = 0, so a crate of height 1 centred at 0.5 rests exactly
    // on it.
    f.loads[0].position = {-2.5f, 0.5f, 0};
    BodyDef ground;
    ground.size = {60, 2, 60};
    ground.position = {0, -1, 0};
    f.scenery = {SceneryDef{ground, true}};
    for (float y : {1.2f, 2.4f, 3.6f}) {
        // Read before the first push, this is the index the second anchor will get: 1, 3 and 5.
        // The beams therefore join 0-1, 2-3 and 4-5.
        int next = static_cast<int>(f.points.size()) + 1;
        f.points.push_back(Anchor({0.5f, y, 0}, {{next, BeamType::WOOD}}));
        f.points.push_back(Anchor({3.5f, y, 0}));
    }
    f.loseVolumes = {{{0, -40, 0}, {400, 10, 400}}};
    return f;
}

LevelFile FallStageFixture::DropStage() {
    LevelFile f = Base("drop stage");
    f.totalMass = 2;
    f.loads[0].position = {0, 0.8f, 0};
    f.points = {Anchor({-2.5f, 0, 0}, {{1, BeamType::WOOD}}), Anchor({2.5f, 0, 0}),
                Anchor({3, 1.5f, 0}, {{3, BeamType::WOOD}}), Anchor({4.5f, 1.5f, 0})};
    // The volume's top is at -45 + 18 / 2 = -36, which sets the length of the fall.
    f.loseVolumes = {{{0, -45, 0}, {400, 18, 400}}};
    return f;
}

void FallStageFixture::OpenMainScene(const std::string& cohort, int counter, AdsOutcome ads) {
    // A fixed seed makes random draws repeat from run to run; it is set before the scene loads.
    Random::InitState(7);
    PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
    PrefsStore::SetInt(Constants::GameData::LEVEL_COUNTER_KEY, counter);
    StartKit(cohort, true, ads);
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    SceneManager& scenes = engine->runtime().scenes;
    ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
    scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
}

void FallStageFixture::StartStage(const LevelFile& stage, int stageNumber, const std::string& cohort) {
    OpenMainScene(cohort, 1);
    ASSERT_TRUE(LevelFileSession::Install(stage).empty());
    engine->RunHeadless(1);
    GameController::Instance()->FallMode(stageNumber);
    RunSeconds(0.5);
    ASSERT_EQ(GameStatus::status, Status::RUNNING);
    ASSERT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
}

BridgeBeam* FallStageFixture::Beam(int from, int to) const {
    return DesignRunner::StageBeam(from, to);
}

void FallStageFixture::DoubleTap(BridgeBeam& beam) {
    // Uses the present positions of the ends, so a beam that has moved is tapped where it is now.
    Vector3 middle =
        (beam.PointStart()->transform().position() + beam.PointEnd()->transform().position()) * 0.5f;
    Vector3 s = Camera::main()->WorldToScreenPoint(middle);
    TapGesture::DoubleTap(0, {s.x, s.y}, [this](int count) { engine->RunFrames(count); });
}

void FallStageFixture::RunSeconds(double seconds) {
    engine->RunHeadless(seconds);
}

double FallStageFixture::RunUntil(const std::function<bool()>& done, double seconds) {
    double start = Time::time();
    // The condition is tested before any frame, so one that already holds returns 0. Running out
    // of time returns normally too, so callers must check the outcome themselves.
    while (!done() && Time::time() - start < seconds)
        engine->RunFrames(1);
    return Time::time() - start;
}

} // namespace spanfall
