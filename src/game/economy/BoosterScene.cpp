/*
 * Assembles the booster widgets in code and connects them to the components that drive them. Build
 * runs three builders in turn: hint, super beams, extra budget. They create the components, attach
 * widgets to the groups that `view` holds, store handles to those widgets in the components, and
 * pass member calls to buttons and to the hooks of other controls. Those member calls come from
 * Call, which holds a handle instead of a plain pointer. The coin, drawing and level controls are
 * dereferenced directly through Instance(), so they must exist before Build runs.
 */
#include "game/economy/BoosterScene.h"

#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/construction/BeamBtnsHandle.h"
#include "game/construction/DrawControl.h"
#include "game/economy/CoinControl.h"
#include "game/economy/GPExtendBudget.h"
#include "game/economy/HintControl.h"
#include "game/economy/SuperBeamCounter.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
using W = ScreenWidgets;
constexpr Vector2 MIDDLE{0.5f, 0.5f};

/// A call of `action` on the component while it lives.
template <class T> std::function<void()> Call(T& component, void (T::*action)()) {
    // The lambda copies this handle and looks the component up at each call, so a hook that
    // outlives its component does nothing instead of calling into a destroyed object.
    Handle<T> target(&component);
    return [target, action] {
        if (T* t = target.Get())
            (t->*action)();
    };
}

// Adds an animator with one state, "play", which shrinks the object from 1.25 times its size to
// normal in 0.4 s. The caller decides when it plays: the hint buttons hand the animator to
// HintControl, the "+5" label makes it the default state.
Animator* Pop(SceneObject& object) {
    auto* animator = object.AddComponent<Animator>();
    AnimationClip play;
    play.name = "play";
    play.tweens.push_back(Tween::Scale({1.25f, 1.25f, 1}, {1, 1, 1}, 0.4f, Ease::OutBack));
    animator->AddState(std::move(play));
    return animator;
}

/// A small round badge in a button's corner: a price with a coin, or a video mark.
SceneObject* PriceBadge(const std::string& name, SceneObject& parent, Vector2 position, Text** outPrice,
                        const std::string& price) {
    SceneObject* badge = W::Place(name, parent, {0, 1}, position, {136, 56});
    auto* background = badge->AddComponent<Image>();
    background->color = {0, 0, 0, 0.6f};
    background->cornerRadius = 32;
    // The badge lies over its button, so it must not take the touches meant for the button.
    background->raycastTarget = false;
    W::Icon(name + "Coin", *badge, {0, 0.5f}, {8, 0}, {42, 42}, "coin", W::GOLD);
    Text* text = W::Label(name + "Txt", *badge, {1, 0.5f}, {-8, 0}, {80, 56}, 36, price, W::GOLD);
    text->bold = true;
    // Callers that change the price later pass `outPrice` to receive the text; null means they
    // don't need it.
    if (outPrice)
        *outPrice = text;
    return badge;
}

// Has the same size and anchor as PriceBadge, so that one can take the other's place in the
// corner.
SceneObject* VideoBadge(const std::string& name, SceneObject& parent, Vector2 position) {
    SceneObject* badge = W::Place(name, parent, {0, 1}, position, {136, 56});
    auto* background = badge->AddComponent<Image>();
    background->color = {0.1f, 0.55f, 0.2f, 0.9f};
    background->cornerRadius = 28;
    background->raycastTarget = false;
    W::Icon(name + "Icon", *badge, MIDDLE, {}, {48, 48}, "play", Color::White());
    return badge;
}

