/*
 * Loads the level library once and registers two scene builders with the scene manager: a small
 * preload scene and the main scene that holds the whole game. When the main scene is loaded, its
 * builder creates the controllers, levels and screens in code and wires them together by filling
 * public fields. Later builders reach earlier results through return values or through Instance()
 * calls, so the order of the calls is part of the design. The library is shared with the
 * registered builder, which reads it without changing it.
 */
#include "game/scene/GameScenes.h"

#include "engine/platform/AssetFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionScene.h"
#include "game/construction/DrawControl.h"
#include "game/core/FirstLoadEvent.h"
#include "game/core/Preload.h"
#include "game/economy/BoosterScene.h"
#include "game/economy/CoinCreator.h"
#include "game/economy/EconomyScene.h"
#include "game/economy/RewardsScene.h"
#include "game/economy/ShopScene.h"
#include "game/flow/GameController.h"
#include "game/levels/EndTimer.h"
#include "game/levels/EnvironmentControl.h"
#include "game/levels/Level.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LevelLibrary.h"
#include "game/meta/LeagueScene.h"
#include "game/meta/ProfileScene.h"
#include "game/meta/RankScene.h"
#include "game/modes/BattleScene.h"
#include "game/modes/FallModeUnlockPanel.h"
#include "game/modes/FamousScene.h"
#include "game/modes/ModesScene.h"
#include "game/presentation/CameraControl.h"
#include "game/presentation/LevelCompletePanel.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"
#include "game/presentation/screens/ViewScene.h"

#include <map>
#include <memory>

