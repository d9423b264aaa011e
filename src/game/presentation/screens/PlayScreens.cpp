#include "game/presentation/screens/PlayScreens.h"

#include "engine/ui/RectTransform.h"
#include "game/construction/BeamBtnsHandle.h"
#include "game/construction/DrawToggle.h"
#include "game/construction/UndoControl.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/FirstShowIntro.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
using W = ScreenWidgets;

/// Home and retry at the top left, as on every play screen.
void TopButtons(SceneObject& screen, const std::string& prefix) {
    W::Btn(prefix + "HomeBtn", screen, {0, 1}, {30, -30}, {W::TOUCH, W::TOUCH}, W::GREY, "", "arrow_left",
           [] { GameController::Instance()->MainMenu(); });
    W::Btn(prefix + "RetryBtn", screen, {0, 1}, {200, -30}, {W::TOUCH, W::TOUCH}, W::GREY, "", "ring", [] {
        if (GameStatus::ISRUNNING() || GameStatus::ISGAMEOVER() || !GameStatus::ISMAINMODE())
            GameController::Instance()->Restart();
        else
            GameController::Instance()->ResetWithFS();
    });
}

BeamSelectionBtn* KindButton(const std::string& name, SceneObject& group, float x, BeamType type,
                             const std::string& label, Color color, BeamBtnsHandle& handle) {
    Button* button = W::Btn(name, group, {0.5f, 0.5f}, {x, 0}, {230, 170}, color, label, "", nullptr);
    auto* kind = button->gameObject().AddComponent<BeamSelectionBtn>();
    kind->beamType = type;
    kind->beamBtnsHandle = &handle;
    Image* frame = W::Icon(name + "Stroke", button->gameObject(), {0.5f, 0.5f}, {}, {250, 190}, "", W::GOLD);
    frame->color.a = 0.45f;
    frame->cornerRadius = 56;
    frame->gameObject().transform().SetSiblingIndex(0);
    kind->stroke = &frame->gameObject();
    Handle<BeamSelectionBtn> self(kind);
    button->onClick.AddListener([self] {
        if (self)
            self->OnClick();
    });
    return kind;
}

void BuildBeamKinds(SceneObject& screen, ViewControl& view) {
    SceneObject* group = W::Place("beamSelectionBtn", screen, {0.5f, 0}, {-80, 360}, {760, 190});
    auto* handle = group->AddComponent<BeamBtnsHandle>();
    handle->woodenBeam =
        KindButton("woodBeamBtn", *group, -250, BeamType::WOOD, "木头", {0.72f, 0.5f, 0.28f, 1}, *handle);
    handle->ironBeam =
        KindButton("ironBeamBtn", *group, 0, BeamType::IRON, "钢铁", {0.5f, 0.55f, 0.62f, 1}, *handle);
    handle->superBeamBtn =
        KindButton("superBeamBtn", *group, 250, BeamType::SUPER, "超级", {0.62f, 0.35f, 0.9f, 1}, *handle);
    handle->lastBtn = handle->woodenBeam;
    view.beamSelectionBtn = group;

    // Beside the kinds and hidden with them: free drawing is one more way to build.
    Button* toggle =
        W::Btn("drawToggle", *group, {1, 0.5f}, {190, 0}, {W::TOUCH, 170}, W::GREY, "", "", nullptr);
    auto* draw = toggle->gameObject().AddComponent<DrawToggle>();
    draw->drawToggleOff =
        &W::Icon("drawToggleOff", toggle->gameObject(), {0.5f, 0.5f}, {}, {90, 90}, "circle")->gameObject();
    draw->drawToggleOn =
        &W::Icon("drawToggleOn", toggle->gameObject(), {0.5f, 0.5f}, {}, {90, 90}, "check", W::GREEN)
             ->gameObject();
    Image* badge =
        W::Icon("drawToggleRv", toggle->gameObject(), {1, 1}, {-10, -10}, {70, 70}, "play", W::GOLD);
    draw->rvBg = &badge->gameObject();
    Handle<DrawToggle> self(draw);
    toggle->onClick.AddListener([self] {
        if (self)
            self->OnClickBtn();
    });
    // The first time free drawing is on, it explains itself; the toggle's start picks the face.
    draw->drawToggleOn->SetActive(false);
    auto* intro = draw->drawToggleOn->AddComponent<FirstShowIntro>();
    intro->key = Constants::GameData::DRAWINTRO;
    Handle<ViewControl> v(&view);
    intro->onFirstShow = [v] {
        if (v)
            v->ShowDrawIntro();
    };
    // Free strokes do not build beams yet: the toggle is not offered.
    toggle->gameObject().SetActive(false);
}
} // namespace

