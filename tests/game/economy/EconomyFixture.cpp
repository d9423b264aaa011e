/*
 * Sets up, in code, the scene the economy tests run in, and gives them a coin level, a quick win
 * and a count of active objects. BuildEconomy has to come before the other steps of a test,
 * because it creates the objects that the fixture's pointers refer to. Inside it the pools and
 * economy objects come first, then the counter and the complete screen that are wired to them,
 * then the levels.
 */
#include "game/economy/EconomyFixture.h"

#include "engine/app/HeadlessLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/construction/ConstructionScene.h"
#include "game/core/GameStatus.h"
#include "game/economy/EconomyScene.h"
#include "game/flow/GameController.h"
#include "game/presentation/LevelCompletePanel.h"
#include "game/presentation/ViewControl.h"

#include <cstdlib>

namespace spanfall {

void EconomyFixture::BuildEconomy(const std::string& cohort, const std::vector<LevelFile>& mains) {
    HeadlessLoop::Install(*engine);
    UISystem::Current();
    // Without the variable the beam data is looked up from the working directory.
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    ConstructionScene::Build(std::string(source ? source : ".") + "/data/beams");
    EconomyScene::Build();

    SceneObject* hud = SceneObject::Create("CoinHud");
    // Sorted above the screens canvas at 5, so the counter and icon are not covered by the
    // complete screen.
    hud->AddComponent<Canvas>()->sortOrder = 31;
    coinIcon = SceneObject::Create("coinIcon", &hud->transform());
    RectTransform::Of(*coinIcon).Place({1, 1}, {-300, -110}, {84, 84});
    SceneObject* text = SceneObject::Create("coinTxt", &hud->transform());
    RectTransform::Of(*text).Place({1, 1}, {-150, -110}, {200, 100});
    coinCounter = text->AddComponent<Text>();
    EconomyScene::UseCoinCounter(*coinCounter, *coinIcon);

    SceneObject* screens = SceneObject::Create("ScreensCanvas");
    screens->AddComponent<Canvas>()->sortOrder = 5;
    completeView = SceneObject::Create("completeView", &screens->transform());
    RectTransform::Of(*completeView).Stretch();
    completeView->SetActive(false);
    ViewControl::Instance()->completeView = completeView;
    panel = EconomyScene::BuildCompletePanel(*completeView, coinIcon);

    Build(cohort, mains);
    // Set after Build, which sets up the level flow that the controller belongs to.
    game->levelCompletePanel = panel;
}

LevelFile EconomyFixture::CoinLevel(const std::string& title, bool withPlatform) {
    LevelFile f = GroundLevel(title);
    // Any ground has to go, or the coins of a level without a platform would land on it and never
    // reach the lose volume.
    f.scenery.clear();
    if (withPlatform) {
        BodyDef platform;
        platform.size = {3, 0.4f, 3};
        // With a thickness of 0.4 this puts the top surface at height 0.
        platform.position = {0, -0.2f, 0};
        f.scenery = {SceneryDef{platform, true}};
    }
    f.coinSpot = CoinSpotDef{{0, 3, 0}, 0.4f};
    return f;
}

bool EconomyFixture::WinCurrentLevel(double seconds) {
    game->StartGame();
    game->Go();
    RunUntil([] { return GameStatus::status == Status::COMPLETE; }, seconds);
    // RunUntil also returns when the time is up, so the status is read again to tell a win from a
    // timeout.
    return GameStatus::status == Status::COMPLETE;
}

int EconomyFixture::ActiveChildren(const SceneObject& parent) {
    int count = 0;
    // Looks at direct children and their own flags, so an inactive parent does not lower the
    // count.
    for (Transform* child : parent.transform().children())
        count += child->gameObject().activeSelf() ? 1 : 0;
    return count;
}

} // namespace spanfall
