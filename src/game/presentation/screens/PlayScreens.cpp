/*
 * Builds the build-mode and fall-mode play screens, sharing the home and retry buttons between
 * them. Widgets that change during play are handed to ViewControl, UndoControl or components
 * placed on the buttons themselves. BuildGameplay reads beam prices from PoolerManager and gives
 * UndoControl its label, so both instances must exist before it runs; GameController and
 * DrawControl are looked up only when a button is tapped.
 */
#include "game/presentation/screens/PlayScreens.h"

#include "engine/ui/RectTransform.h"
#include "game/construction/BeamBtnsHandle.h"
#include "game/construction/DrawControl.h"
#include "game/construction/DrawToggle.h"
#include "game/construction/PoolerManager.h"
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

/// Asks before the retry ring wipes the player's beams: clearing them cannot be undone.
SceneObject* ResetConfirmation(SceneObject& screen) {
    SceneObject* view = W::Screen("resetConfirmView", screen, W::DIM);
    Handle<SceneObject> self(view);
    // Shared by both answers: "keep" runs it alone, "clear" runs it before the reset.
    auto close = [self] {
        if (self)
            self->SetActive(false);
    };
    // No close cross: keeping the beams is the way back.
    SceneObject* card = W::Card(*view, {900, 640}, "清除所有横梁?", "", nullptr);
    W::Label("resetConfirmTxt", *card, {0.5f, 0.5f}, {0, 30}, {780, 120}, 50, "撤销也无法找回。");
    W::Btn("resetConfirmYesBtn", *card, {0.5f, 0}, {-200, 70}, {360, 170}, W::RED, "清除", "cross", [close] {
        // Hides the question first, so it is already gone when the reset runs.
        close();
        GameController::Instance()->ResetWithFS();
    });
    W::Btn("resetConfirmNoBtn", *card, {0.5f, 0}, {200, 70}, {360, 170}, W::GREY, "保留", "check", close);
    view->SetActive(false);
    return view;
}

/// Home and retry at the top left, as on every play screen. While building, retry clears
/// the player's beams, after asking when there are any.
void TopButtons(SceneObject& screen, const std::string& prefix, SceneObject* confirmReset) {
    W::IconBtn(prefix + "HomeBtn", screen, {0, 1}, {30, -30}, {W::TOUCH, W::TOUCH}, W::GREY, "arrow_left",
               "主页", [] { GameController::Instance()->MainMenu(); });
    // May be null, as the fall screen passes it; the handle then tests false and retry never asks.
    Handle<SceneObject> confirm(confirmReset);
    W::IconBtn(prefix + "RetryBtn", screen, {0, 1}, {200, -30}, {W::TOUCH, W::TOUCH}, W::GREY, "ring", "重来",
               [confirm] {
                   // The order decides. While running, after game over or outside main mode, retry
                   // restarts at once and the beams are not looked at. Otherwise, with three beams
                   // placed, it opens the question; with none, or without a question view, it
                   // resets directly.
                   if (GameStatus::ISRUNNING() || GameStatus::ISGAMEOVER() || !GameStatus::ISMAINMODE())
                       GameController::Instance()->Restart();
                   else if (confirm && !DrawControl::Instance()->bridgeBeams.empty())
                       confirm->SetActive(true);
                   else
                       GameController::Instance()->ResetWithFS();
               });
}

// Builds one beam button with its name, price and selection frame, and puts a BeamSelectionBtn on
// it that points back to the shared handle. The caller stores the result in the handle's field for
// that kind.
BeamSelectionBtn* KindButton(const std::string& name, SceneObject& group, float x, BeamType type,
                             const std::string& label, Color color, BeamBtnsHandle& handle) {
    Button* button = W::Btn(name, group, {0.5f, 0.5f}, {x, 0}, {230, 170}, color, label, "", nullptr);
    // The kind's name above its price: what one beam of it takes from the budget.
    if (Transform* kindName = button->transform().Find(name + "Txt"))
        RectTransform::Of(kindName->gameObject()).anchoredPosition = {0, 24};
    // The enum value is the index into beamCosts, so the order of BeamType and of that array must
    // agree. The price is written into the label once, here; a later change of the cost does not
    // reach it.
    int cost = PoolerManager::Instance()->beamCosts[static_cast<size_t>(type)];
    W::Label(name + "CostTxt", button->gameObject(), {0.5f, 0.5f}, {0, -48}, {210, 56}, 40,
             std::to_string(cost) + " 元", W::GOLD)
        ->bold = true;
    auto* kind = button->gameObject().AddComponent<BeamSelectionBtn>();
    kind->beamType = type;
    kind->beamBtnsHandle = &handle;
    // 250 x 190 around a 230 x 170 button leaves a rim of 10 on each side.
    Image* frame = W::Icon(name + "Stroke", button->gameObject(), {0.5f, 0.5f}, {}, {250, 190}, "", W::GOLD);
    frame->color.a = 0.45f;
    frame->cornerRadius = 56;
    // Moved to the first place among the children so that the name and price are drawn over it.
    frame->gameObject().transform().SetSiblingIndex(0);
    kind->stroke = &frame->gameObject();
    Handle<BeamSelectionBtn> self(kind);
    // Added afterwards, since the component it calls did not exist when the button was made.
    button->onClick.AddListener([self] {
        if (self)
            self->OnClick();
    });
    return kind;
}