SceneObject* PlayScreens::BuildGameplay(SceneObject& canvas, ViewControl& view) {
    SceneObject* screen = W::Screen("gamePlayView", canvas, {0, 0, 0, 0});
    TopButtons(*screen, "gp");
    Handle<ViewControl> v(&view);
    view.shopBtnInGPPanel =
        &W::Btn("shopBtnInGPPanel", *screen, {1, 1}, {-30, -170}, {W::TOUCH, W::TOUCH}, W::ORANGE, "", "coin",
                [v] {
                    if (v)
                        v->ShopViewEnable();
                })
             ->gameObject();
    view.leaderboardBtnGP = &W::Btn("leaderboardBtnGP", *screen, {0, 1}, {30, -200}, {W::TOUCH, W::TOUCH},
                                    W::BLUE, "", "star", nullptr)
                                 ->gameObject();
    view.leaderboardBtnGP->SetActive(false);

    Button* undo = W::Btn("undoBtn", *screen, {0, 0}, {40, 120}, {220, 200}, W::BLUE, "", "arrow_left",
                          [] { UndoControl::Instance()->Undo(); });
    view.undoBtn = undo;
    Text* count = W::Label("undoCountTxt", undo->gameObject(), {1, 1}, {-8, -10}, {60, 60}, 44, "0");
    count->bold = true;
    UndoControl::Instance()->undoCountTxt = count;
    view.playBtn = W::Btn("playBtn", *screen, {0.5f, 0}, {0, 120}, {440, 200}, W::GREEN, "GO", "play",
                          [] { GameController::Instance()->Go(); });
    // The hint button and its badges are the boosters' own; they are built into this group.
    view.hintButton = W::Place("hintGroup", *screen, {1, 0}, {-40, 120}, {220, 200});
    view.cancelBtn =
        &W::Btn("cancelBtn", *screen, {0.5f, 0}, {0, 120}, {440, 200}, W::RED, "取消", "cross", [] {
             GameController::Instance()->GameOver();
         })->gameObject();
    view.cancelBtn->SetActive(false);
    BuildBeamKinds(*screen, view);

    SceneObject* counter = W::Place("superBeams", *screen, {1, 0}, {-40, 580}, {220, 110});
    W::Icon("superBeamsIcon", *counter, {0, 0.5f}, {50, 0}, {80, 80}, "star", {0.75f, 0.5f, 1, 1});
    view.superBeams = counter;
    view.superBeamsPos = W::Place("superBeamsPos", *screen, {1, 0}, {-145, 700}, {10, 10});
    view.fallModeBtn =
        &W::Btn("fallModeBtn", *screen, {1, 1}, {-30, -580}, {W::TOUCH, W::TOUCH}, W::ORANGE, "",
                "arrow_down", [] { GameController::Instance()->FallModeSelectionView(true); })
             ->gameObject();
    view.fallModeBtn->SetActive(false);

    Text* hint =
        W::Label("drawHintTxt", *screen, {0.5f, 0.5f}, {0, -150}, {900, 100}, 52, "从一个结点拖到另一个结点");
    view.hideGroupOnGP = {&hint->gameObject()};
    return screen;
}

SceneObject* PlayScreens::BuildFallMode(SceneObject& canvas, ViewControl& view) {
    SceneObject* screen = W::Screen("fallModePlayView", canvas, {0, 0, 0, 0});
    TopButtons(*screen, "fall");
    W::Label("fallGoalTxt", *screen, {0.5f, 0}, {0, 230}, {1000, 100}, 52, "双击横梁把它移除,让负载掉下去");
    view.leaderboardBtnFALL = &W::Btn("leaderboardBtnFALL", *screen, {0, 1}, {30, -200}, {W::TOUCH, W::TOUCH},
                                      W::BLUE, "", "star", nullptr)
                                   ->gameObject();
    view.leaderboardBtnFALL->SetActive(false);
    return screen;
}

} // namespace spanfall
