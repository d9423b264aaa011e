/*
 * Sets up and tears down a headless game for tests, and drives it as a player would by injecting
 * touches and keys and running frames. The store and the engine depend on a fixed order: the data
 * folder is set first, then the store is opened before the engine is built and closed after it is
 * gone. Injected input is followed by RunFrames, which gives the game a frame to act on it.
 */
#include "support/game/GameFixture.h"

#include "engine/app/HeadlessLoop.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/core/A.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/levels/LevelControl.h"
#include "game/scene/GameScenes.h"
#include "game/services/PublisherServices.h"

#include <cstdlib>

namespace spanfall {

namespace {
void ResetGameState() {
    GameStatus::status = Status::NONE;
    GameStatus::gameMode = GameMode::NORMAL;
    GameStatus::controlStatus = ControlStatus::BUILDING;
    A::lastVibrateTime = 0;
    Haptics::ClearPlayed();
    LevelControl::level = 0;
}
} // namespace

GameFixture::GameFixture() {
    DataFolder::Set(dataDir.path);
    PrefsStore::Open(dataDir.path);
    engine = std::make_unique<Engine>();
}

GameFixture::~GameFixture() {
    // The installed kit is a component in the engine's scene, so it is uninstalled before the
    // engine is destroyed.
    PublisherServices::Install(nullptr);
    engine.reset();
    PrefsStore::Close();
    ResetGameState();
}

LocalPublisherKit& GameFixture::StartKit(const std::string& cohort, bool ready, AdsOutcome ads) {
    LocalKitSettings s;
    s.cohort = cohort;
    s.ads = ads;
    s.dataFolder = dataDir.path;
    s.readySeconds = ready ? 0.0f : 0.5f;
    s.adOverlay = adOverlay;
    SceneObject* o = SceneObject::Create("LocalPublisherKit");
    kit = o->AddComponent<LocalPublisherKit>(s);
    // Keeps the kit alive when LoadSceneNow replaces the scene.
    DontDestroyOnLoad(*o);
    PublisherServices::Install(kit);
    if (ready)
        engine->RunFrames(1);
    return *kit;
}

void GameFixture::Relaunch() {
    PublisherServices::Install(nullptr);
    kit = nullptr;
    engine.reset();
    PrefsStore::Close();
    PrefsStore::Open(dataDir.path);
    engine = std::make_unique<Engine>();
}

void GameFixture::LaunchMainScene(const std::string& cohort, AdsOutcome ads) {
    HeadlessLoop::Install(*engine);
    UISystem::Current();
    StartKit(cohort, true, ads);
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    SceneManager& scenes = engine->runtime().scenes;
    // On failure ASSERT_TRUE leaves just this method, so a test goes on unless it checks
    // HasFatalFailure itself.
    ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
    scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
    engine->RunFrames(2);
}

::testing::AssertionResult GameFixture::TapWidget(const std::string& name) {
    SceneObject* widget = UI::FindWidget(name);
    if (!widget || !widget->activeInHierarchy())
        return ::testing::AssertionFailure() << name << " is not shown";
    if (UISystem* ui = UISystem::Find())
        ui->Layout(); // a screen shown this frame has no place on the screen yet
    Vector2 middle = RectTransform::Of(*widget).screenRect().center();
    SceneObject* hit = UI::WidgetAt(middle);
    bool onTop = false;
    // Climbs from the object hit through its ancestors, so a touch caught by a child of the
    // widget, such as a label, still counts.
    for (Transform* t = hit ? &hit->transform() : nullptr; t && !onTop; t = t->parent())
        onTop = &t->gameObject() == widget;
    if (!onTop)
        return ::testing::AssertionFailure()
               << (hit ? hit->name : std::string("nothing")) << " lies over " << name;
    // Press and release go into separate frames, so the UI sees the finger down before it lifts.
    Input::InjectTouches({{0, TouchEvent::Type::Down, middle}});
    engine->RunFrames(1);
    Input::InjectTouches({{0, TouchEvent::Type::Up, middle}});
    engine->RunFrames(1);
    return ::testing::AssertionSuccess();
}

void GameFixture::PressKey(Key key) {
    Input::InjectKey(key, true);
    engine->RunFrames(1);
    Input::InjectKey(key, false);
    engine->RunFrames(1);
}

void GameFixture::RunUntilStatus(Status wanted, double seconds) {
    // At 60 frames a second, 2 seconds allow up to 120 frames; a status already reached runs none.
    for (int frame = 0; frame < seconds * 60 && GameStatus::status != wanted; ++frame)
        engine->RunFrames(1);
}

} // namespace spanfall
