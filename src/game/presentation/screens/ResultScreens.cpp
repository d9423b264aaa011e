#include "game/presentation/screens/ResultScreens.h"

#include "game/flow/GameController.h"
#include "game/presentation/CollapseReplay.h"
#include "game/presentation/FailCard.h"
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

/// After a loss the structure and its fall fill the middle of the screen, so the fail card
/// takes the top as a band (over the budget bar and stars, which mean nothing then, below
/// the coins)
/// and the skip offer a slim strip at the bottom: the collapse stays in view between them.
/// The ring marks where the first beam gave way.
SceneObject* BuildFail(SceneObject& canvas) {
    SceneObject* screen = W::Screen("failView", canvas, {0, 0, 0, 0});
    Image* marker = W::Icon("failBreakMarker", *screen, {0, 0}, {0, 0}, {140, 140}, "ring", W::RED);
    marker->raycastTarget = false;
    SceneObject* card = W::Place("failViewCard", *screen, {0.5f, 1}, {0, -170}, {1080, 480});
    auto* background = card->AddComponent<Image>();
    background->color = {W::CARD.r, W::CARD.g, W::CARD.b, 1};
    Text* title = W::Label("failViewTitle", *card, {0.5f, 1}, {0, -40}, {800, 90}, 72, "失败!", W::RED);
    title->bold = true;
    Text* breakTxt = W::Label("failBreakTxt", *card, {0.5f, 1}, {0, -140}, {860, 64}, 48, "", W::GOLD);
    Button* replay = W::Btn("failReplayBtn", *card, {0.5f, 0}, {-320, 50}, {290, 150}, W::BLUE, "慢放",
                            "play", [] { CollapseReplay::Instance()->Replay(); });
    W::Btn("retryBtn", *card, {0.5f, 0}, {0, 50}, {290, 150}, W::GREEN, "重试", "ring",
           [] { GameController::Instance()->Restart(); });
    W::Btn("failHomeBtn", *card, {0.5f, 0}, {320, 50}, {290, 150}, W::GREY, "主页", "arrow_left",
           [] { GameController::Instance()->MainMenu(); });
    auto* explain = screen->AddComponent<FailCard>();
    explain->breakTxt = breakTxt;
    explain->breakMarker = &marker->gameObject();
    explain->replayBtn = replay;
    return screen;
}

SceneObject* BuildSkip(SceneObject& canvas, const std::string& name, ViewControl& view) {
    SceneObject* screen = W::Place(name, canvas, {0.5f, 0}, {0, 140}, {940, 190});
    auto* background = screen->AddComponent<Image>();
    background->color = W::CARD;
    background->cornerRadius = 48;
    Text* title = W::Label(name + "Title", *screen, {0, 0.5f}, {30, 0}, {320, 100}, 48, "跳过这一关?");
    title->bold = true;
    Handle<ViewControl> v(&view);
    W::Btn(name + "CloseBtn", *screen, {1, 0.5f}, {-20, 0}, {W::TOUCH, W::TOUCH}, W::GREY, "", "cross", [v] {
        if (v)
            v->HideSkipStageView();
    });
    W::Btn(name + "SkipBtn", *screen, {1, 0.5f}, {-190, 0}, {400, 150}, W::ORANGE, "看视频跳过", "play",
           [] { GameController::Instance()->SkipLevel(); });
    return screen;
}

/// The frame and the way on: the rank screen's score, place, title and rows are built into
/// its card ("rankViewCard") with the meta-game.
SceneObject* BuildRank(SceneObject& canvas) {
    SceneObject* screen = W::Screen("rankView", canvas, W::DIM);
    SceneObject* card = W::Card(*screen, {940, 1620}, "世界排名", "", nullptr);
    W::Btn("rankContinueBtn", *card, {0.5f, 0}, {0, 40}, {600, 180}, W::GREEN, "继续", "arrow_right",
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
