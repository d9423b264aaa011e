/*
 * Assembles the scene that the flow tests run in: a camera rig, the level control filled with
 * levels made in code, the end timer and the game controller. The static makers return plain level
 * data, and Build turns each into a Level object before the first frame starts the game. Tests
 * then move time on through RunUntil and read the level in play through Current, which needs the
 * level control that Build creates.
 */
#include "game/levels/FlowFixture.h"

#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "game/core/Constants.h"
#include "game/flow/GameController.h"
#include "game/levels/EndTimer.h"
#include "game/levels/EnvironmentControl.h"
#include "game/levels/Level.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/CameraControl.h"

#include <memory>

namespace spanfall {

namespace {
LevelFile Base(const std::string& title) {
    LevelFile f;
    f.path = title + ".json";
    f.title = title;
    f.totalCost = 100;
    f.star_1_cost = 80;
    f.star_2_cost = 60;
    f.totalMass = 40;
    f.camera = CameraDef{{0, 2, 15}, 8, -2, std::nullopt, std::nullopt};
    f.drawingSurface = {{0, 0, 0}, {30, 20, 0.1f}};
    f.points = {PointDef{{-4, 0, 0}, true, false, true, "", {}, {{1, BeamType::WOOD}}},
                PointDef{{4, 0, 0}, true, false, true, "", {}, {}}};
    BodyDef load;
    load.name = "crate";
    load.size = {1, 1, 1};
    // Positions are centres and sizes full extents: a crate 1 high at y 0.5 has its underside at y
    // 0.
    load.position = {0, 0.5f, 0};
    f.loads = {load};
    f.loseVolumes = {{{0, -20, 0}, {400, 10, 400}}};
    return f;
}
} // namespace

LevelFile FlowFixture::GroundLevel(const std::string& title) {
    LevelFile f = Base(title);
    BodyDef ground;
    ground.size = {400, 2, 400};
    // Two high and centred at -1, so its top is at y 0, just under the crate, which starts at
    // rest.
    ground.position = {0, -1, 0};
    f.scenery = {SceneryDef{ground, true}};
    return f;
}

LevelFile FlowFixture::GapLevel(const std::string& title) {
    LevelFile f = Base(title);
    f.loads[0].position = {0, 0.6f, 0};
    return f;
}

std::vector<LevelFile> FlowFixture::Numbered(int count) {
    std::vector<LevelFile> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(GroundLevel("L" + std::to_string(i)));
    return out;
}

void FlowFixture::Build(const std::string& cohort, const std::vector<LevelFile>& mains,
                        const std::vector<LevelFile>& famous) {
    // Past the first tutorial, whose pages would hold level 1 at TUTORIAL.
    PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
    StartKit(cohort);
    SceneObject* pivot = SceneObject::Create("CameraRig");
    SceneObject* camera = SceneObject::Create("Main Camera", &pivot->transform());
    camera->transform().SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    pivot->AddComponent<CameraControl>()->cameraTransform = camera;
    SceneObject::Create("Environments")->AddComponent<EnvironmentControl>();
    levels = SceneObject::Create("LevelControl")->AddComponent<LevelControl>();
    // The order of the list is the order of play: mains[0] is level number 1.
    for (const LevelFile& f : mains)
        levels->_levels.push_back(LevelBuilder::BuildLevel(std::make_shared<LevelFile>(f), nullptr));
    for (const LevelFile& f : famous)
        levels->_famousLevels.push_back(LevelBuilder::BuildLevel(std::make_shared<LevelFile>(f), nullptr));
    endTimer = SceneObject::Create("EndTimer")->AddComponent<EndTimer>();
    game = SceneObject::Create("GameController")->AddComponent<GameController>();
    game->endTimer = endTimer;
    // The game controller's Start runs in this frame and picks the level, so the levels and the
    // end timer must be in place by now.
    engine->RunFrames(1);
}

double FlowFixture::RunUntil(const std::function<bool()>& done, double seconds) {
    double start = Time::time();
    // The condition is tested before a frame is run, so one that holds already costs no time. A
    // timeout returns as well, so the caller checks the condition itself.
    while (!done() && Time::time() - start < seconds)
        engine->RunFrames(1);
    return Time::time() - start;
}

Level* FlowFixture::Current() const {
    return levels->currentLevel.Get();
}

std::string FlowFixture::CurrentTitle() const {
    Level* l = Current();
    return l && l->definition ? l->definition->title : "";
}

} // namespace spanfall