void BuildBeamKinds(SceneObject& screen, ViewControl& view) {
    // Buttons 230 wide at x = -250, 0 and 250 leave gaps of 20 and reach 365 to either side,
    // within the group's half width of 380.
    SceneObject* group = W::Place("beamSelectionBtn", screen, {0.5f, 0}, {-80, 360}, {760, 190});
    auto* handle = group->AddComponent<BeamBtnsHandle>();
    handle->woodenBeam =
        KindButton("woodBeamBtn", *group, -250, BeamType::WOOD, "木头", {0.72f, 0.5f, 0.28f, 1}, *handle);
    handle->ironBeam =
        KindButton("ironBeamBtn", *group, 0, BeamType::IRON, "钢铁", {0.5f, 0.55f, 0.62f, 1}, *handle);
    handle->superBeamBtn =
        KindButton("superBeamBtn", *group, 250, BeamType::SUPER, "超级", {0.62f, 0.35f, 0.9f, 1}, *handle);
    // Wood counts as the last chosen kind from the start, so the handle has a previous button
    // before the first tap.
    handle->lastBtn = handle->woodenBeam;
    view.beamSelectionBtn = group;

    // Beside the kinds and hidden with them: free drawing is one more way to build.
    Button* toggle =
        W::Btn("drawToggle", *group, {1, 0.5f}, {190, 0}, {W::TOUCH, 170}, W::GREY, "", "", nullptr);
    auto* draw = toggle->gameObject().AddComponent<DrawToggle>();
    // The off and on faces occupy the same spot, so only one of them should be active at a time.
    draw->drawToggleOff =
        &W::Icon("drawToggleOff", toggle->gameObject(), {0.5f, 0.5f}, {0, 18}, {80, 80}, "circle")
             ->gameObject();
    draw->drawToggleOn =
        &W::Icon("drawToggleOn", toggle->gameObject(), {0.5f, 0.5f}, {0, 18}, {80, 80}, "check", W::GREEN)
             ->gameObject();
    Image* badge =
        W::Icon("drawToggleRv", toggle->gameObject(), {1, 1}, {-10, -10}, {70, 70}, "play", W::GOLD);
    // What it is along its bottom edge; while it costs a video, the badge says so above it.
    W::Label("drawToggleCaption", toggle->gameObject(), {0.5f, 0}, {0, 8}, {140, 40}, 30, "自由画")->bold =
        true;
    W::Label("drawToggleRvTxt", badge->gameObject(), {0.5f, 1}, {-30, 54}, {150, 40}, 30, "看视频", W::GOLD)
        ->bold = true;
    // The video caption is a child of the badge, so switching rvBg takes both along.
    draw->rvBg = &badge->gameObject();
    Handle<DrawToggle> self(draw);
    toggle->onClick.AddListener([self] {
        if (self)
            self->OnClickBtn();
    });
    // The first time free drawing is on, it explains itself; the toggle's start picks the face.
    draw->drawToggleOn->SetActive(false);
    // Added while the face is hidden, so its OnEnable waits until the face is first switched on;
    // by then the key and the callback below are set.
    auto* intro = draw->drawToggleOn->AddComponent<FirstShowIntro>();
    intro->key = Constants::GameData::DRAWINTRO;
    Handle<ViewControl> v(&view);
    intro->onFirstShow = [v] {
        if (v)
            v->ShowDrawIntro();
    };
}
} // namespace

