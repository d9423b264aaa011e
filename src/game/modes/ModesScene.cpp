/*
 * Attaches the fall mode and bonus level components to screens that already exist and builds the
 * widgets they work on. Build makes the FallModeControl, then handles each screen on its own, so a
 * missing screen costs only its own part. The helpers store the widgets that change later in
 * fields of the component concerned, and handlers that call a component go through a handle and do
 * nothing once it is gone. The stage groups are not created here as objects but described as a
 * Template, which the selection panel receives.
 */
#include "game/modes/ModesScene.h"

#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/flow/GameController.h"
#include "game/modes/BonusLevelUnlock.h"
#include "game/modes/FallButtonGroup.h"
#include "game/modes/FallModeButton.h"
#include "game/modes/FallModeControl.h"
#include "game/modes/FallModeSelectionPanel.h"
#include "game/modes/FallModeUnlockPanel.h"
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
    // Member access binds tighter than the address operator, so this keeps the address of the
    // button's object, not of the Button, and the offer can switch the whole button on and off.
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
    // Below the coin counter and clear of the level indicator.
    SceneObject* counter = W::Place("deleteCounter", screen, {1, 1}, {-130, -430}, {240, 150});
    auto* background = counter->AddComponent<Image>();
    background->color = W::CARD;
    background->cornerRadius = 40;
    W::Icon("deleteIcon", *counter, {0, 0.5f}, {50, 0}, {70, 70}, "cross", W::RED);
    Text* left = W::Label("deleteTxt", *counter, {1, 0.5f}, {-20, 0}, {100, 140}, 84, "0");
    left->bold = true;
    fall.deleteTxt = left;
    auto* pop = counter->AddComponent<Animator>();
    AnimationClip play;
    play.name = "play";
    // Starts at 1.4 times the size and shrinks to normal in 0.35 seconds; OutBack overshoots its
    // end, so the counter dips slightly below full size before it settles.
    play.tweens.push_back(Tween::Scale({1.4f, 1.4f, 1}, {1, 1, 1}, 0.35f, Ease::OutBack));
    pop->AddState(std::move(play));
    fall.addAnimator = pop;
}

// Looks at direct children only and returns the first match in child order, or null; a deeper
// object of that name is not found.
SceneObject* Child(SceneObject& parent, const std::string& name) {
    for (Transform* child : parent.transform().children())
        if (child->gameObject().name == name)
            return &child->gameObject();
    return nullptr;
}

Template Widget(const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                std::function<void(SceneObject&)> add) {
    Template t;
    t.name = name;
    // The values are captured by copy because the template applies this to objects made after
    // Widget has returned. Placement is registered before `add`, ahead of the widget's own
    // components.
    t.With([anchor, position, size](SceneObject& o) { RectTransform::Of(o).Place(anchor, position, size); });
    t.With(std::move(add));
    return t;
}

Template TextWidget(const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, float fontSize,
                    const std::string& text) {
    return Widget(name, anchor, position, size, [fontSize, text](SceneObject& o) {
        auto* t = o.AddComponent<Text>();
        t->fontSize = fontSize;
        t->bold = true;
        t->SetText(text);
    });
}

