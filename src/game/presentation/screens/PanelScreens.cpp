/*
 * Builds the panel screens and stores each in ViewControl. Panel supplies the common shape, a
 * screen with one titled card whose close button runs the given callback, while the two unlock
 * screens are put together separately.
 */
#include "game/presentation/screens/PanelScreens.h"

#include "game/flow/GameController.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
using W = ScreenWidgets;

/// A dimmed screen with a card, closed by `onClose`.
SceneObject* Panel(SceneObject& canvas, const std::string& name, const std::string& title, Color dim,
                   std::function<void()> onClose) {
    SceneObject* screen = W::Screen(name, canvas, dim);
    W::Card(*screen, {980, 1500}, title, name + "CloseBtn", std::move(onClose));
    return screen;
}
} // namespace

void PanelScreens::Build(SceneObject& canvas, SceneObject& shopCanvas, ViewControl& view) {
    Handle<ViewControl> v(&view);
    // The one panel on shopCanvas; alpha 1 makes its backdrop opaque, where the others only dim
    // what lies behind.
    view.shopView = Panel(shopCanvas, "shopView", "商店", {0.06f, 0.07f, 0.11f, 1}, [v] {
        if (v)
            v->ShopViewDisable();
    });
    view.levelsPanelView = Panel(canvas, "levelsPanelView", "选择关卡", W::DIM, [v] {
        if (v)
            v->HideLevelsPanel();
    });
    view.famousLevelsPanel = Panel(canvas, "famousLevelsPanel", "著名建筑", W::DIM, [v] {
        if (v)
            v->HideFamousLevelsPanel();
    });
    // Closing this one goes to the main menu through GameController instead of asking ViewControl
    // to hide the panel.
    view.fallModeStageSelectionView = Panel(canvas, "fallModeStageSelectionView", "倒塌模式", W::DIM,
                                            [] { GameController::Instance()->MainMenu(); });

    // Its card comes with the modes.
    view.bonusLvlUnlock = W::Screen("bonusLvlUnlock", canvas, W::DIM);

    SceneObject* fallUnlock = W::Screen("fallUnlockRVView", canvas, W::DIM);
    // Taken before the card is made, because the card's close callback captures it to hide the
    // whole screen.
    Handle<SceneObject> fallUnlockHandle(fallUnlock);
    W::Card(*fallUnlock, {940, 760}, "解锁倒塌模式", "fallUnlockRVViewCloseBtn", [fallUnlockHandle] {
        if (fallUnlockHandle)
            fallUnlockHandle->SetActive(false);
    });
    view.fallUnlockRVView = fallUnlock;
}

} // namespace spanfall