// The HintControl is created before the group is looked up, so Build finds an instance even when
// `view` has no hint group. In that case the function returns before any widget or hook is set.
void BuildHint(ViewControl& view) {
    auto* hints = SceneObject::Create("HintControl")->AddComponent<HintControl>();
    SceneObject* group = view.hintButton.Get();
    if (!group)
        return;
    // The statement after this one moves children().back(), the last child W::Btn has given the
    // button. The counter label and the badges are added to the same button further down and would
    // then be the last child, so the move has to stay ahead of them.
    Button* button = W::Btn("hintButton", *group, MIDDLE, {}, {220, 200}, W::ORANGE, "提示", "",
                            Call(*hints, &HintControl::OnClickHint));
    // The badges sit at the top: from level 4 the banner covers the bottom of the screen.
    RectTransform::Of(button->gameObject().transform().children().back()->gameObject()).anchoredPosition = {
        0, -24};
    hints->hintButton = button;
    hints->hintGroup = group;
    hints->hintBtnAnimator = Pop(button->gameObject());
    Text* progress = W::Label("hintTxt", button->gameObject(), {1, 1}, {-6, -14}, {66, 50}, 30, "0/3");
    progress->bold = true;
    hints->hintTxt = progress;
    Text* price = nullptr;
    hints->costParent = PriceBadge("hintCost", button->gameObject(), {8, -12}, &price, "10");
    hints->hintCostTxt = price;
    hints->rewardObj = VideoBadge("hintReward", button->gameObject(), {8, -12});
    // Both badges sit at the same offset {8, -12}, so the video badge starts hidden and the price
    // shows first.
    hints->rewardObj->SetActive(false);
    // The fall-mode button calls the same OnClickHint as the normal one; HintControl gets a
    // separate set of handles for its widgets. Without a fall-mode view those handles stay unset.
    if (SceneObject* fall = view.fallModePlayView.Get()) {
        // Fall mode's hint: one more removal, above the goal line and clear of the banner.
        Button* more = W::Btn("hintButtonFALL", *fall, {1, 0}, {-40, 330}, {220, 200}, W::ORANGE, "+1",
                              "cross", Call(*hints, &HintControl::OnClickHint));
        hints->hintBtnAnimatorFALL = Pop(more->gameObject());
        Text* fallPrice = nullptr;
        // The label is made from the cost constant, so the price on the button follows a change of
        // that constant.
        hints->costParentFALL = PriceBadge("hintCostFALL", more->gameObject(), {8, -12}, &fallPrice,
                                           std::to_string(HintControl::ADD_DELETE_COST));
        hints->rewardObjFALL = VideoBadge("hintRewardFALL", more->gameObject(), {8, -12});
        hints->rewardObjFALL->SetActive(false);
    }
    view.hintAlert = Call(*hints, &HintControl::Alert);
    // This adds to a list, while `hintAlert` above holds one call that is replaced. A second Build
    // would therefore add a second listener.
    CoinControl::Instance()->coinsChanged.push_back(Call(*hints, &HintControl::CoinsChanged));
}

/// The refill offer: a dimmed screen over the play screen with a video and a coin button.
SceneObject* BuildRefillOffer(SceneObject& playScreen, SuperBeamCounter& counter) {
    // Parented to the play screen, so the offer belongs to that screen, and its three buttons all
    // lead back to the counter: close, free refill by video, refill for coins.
    SceneObject* screen = W::Screen("superBeamBuyPanel", playScreen, W::DIM);
    SceneObject* card = W::Card(*screen, {900, 760}, "超级横梁", "superBeamBuyPanelCloseBtn",
                                Call(counter, &SuperBeamCounter::OnClickClose));
    W::Label("superBeamBuyPanelTxt", *card, MIDDLE, {0, 130}, {780, 130}, 52, "超级横梁用完了!\n再来5根?");
    W::Btn("superBeamFreeBtn", *card, {0.5f, 0}, {0, 290}, {620, 160}, W::GREEN, "看视频 +5", "play",
           Call(counter, &SuperBeamCounter::OnClickGetFree));
    W::Btn("superBeamBuyBtn", *card, {0.5f, 0}, {0, 90}, {620, 160}, W::ORANGE,
           std::to_string(SuperBeamCounter::REFILL_COST) + " 金币 +5", "coin",
           Call(counter, &SuperBeamCounter::OnClickBuy));
    // Built hidden; the counter gets the screen as `buyPanel`.
    screen->SetActive(false);
    return screen;
}

