#include "game/modes/ModesScene.h"

#include "engine/ui/Animator.h"
#include "game/flow/GameController.h"
#include "game/modes/BonusLevelUnlock.h"
#include "game/modes/FallModeControl.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
using W = ScreenWidgets;

/// The card offers the video and, later, the give-up; home is the only other way out, so
/// that nothing leaves the bonus level playable without the video.
void BuildBonusOffer(SceneObject& screen) {
    auto* offer = screen.AddComponent<BonusLevelUnlock>();
    SceneObject* card = W::Card(screen, {940, 1000}, "奖励关卡", "", nullptr);
    W::Btn("bonusLvlUnlockHomeBtn", *card, {0, 1}, {100, -100}, {W::TOUCH, W::TOUCH}, W::GREY, "",
           "arrow_left", [] { GameController::Instance()->MainMenu(); });
    W::Icon("bonusLvlUnlockCoin", *card, {0.5f, 1}, {0, -250}, {130, 130}, "coin", W::GOLD);
    W::Label("bonusLvlUnlockTxt", *card, {0.5f, 0.5f}, {0, 30}, {820, 140}, 50,
             "金币从天而降!\n看一段视频来玩这一关。");
    Handle<BonusLevelUnlock> self(offer);
    W::Btn("bonusLvlUnlockPlayBtn", *card, {0.5f, 0}, {0, 250}, {620, 170}, W::GREEN, "看视频玩", "play",
           [self] {
               if (self)
                   self->OnClickPlay();
           });
    offer->loseBtn = &W::Btn("bonusLvlUnlockLoseBtn", *card, {0.5f, 0}, {0, 70}, {620, 130}, W::GREY,
                             "放弃,下一关", "arrow_right",
                             [self] {
                                 if (self)
                                     self->OnLoseIt();
                             })
                          ->gameObject();
}

/// The removals left, top right of the fall-mode play screen; it pops when one is added.
void BuildDeleteCounter(FallModeControl& fall, SceneObject& screen) {
    SceneObject* counter = W::Place("deleteCounter", screen, {1, 1}, {-150, -110}, {240, 150});
    auto* background = counter->AddComponent<Image>();
    background->color = W::CARD;
    background->cornerRadius = 40;
    W::Icon("deleteIcon", *counter, {0, 0.5f}, {60, 0}, {80, 80}, "cross", W::RED);
    Text* left = W::Label("deleteTxt", *counter, {1, 0.5f}, {-70, 0}, {120, 140}, 84, "0");
    left->bold = true;
    fall.deleteTxt = left;
    auto* pop = counter->AddComponent<Animator>();
    AnimationClip play;
    play.name = "play";
    play.tweens.push_back(Tween::Scale({1.4f, 1.4f, 1}, {1, 1, 1}, 0.35f, Ease::OutBack));
    pop->AddState(std::move(play));
    fall.addAnimator = pop;
}
} // namespace

void ModesScene::Build(ViewControl& view) {
    auto* fall = SceneObject::Create("FallModeControl")->AddComponent<FallModeControl>();
    if (SceneObject* screen = view.fallModePlayView.Get())
        BuildDeleteCounter(*fall, *screen);
    if (SceneObject* bonus = view.bonusLvlUnlock.Get())
        BuildBonusOffer(*bonus);
}

} // namespace spanfall