namespace spanfall {

namespace {
constexpr float DIFFICULTY_BANNER_SECONDS = 1.2f;

void BuildPreloadScene(Scene&) {
    SceneObject::Create("Preload")->AddComponent<Preload>();
}

/// The camera rig: the pivot carries CameraControl, the camera sits behind it on its local
/// z axis, tilted a little down towards the structure.
void BuildCameraRig() {
    SceneObject* pivot = SceneObject::Create("CameraRig");
    SceneObject* camera = SceneObject::Create("Main Camera", &pivot->transform());
    camera->tag = "MainCamera";
    // The offset is local to the pivot, so turning the pivot swings the camera around it at a
    // distance of 14 and keeps the 8 degree tilt relative to the rig.
    camera->transform().SetLocalPosition({0, 0, -14});
    camera->transform().SetLocalEulerAngles({8, 0, 0});
    camera->AddComponent<Camera>();
    pivot->AddComponent<CameraControl>()->cameraTransform = camera;

    SceneObject* sun = SceneObject::Create("Sun");
    // From above and behind the camera, so the faces the player looks at are lit.
    sun->transform().SetEulerAngles({50, 200, 0});
    sun->AddComponent<Light>();
}

// Makes a child of `parent`, places it and returns the new component, so that a caller can store
// it in a controller's field or adjust it further in the same step.
template <class T>
T* Widget(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    RectTransform::Of(*o).Place(anchor, position, size);
    return o->AddComponent<T>();
}

// A Widget with its font size and text filled in; texts that a controller writes later leave
// `text` at its empty default.
Text* Label(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
            float fontSize, const std::string& text = "") {
    Text* t = Widget<Text>(name, parent, anchor, position, size);
    t->fontSize = fontSize;
    t->SetText(text);
    return t;
}

/// The level title, the difficulty banner and label, and the five-slot level indicator.
void BuildLevelWidgets(LevelControl& levels) {
    SceneObject* hud = SceneObject::Create("LevelHud");
    hud->AddComponent<Canvas>();
    const Vector2 top{0.5f, 1};
    // Right of the home and retry buttons of the play screens.
    const Vector2 topLeft{0, 1};
    levels.levelTxt = Label("levelTxt", *hud, topLeft, {370, -65}, {320, 80}, 56);
    // Shares its rectangle with levelTxt, so it starts hidden; with both active the two titles
    // would be drawn over each other.
    levels.fallLevelTxt = Label("fallLevelTxt", *hud, topLeft, {370, -65}, {320, 80}, 56);
    levels.fallLevelTxt->gameObject().SetActive(false);

    SceneObject* banner = SceneObject::Create("difficultTxtParent", &hud->transform());
    RectTransform::Of(*banner).Place({0.5f, 0.5f}, {0, 300}, {900, 140});
    levels.difficultTxt_2 = Label("difficultTxt_2", *banner, {0.5f, 0.5f}, {}, {900, 140}, 72);
    // The banner greets the level, then leaves the field to the building.
    levels.diffAnimator = ScreenWidgets::Popup(*banner, DIFFICULTY_BANNER_SECONDS);
    levels.difficultTxtParent = banner;

    SceneObject* indicator = SceneObject::Create("lvlIndicator", &hud->transform());
    RectTransform::Of(*indicator).Place(top, {0, -230}, {620, 110});
    levels.lvlIndicator = indicator;
    levels.indicatorStrokeBg = Widget<Image>("indicatorStrokeBg", *indicator, {0.5f, 0.5f}, {}, {620, 110});
    levels.indicatorStrokeBg->cornerRadius = 24;
    // Slot centres run -240, -120, 0, 120, 240. At 96 wide they leave gaps of 24, and the outer
    // edges at -288 and 288 stay inside the 620 wide background. Another slot count needs a new
    // start offset and a wider background.
    for (int i = 0; i < 5; ++i) {
        Image* slot = Widget<Image>("lvlIndicatorImg" + std::to_string(i), *indicator, {0.5f, 0.5f},
                                    {-240.0f + 120.0f * i, 0}, {96, 80});
        slot->cornerRadius = 16;
        // Image and text are appended in the same pass, so index i names the same slot in both
        // lists.
        levels.lvlIndicatorImgs.push_back(slot);
        levels.lvlIndicatorTxts.push_back(
            Label("lvlIndicatorTxt" + std::to_string(i), slot->gameObject(), {0.5f, 0.5f}, {}, {96, 80}, 44));
    }
    SceneObject* difficultyLabel = SceneObject::Create("difficultTxtParent_Ind", &indicator->transform());
    // Hung below the slots, in the row the bonus title takes on a bonus level.
    RectTransform::Of(*difficultyLabel).Place({0.5f, 0}, {0, -4}, {400, 50});
    // With the pivot on its top edge the label grows downwards from its anchor at the bottom of
    // the indicator: it spans from 4 to 54 units below that edge.
    RectTransform::Of(*difficultyLabel).pivot = {0.5f, 1};
    levels.difficultTxtParent_Ind = difficultyLabel;
    levels.difficultTxt_Ind = Label("difficultTxt_Ind", *difficultyLabel, {0.5f, 0.5f}, {}, {400, 50}, 40);
    // The field keeps the label's object, not its Text, because the wording is fixed here and what
    // changes is whether it shows. It starts hidden, as does bonusTxtGa.
    levels.bonusTxtOnIndicator =
        &Label("bonusTxtOnIndicator", *indicator, {1, 0.5f}, {70, 0}, {140, 60}, 36, "BONUS")->gameObject();
    levels.bonusTxtOnIndicator->SetActive(false);
    levels.bonusTxtGa = &Label("bonusTxtGa", *hud, top, {0, -344}, {700, 50}, 44, "奖励关卡")->gameObject();
    levels.bonusTxtGa->SetActive(false);
    levels.difficultTxtColors = {{0.3f, 0.85f, 0.4f, 1}, {1, 0.75f, 0.15f, 1}, {0.95f, 0.3f, 0.25f, 1}};
}

// Environments are built before the levels because a level is handed the finished environment
// object it names. Several levels may name the same environment and then share one object.
void BuildLevels(const LevelLibrary& library, LevelControl& levels) {
    SceneObject* envRoot = SceneObject::Create("Environments");
    auto* environments = envRoot->AddComponent<EnvironmentControl>();
    std::map<std::string, SceneObject*> byName;
    for (const EnvironmentFile& env : library.environments) {
        SceneObject* built = LevelBuilder::BuildEnvironment(env, &envRoot->transform());
        environments->envs.push_back(built);
        // If two environments carry the same name, both are built and listed in envs, but levels
        // get the later one, since the assignment replaces the earlier entry.
        byName[env.name] = built;
    }
    auto build = [&](const std::vector<LevelFile>& files, SceneObject& parent,
                     std::vector<Handle<Level>>& out) {
        for (const LevelFile& file : files) {
            auto it = byName.find(file.environment);
            // A name that matches no environment is passed on as null, and the level is still
            // built, so the output list keeps one entry per file in library order.
            SceneObject* env = it == byName.end() ? nullptr : it->second;
            // The level gets its own copy of the file data, so it does not depend on the library's
            // vectors, and the library stays as loaded for the next time the scene is built.
            out.push_back(
                LevelBuilder::BuildLevel(std::make_shared<LevelFile>(file), env, &parent.transform()));
        }
    };
    build(library.mainLevels, *SceneObject::Create("Levels"), levels._levels);
    build(library.famousLevels, *SceneObject::Create("FamousLevels"), levels._famousLevels);
}

/// The screens over the construction room: the budget bar belongs to the build-mode play screen.
void BuildScreens() {
    // Objects handed to ViewScene along with the camera. The cost text's parent is taken, so that
    // the whole bar goes with the screen and not just the number; without a cost text or a parent
    // the list stays empty. DrawControl must exist before this runs.
    std::vector<SceneObject*> playFollowers;
    if (Text* cost = DrawControl::Instance()->costTxt.Get())
        if (Transform* hud = cost->transform().parent())
            playFollowers.push_back(&hud->gameObject());
    Camera* camera = Camera::main();
    ViewScene::Build(camera ? &camera->gameObject() : nullptr, playFollowers);
}

// Builds the main scene from the bottom up: camera and levels, then construction and economy, then
// the screens and the panels that hang on them. Moving a call means checking which Instance() or
// pointer it reads.
void BuildMainScene(const LevelLibrary& library) {
    // First, so that the first-launch flag is decided before anyone asks for it.
    SceneObject::Create("FirstLoadEvent")->AddComponent<FirstLoadEvent>();
    BuildCameraRig();
    auto* levels = SceneObject::Create("LevelControl")->AddComponent<LevelControl>();
    BuildLevelWidgets(*levels);
    BuildLevels(library, *levels);
    auto* endTimer = SceneObject::Create("EndTimer")->AddComponent<EndTimer>();
    ConstructionScene::Build();
    EconomyScene::Build();
    // The builders below dereference ViewControl's instance, so the screens have to be in place
    // before them.
    BuildScreens();
    BoosterScene::Build(*ViewControl::Instance());
    ShopScene::Build(*ViewControl::Instance());
    FallModeUnlockPanel* fallOffer = ModesScene::Build(*ViewControl::Instance());
    BattleScene::Build(*ViewControl::Instance());
    LeagueScene::Build();
    ProfileScene::Build(*ViewControl::Instance());
    RewardsScene::Build(*ViewControl::Instance());
    // Stays null when there is no complete view. That null is then passed to the famous and rank
    // scenes and to the game controller.
    LevelCompletePanel* completePanel = nullptr;
    if (SceneObject* completeView = ViewControl::Instance()->completeView.Get())
        completePanel = EconomyScene::BuildCompletePanel(*completeView,
                                                         CoinCreator::Instance()->coinRootImageTrans.Get());
    FamousScene::Build(*ViewControl::Instance(), completePanel);
    RankScene::Build(*ViewControl::Instance(), completePanel);
    // Last: its Start prepares the first level, with everything above in place.
    auto* game = SceneObject::Create("GameController")->AddComponent<GameController>();
    game->endTimer = endTimer;
    game->levelCompletePanel = completePanel;
    game->fallModeUnlockPanel = fallOffer;
}
} // namespace

// Returns false when the library reported at least one problem, after logging them all. Both
// scenes are registered even then, so it is up to the caller to stop: RunEngine logs an error and
// returns 1 without loading a scene. An empty `levelsFolder` means the levels shipped with the
// game.
bool RegisterGameScenes(SceneManager& scenes, const std::string& levelsFolder) {
    std::string folder = levelsFolder.empty() ? AssetFolder::Path("levels") : levelsFolder;
    auto library = std::make_shared<LevelLibrary>(LevelLibrary::Load(folder));
    for (const std::string& problem : library->problems)
        Log::Error(problem);
    scenes.RegisterScene(Preload::c_PreloadSceneBuildIndex, "Preload", BuildPreloadScene);
    // The lambda holds a shared pointer, so the library outlives this call and is there whenever
    // the main scene is loaded, without reading the level files again.
    scenes.RegisterScene(Preload::c_MainSceneBuildIndex, "Main",
                         [library](Scene&) { BuildMainScene(*library); });
    return library->problems.empty();
}

} // namespace spanfall