// Creates the reset question first, because the retry button needs it, and moves it to the end of
// the children last, so that it covers everything added in between. The finished screen is
// returned, while the parts that are switched later are stored in the view.
SceneObject* PlayScreens::BuildGameplay(SceneObject& canvas, ViewControl& view) {
    SceneObject* screen = W::Screen("gamePlayView", canvas, {0, 0, 0, 0});
    SceneObject* confirmReset = ResetConfirmation(*screen);
    view.resetConfirmView = confirmReset;
    TopButtons(*screen, "gp", confirmReset);
    Handle<ViewControl> v(&view);
    view.shopBtnInGPPanel = &W::IconBtn("shopBtnInGPPanel", *screen, {1, 1}, {-30, -170},
                                        {W::TOUCH, W::TOUCH}, W::ORANGE, "coin", "商店",
                                        [v] {
                                            if (v)
                                                v->ShopViewEnable();
                                        })
                                 ->gameObject();
    view.leaderboardBtnGP = &W::IconBtn("leaderboardBtnGP", *screen, {0, 1}, {30, -200}, {W::TOUCH, W::TOUCH},
                                        W::BLUE, "star", "排行", nullptr)
                                 ->gameObject();
    view.leaderboardBtnGP->SetActive(false);

    Button* undo = W::IconBtn("undoBtn", *screen, {0, 0}, {40, 120}, {220, 200}, W::BLUE, "arrow_left",
                              "撤销", [] { UndoControl::Instance()->Undo(); });
    view.undoBtn = undo;
    Text* count = W::Label("undoCountTxt", undo->gameObject(), {1, 1}, {-8, -10}, {60, 60}, 44, "0");
    count->bold = true;
    // The label starts at "0" and belongs to the undo button, but UndoControl holds it to keep the
    // count.
    UndoControl::Instance()->undoCountTxt = count;
    view.playBtn = W::Btn("playBtn", *screen, {0.5f, 0}, {0, 120}, {440, 200}, W::GREEN, "GO", "play",
                          [] { GameController::Instance()->Go(); });
    // The hint button and its badges are the boosters' own; they are built into this group.
    view.hintButton = W::Place("hintGroup", *screen, {1, 0}, {-40, 120}, {220, 200});
    // Same place and size as the Go button, so it starts hidden; with both active it would lie
    // over Go. A tap ends the attempt through GameOver.
    view.cancelBtn =
        &W::Btn("cancelBtn", *screen, {0.5f, 0}, {0, 120}, {440, 200}, W::RED, "取消", "cross", [] {
             GameController::Instance()->GameOver();
         })->gameObject();
    view.cancelBtn->SetActive(false);
    BuildBeamKinds(*screen, view);

    // Sits at the bottom right, above the hint group; this function gives it just an icon.
    SceneObject* counter = W::Place("superBeams", *screen, {1, 0}, {-40, 580}, {220, 110});
    W::Icon("superBeamsIcon", *counter, {0, 0.5f}, {50, 0}, {80, 80}, "star", {0.75f, 0.5f, 1, 1});
    view.superBeams = counter;
    // A bare position just above the counter: no image or text is added to it here.
    view.superBeamsPos = W::Place("superBeamsPos", *screen, {1, 0}, {-145, 700}, {10, 10});
    view.fallModeBtn =
        &W::IconBtn("fallModeBtn", *screen, {1, 1}, {-30, -580}, {W::TOUCH, W::TOUCH}, W::ORANGE,
                    "arrow_down", "倒塌", [] { GameController::Instance()->FallModeSelectionView(true); })
             ->gameObject();
    view.fallModeBtn->SetActive(false);

    Text* hint =
        W::Label("drawHintTxt", *screen, {0.5f, 0.5f}, {0, -150}, {900, 100}, 52, "从一个结点拖到另一个结点");
    // Assigns the whole list, replacing whatever it held; the drag hint is its single entry.
    view.hideGroupOnGP = {&hint->gameObject()};
    // Over everything else of the screen.
    confirmReset->transform().SetAsLastSibling();
    return screen;
}

// The fall screen has no beam kinds, undo or Go button, just the goal text and the top buttons. It
// passes null for the reset question, so its retry button acts at once.
SceneObject* PlayScreens::BuildFallMode(SceneObject& canvas, ViewControl& view) {
    SceneObject* screen = W::Screen("fallModePlayView", canvas, {0, 0, 0, 0});
    TopButtons(*screen, "fall", nullptr);
    W::Label("fallGoalTxt", *screen, {0.5f, 0}, {0, 230}, {1000, 100}, 52, "双击横梁把它移除,让负载掉下去");
    view.leaderboardBtnFALL = &W::IconBtn("leaderboardBtnFALL", *screen, {0, 1}, {30, -200},
                                          {W::TOUCH, W::TOUCH}, W::BLUE, "star", "排行", nullptr)
                                   ->gameObject();
    view.leaderboardBtnFALL->SetActive(false);
    return screen;
}

} // namespace spanfall
