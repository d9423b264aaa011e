/*
 * Builds the main menu under one screen object and returns it to the caller. Starting a game and
 * fall mode go to GameController, looked up at the moment of the tap; the other buttons go to
 * ViewControl through a Handle tested on each tap.
 */
#include "game/presentation/screens/MainScreen.h"

#include "game/flow/GameController.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

SceneObject* MainScreen::Build(SceneObject& canvas, ViewControl& view) {
    using W = ScreenWidgets;
    SceneObject* screen = W::Screen("mainView", canvas, {0, 0, 0, 0});
    Text* title =
        W::Label("gameTitleTxt", *screen, {0.5f, 1}, {0, -520}, {1000, 170}, 150, "SPANFALL", W::GOLD);
    title->bold = true;
    W::Label("gameSubtitleTxt", *screen, {0.5f, 1}, {0, -700}, {1000, 80}, 56, "搭桥 · 承重 · 通关");

    Handle<ViewControl> v(&view);
    W::Btn("startGameBtn", *screen, {0.5f, 0}, {0, 560}, {640, 200}, W::GREEN, "开始", "play",
           [] { GameController::Instance()->StartGame(); });
    // The four smaller buttons form two columns centred 255 to either side; at 480 wide they leave
    // 30 between them.
    const Vector2 bottom{0.5f, 0};
    W::Btn("levelsBtn", *screen, bottom, {-255, 330}, {480, W::TOUCH}, W::BLUE, "关卡", "star", [v] {
        if (v)
            v->ShowLevelsPanel();
    });
    W::Btn("famousBtn", *screen, bottom, {255, 330}, {480, W::TOUCH}, W::BLUE, "著名建筑", "heart", [v] {
        if (v)
            v->ShowFamousLevelsPanel();
    });
    // Stored in the view, unlike the other buttons, so that it can be reached after Build.
    view.fallModeBtnMain =
        &W::Btn("fallModeBtnMain", *screen, bottom, {-255, 160}, {480, W::TOUCH}, W::ORANGE, "倒塌模式",
                "arrow_down", [] { GameController::Instance()->FallModeSelectionView(true); })
             ->gameObject();
    W::Btn("shopBtnMain", *screen, bottom, {255, 160}, {480, W::TOUCH}, W::ORANGE, "商店", "coin", [v] {
        if (v)
            v->ShopViewEnable();
    });
    return screen;
}

} // namespace spanfall