/// One row of four stage buttons with the shade and the button of its video unlock.
Template GroupTemplate() {
    const Vector2 middle{0.5f, 0.5f};
    Template group;
    group.name = "fallButtonGroup";
    group.With([](SceneObject& o) {
        RectTransform::Of(o);
        o.AddComponent<FallButtonGroup>();
    });
    for (int i = 0; i < 4; ++i) {
        // Centres sit at x -330, -110, 110 and 330; at 190 wide that leaves gaps of 30, and the
        // row spans 850, inside the 900 of the shade.
        Template stage = Widget("fallStageBtn" + std::to_string(i), middle, {-330.0f + 220.0f * i, 0},
                                {190, 190}, [](SceneObject& o) {
                                    auto* face = o.AddComponent<Image>();
                                    face->color = FallModeButton::LOCKED;
                                    face->cornerRadius = 56;
                                    o.AddComponent<Button>();
                                    o.AddComponent<FallModeButton>();
                                });
        stage.Child(TextWidget("lvlTxt", middle, {}, {180, 120}, 76, ""));
        Template done = Widget("doneObj", {1, 1}, {-30, -30}, {70, 70}, [](SceneObject& o) {
            auto* mark = o.AddComponent<Image>();
            mark->sprite = Sprite::Icon("check");
            mark->color = W::GREEN;
            // The mark lies over the button, so it must not catch the tap meant for it.
            mark->raycastTarget = false;
        });
        // Off in the template, so a new stage shows no mark until something switches it on.
        done.active = false;
        stage.Child(std::move(done));
        group.Child(std::move(stage));
    }
    // Added after the stage buttons and before the unlock button, so the child order puts the
    // shade over the stages and the unlock button over the shade.
    group.Child(Widget("rvBg", middle, {}, {900, 220}, [](SceneObject& o) {
        auto* shade = o.AddComponent<Image>();
        shade->color = {0, 0, 0, 0.6f};
        shade->cornerRadius = 40;
    }));
    Template unlock = Widget("unlockBtn", middle, {}, {520, 150}, [](SceneObject& o) {
        auto* face = o.AddComponent<Image>();
        face->color = W::GREEN;
        face->cornerRadius = 45;
        o.AddComponent<Button>();
    });
    unlock.Child(Widget("unlockBtnIcon", {0, 0.5f}, {80, 0}, {80, 80}, [](SceneObject& o) {
        auto* icon = o.AddComponent<Image>();
        icon->sprite = Sprite::Icon("play");
        icon->raycastTarget = false;
    }));
    // Shifted 40 to the right of the middle to leave room for the icon at the left edge.
    unlock.Child(TextWidget("unlockBtnTxt", middle, {40, 0}, {380, 140}, 54, "看视频解锁"));
    group.Child(std::move(unlock));
    return group;
}

/// The scrolled list of stage groups inside the selection screen's card.
void BuildStageSelection(SceneObject& screen) {
    auto* panel = screen.AddComponent<FallModeSelectionPanel>();
    SceneObject* card = Child(screen, screen.name + "Card");
    // Without a card the list goes straight onto the screen, with the same offset and size.
    SceneObject* viewport =
        W::Place("fallStageList", card ? *card : screen, {0.5f, 0.5f}, {0, -90}, {940, 1240});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    // The container starts with no height, since it holds no group yet. Scroll and panel must
    // point at this same object: the panel fills what the scroll moves.
    SceneObject* content = W::Place("container", *viewport, {0.5f, 1}, {}, {940, 0});
    scroll->content = &RectTransform::Of(*content);
    // A child of the container, so the notice scrolls along with the groups.
    Text* notice = W::Label("unlockTxt", *content, {0.5f, 0.5f}, {}, {880, 170}, 50, "");
    notice->color = W::GOLD;
    panel->scroll = scroll;
    panel->container = &RectTransform::Of(*content);
    panel->unlockTxt = notice;
    panel->groupWithRVTemplate = GroupTemplate();
}

/// The offer to open this block's stages with a video.
FallModeUnlockPanel* BuildUnlockOffer(SceneObject& screen) {
    auto* offer = screen.AddComponent<FallModeUnlockPanel>();
    SceneObject* card = Child(screen, screen.name + "Card");
    SceneObject& on = card ? *card : screen;
    W::Label("fallUnlockTxt", on, {0.5f, 0.5f}, {0, 40}, {820, 200}, 52,
             "看一段视频,解锁新的倒塌关卡,\n马上开始玩!");
    Handle<FallModeUnlockPanel> self(offer);
    W::Btn("fallUnlockPlayBtn", on, {0.5f, 0}, {0, 130}, {620, 170}, W::GREEN, "看视频玩", "play", [self] {
        if (self)
            self->OnClickPlay();
    });
    return offer;
}
} // namespace

FallModeUnlockPanel* ModesScene::Build(ViewControl& view) {
    auto* fall = SceneObject::Create("FallModeControl")->AddComponent<FallModeControl>();
    if (SceneObject* screen = view.fallModePlayView.Get())
        BuildDeleteCounter(*fall, *screen);
    if (SceneObject* selection = view.fallModeStageSelectionView.Get())
        BuildStageSelection(*selection);
    if (SceneObject* bonus = view.bonusLvlUnlock.Get())
        BuildBonusOffer(*bonus);
    // Only this offer is handed back; a null result tells the caller that its screen does not
    // exist.
    SceneObject* offer = view.fallUnlockRVView.Get();
    return offer ? BuildUnlockOffer(*offer) : nullptr;
}

} // namespace spanfall