// Each widget is optional: a missing one leaves the matching handle of the counter unset and the
// rest is still wired.
void BuildSuperBeams(ViewControl& view) {
    auto* counter = SceneObject::Create("SuperBeamCounter")->AddComponent<SuperBeamCounter>();
    if (SceneObject* shown = view.superBeams.Get()) {
        Text* count = W::Label("superBeamsTxt", *shown, {1, 0.5f}, {-20, 0}, {130, 100}, 56, "");
        count->bold = true;
        counter->countTxt = count;
    }
    if (SceneObject* group = view.beamSelectionBtn.Get())
        if (auto* buttons = group->GetComponent<BeamBtnsHandle>()) {
            counter->beamBtnsHandle = buttons;
            // The link goes both ways: the counter holds the beam buttons, and the buttons report
            // a super beam selection to the counter.
            buttons->superBeamSelected = Call(*counter, &SuperBeamCounter::OnSelected);
        }
    if (SceneObject* play = view.gamePlayView.Get())
        counter->buyPanel = BuildRefillOffer(*play, *counter);
    // Set regardless of which widgets were found, so beams drawn are reported to the counter even
    // without its label.
    DrawControl::Instance()->superBeamUsed = Call(*counter, &SuperBeamCounter::Used);
}

// Returns null when there is no play screen; Build then holds an empty handle and skips this
// booster at level set-up.
GPExtendBudget* BuildExtendBudget(ViewControl& view) {
    SceneObject* play = view.gamePlayView.Get();
    if (!play)
        return nullptr;
    // The click action is null here because the component that handles it lives on this very
    // button and can't exist before it. The listener is added once the component is there.
    Button* button =
        W::Btn("extendBudgetBtn", *play, {1, 1}, {-14, -350}, {130, 150}, W::GREEN, "+5", "", nullptr);
    // Moves the caption up to make room for the price at the bottom edge. It must run before the
    // price and video groups become the last children.
    RectTransform::Of(button->gameObject().transform().children().back()->gameObject()).anchoredPosition = {
        0, 22};
    auto* extend = button->gameObject().AddComponent<GPExtendBudget>();
    extend->button = button;
    button->onClick.AddListener(Call(*extend, &GPExtendBudget::OnClickBtn));
    SceneObject* cost = W::Place("extendBudgetCost", button->gameObject(), {0.5f, 0}, {0, 8}, {120, 50});
    W::Icon("extendBudgetCostCoin", *cost, {0, 0.5f}, {4, 0}, {40, 40}, "coin", W::GOLD);
    W::Label("extendBudgetCostTxt", *cost, {1, 0.5f}, {-4, 0}, {80, 50}, 36,
             std::to_string(GPExtendBudget::cost), W::GOLD)
        ->bold = true;
    extend->costBg = cost;
    // Takes exactly the place of the price group, hence hidden at first.
    SceneObject* video = W::Place("extendBudgetRv", button->gameObject(), {0.5f, 0}, {0, 8}, {120, 50});
    W::Icon("extendBudgetRvIcon", *video, MIDDLE, {}, {44, 44}, "play", Color::White());
    video->SetActive(false);
    extend->rvBg = video;
    // A child of the play screen, not of the button, with the button's anchor, offset and size, so
    // it covers the button but doesn't depend on the button being active.
    Text* added = W::Label("extendBudgetAdded", *play, {1, 1}, {-14, -350}, {130, 150}, 60, "+5", W::GOLD);
    added->bold = true;
    Pop(added->gameObject())->defaultState = "play";
    added->gameObject().SetActive(false);
    extend->addAnimation = &added->gameObject();
    CoinControl::Instance()->coinsChanged.push_back(Call(*extend, &GPExtendBudget::CoinsChanged));
    return extend;
}
} // namespace

void BoosterScene::Build(ViewControl& view) {
    BuildHint(view);
    BuildSuperBeams(view);
    // The raw pointer may be null; the handle turns that into a check at each call.
    Handle<GPExtendBudget> extend(BuildExtendBudget(view));
    Handle<HintControl> hints(HintControl::Instance());
    // Assigned, not appended: this one function serves both boosters, and a later assignment would
    // disconnect them. The hint beam count concerns the hint alone.
    LevelControl::Instance()->levelInited = [hints, extend](int hintBeamCount) {
        if (HintControl* h = hints.Get())
            h->LevelInited(hintBeamCount);
        if (GPExtendBudget* e = extend.Get())
            e->LevelInited();
    };
}

} // namespace spanfall
