#include "game/presentation/screens/ResultScreens.h"

#include "game/flow/GameController.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
using W = ScreenWidgets;

/// The frame only: the level complete panel with its stars, reward and buttons is built
/// into it with the economy.
SceneObject* BuildComplete(SceneObject& canvas) {
    return W::Screen("completeView", canvas, W::DIM);
}

SceneObject* BuildFail(SceneObject& canvas) {
    SceneObject* screen = W::Screen("failView", canvas, {0, 0, 0, 0});
    SceneObject* card = W::Place("failViewCard", *screen, {0.5f, 0}, {0, 300}, {940, 420});
    auto* background = card->AddComponent<Image>();
    background->color = W::CARD;
    background->cornerRadius = 48;
    Text* title = W::Label("failViewTitle", *card, {0.5f, 1}, {0, -45}, {800, 110}, 80, "失败!", W::RED);
    title->bold = true;
    W::Btn("retryBtn", *card, {0.5f, 0}, {-200, 50}, {380, 170}, W::GREEN, "重试", "ring",
           [] { GameController::Instance()->Restart(); });
    W::Btn("failHomeBtn", *card, {0.5f, 0}, {200, 50}, {380, 170}, W::GREY, "主页", "arrow_left",
           [] { GameController::Instance()->MainMenu(); });
    return screen;
}

SceneObject* BuildSkip(SceneObject& canvas, const std::string& name, ViewControl& view) {
    SceneObject* screen = W::Place(name, canvas, {0.5f, 1}, {0, -760}, {940, 420});
    auto* background = screen->AddComponent<Image>();
    background->color = W::CARD;
    background->cornerRadius = 48;
    Text* title = W::Label(name + "Title", *screen, {0.5f, 1}, {0, -50}, {560, 100}, 64, "跳过这一关?");
    title->bold = true;
    Handle<ViewControl> v(&view);
    W::Btn(name + "CloseBtn", *screen, {1, 1}, {-40, -40}, {W::TOUCH, W::TOUCH}, W::GREY, "", "cross", [v] {
        if (v)
            v->HideSkipStageView();
    });
    W::Btn(name + "SkipBtn", *screen, {0.5f, 0}, {0, 50}, {600, 170}, W::ORANGE, "看视频跳过", "play",
           [] { GameController::Instance()->SkipLevel(); });
    return screen;
}

SceneObject* BuildRank(SceneObject& canvas) {
    SceneObject* screen = W::Screen("rankView", canvas, W::DIM);
    SceneObject* card = W::Card(*screen, {940, 900}, "世界排名", "", nullptr);
    W::Btn("rankContinueBtn", *card, {0.5f, 0}, {0, 160}, {600, 180}, W::GREEN, "继续", "arrow_right",
           [] { GameController::Instance()->NextLevel(); });
    return screen;
}
} // namespace

void ResultScreens::Build(SceneObject& canvas, ViewControl& view) {
    view.completeView = BuildComplete(canvas);
    view.failView = BuildFail(canvas);
    view.skipStageView = BuildSkip(canvas, "skipStageView", view);
    view.skipStageViewFall = BuildSkip(canvas, "skipStageViewFall", view);
    view.rankView = BuildRank(canvas);
}

} // namespace spanfall
