/*
 * Assembles the whole interface around one ViewControl. The controllers come first, then the
 * canvases, then the screen builders, which receive the view and fill it in, and finally the
 * cameras. The order of the builders matters, because later ones use screens stored in the view by
 * earlier ones. All of them work on active objects; the screens are hidden in one sweep at the
 * end.
 */
#include "game/presentation/screens/ViewScene.h"

#include "engine/platform/BuildInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/construction/ColorControl.h"
#include "game/construction/UndoControl.h"
#include "game/economy/EconomyScene.h"
#include "game/presentation/CollapseReplay.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ActiveFollower.h"
#include "game/presentation/screens/Introductions.h"
#include "game/presentation/screens/LevelsScreen.h"
#include "game/presentation/screens/MainScreen.h"
#include "game/presentation/screens/PanelScreens.h"
#include "game/presentation/screens/PlayScreens.h"
#include "game/presentation/screens/ResultScreens.h"
#include "game/presentation/screens/ScreenWidgets.h"
#include "game/presentation/screens/SettingsScreen.h"
#include "game/presentation/screens/SmallBehaviours.h"
#include "game/presentation/screens/TutorialHand.h"
#include "game/services/AdManager.h"

namespace spanfall {

namespace {
SceneObject* CanvasObject(const std::string& name, int sortOrder) {
    SceneObject* o = SceneObject::Create(name);
    // A higher order is drawn in front: coins at 31 lie over the shop at 30, and the tutorial
    // hand's own canvas at 12 fits between the shop and the screens at 5.
    o->AddComponent<Canvas>()->sortOrder = sortOrder;
    return o;
}

/// The coin balance, top right over every screen.
void BuildCoinCounter(SceneObject& canvas) {
    using W = ScreenWidgets;
    SceneObject* counter = W::Place("coinCounter", canvas, {1, 1}, {-30, -30}, {340, 110});
    auto* background = counter->AddComponent<Image>();
    background->color = {0, 0, 0, 0.45f};
    // Half of the height of 110, which makes the ends fully round.
    background->cornerRadius = 55;
    // The counter lies over every screen, so its background must not swallow touches meant for
    // what is below.
    background->raycastTarget = false;
    Image* icon = W::Icon("coinIcon", *counter, {0, 0.5f}, {60, 0}, {84, 84}, "coin", W::GOLD);
    Text* coins = W::Label("coinTxt", *counter, {1, 0.5f}, {-20, 0}, {180, 100}, 56, "0");
    coins->bold = true;
    // From here on the economy side has the text and the icon to work with; nothing else in the
    // view refers to them.
    EconomyScene::UseCoinCounter(*coins, icon->gameObject());
}
} // namespace

ViewControl& ViewScene::Build(SceneObject* mainCamera, const std::vector<SceneObject*>& playFollowers) {
    SceneObject::Create("ColorControl")->AddComponent<ColorControl>();
    SceneObject::Create("UndoControl")->AddComponent<UndoControl>();
    SceneObject::Create("AdManager")->AddComponent<AdManager>();
    auto* view = SceneObject::Create("ViewControl")->AddComponent<ViewControl>();
    SceneObject::Create("CollapseReplay")->AddComponent<CollapseReplay>();

    SceneObject* screens = CanvasObject("ScreensCanvas", SCREENS_SORT);
    SceneObject* shop = CanvasObject("ShopCanvas", SHOP_SORT);
    SceneObject* hud = CanvasObject("CoinHud", HUD_SORT);
    BuildCoinCounter(*hud);

    view->mainView = MainScreen::Build(*screens, *view);
    SceneObject* gamePlay = PlayScreens::BuildGameplay(*screens, *view);
    // Placed on the play screen itself, so the follower becomes active and inactive together with
    // it and can pass that on to objects living on other canvases.
    auto* follower = gamePlay->AddComponent<ActiveFollower>();
    for (SceneObject* o : playFollowers)
        follower->followers.push_back(o);
    view->gamePlayView = gamePlay;
    view->fallModePlayView = PlayScreens::BuildFallMode(*screens, *view);
    ResultScreens::Build(*screens, *view);
    PanelScreens::Build(*screens, *shop, *view);
    // The levels panel is not assigned in this function, so a builder above must have stored it in
    // the view; this call cannot move ahead of them.
    LevelsScreen::Build(*view->levelsPanelView);
    Introductions::Build(*screens, *view);
    TutorialHand::Build(*view);
    // The gear is put on the main menu, which therefore has to be built already.
    SettingsScreen::Build(*screens, *view->mainView, BuildInfo::VERSION);
    SmallBehaviours::Build(*hud, *screens, *view->mainView, *view->gamePlayView);

    view->mainCamera = mainCamera;
    SceneObject* shopCamera = SceneObject::Create("Shop Camera");
    shopCamera->transform().SetPosition({0, 2, -10});
    shopCamera->AddComponent<Camera>();
    // Starts switched off, so that of the two cameras only the game's is in use until the shop
    // opens.
    shopCamera->SetActive(false);
    view->shopCamera = shopCamera;

    // The main menu is absent from this list, which is why it is what the player sees first; the
    // settings and tutorial layers hide themselves in their own builders. Each entry is
    // dereferenced without a test, so a screen added here needs a builder that has already set it.
    for (auto* screen : {&view->gamePlayView, &view->fallModePlayView, &view->fallModeStageSelectionView,
                         &view->completeView, &view->rankView, &view->failView, &view->fallUnlockRVView,
                         &view->shopView, &view->skipStageView, &view->skipStageViewFall,
                         &view->levelsPanelView, &view->famousLevelsPanel, &view->bonusLvlUnlock})
        (*screen)->SetActive(false);
    return *view;
}

} // namespace spanfall
