/*
 * Builds the battle's controller and widgets in code and connects them. Build creates the
 * BattleControl first, because each builder stores its widgets in the controller's fields, through
 * which the controller later shows, hides and fills them. In the other direction, buttons call
 * back through handles, so a click after their target is gone does nothing. Turn widgets and the
 * start, win and lose panels are children of the play view and vanish with it; the search and
 * unlock panels hang on the canvas, since they appear while the play view is hidden.
 */
#include "game/modes/BattleScene.h"

#include "engine/ui/RectTransform.h"
#include "game/construction/InputController.h"
#include "game/economy/EconomyScene.h"
#include "game/modes/BattleControl.h"
#include "game/modes/BattleWinPanel.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <string>

namespace spanfall {

namespace {
using W = ScreenWidgets;

// Anchors are fractions of the parent, with y = 1 at its top. Offsets from TOP are therefore
// negative to go down, and offsets from BOTTOM positive to go up.
constexpr Vector2 MIDDLE{0.5f, 0.5f};
constexpr Vector2 TOP{0.5f, 1};
constexpr Vector2 BOTTOM{0.5f, 0};
constexpr float START_PANEL_SECONDS = 1.5f;
constexpr float SWAP_VISUAL_SECONDS = 0.8f;

/// A name in its row: one line that fits it, never read as markup.
Text* Name(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
           float fontSize, TextAnchor alignment) {
    // Created empty; BattleControl::ShowNames writes the text at each search.
    Text* t = W::Label(name, parent, anchor, position, size, fontSize, "");
    t->bold = true;
    t->richText = false;
    t->fitWidth = true;
    t->alignment = alignment;
    return t;
}

struct NameTexts {
    Text* player;
    Text* enemy;
};

/// The player left, "VS" in the middle, the opponent right, in a row of `width` at `y` below
/// the top of `parent`.
NameTexts NamesRow(const std::string& prefix, SceneObject& parent, float y, float width) {
    // The 160 kept free in the middle holds the 120 wide "VS" and a gap of 20 on either side. For
    // a width of 1000 each name gets 420.
    const float side = (width - 160) / 2;
    Text* vs = W::Label(prefix + "VsTxt", parent, TOP, {0, y}, {120, 90}, 64, "VS", W::GOLD);
    vs->bold = true;
    // Names are centred in their halves: at width 1000 the player's sits at -500 + 210 = -290 and
    // the opponent's at 290. Each is aligned towards the middle, so short names stay next to the
    // "VS".
    return {Name(prefix + "PlayerNameTxt", parent, TOP, {-width / 2 + side / 2, y}, {side, 90}, 60,
                 TextAnchor::MiddleRight),
            Name(prefix + "EnemyNameTxt", parent, TOP, {width / 2 - side / 2, y}, {side, 90}, 60,
                 TextAnchor::MiddleLeft)};
}

// Turns a BattleControl method into a click handler. The handle is looked up at click time, not
// when the button is built, so the handler may outlive the controller.
std::function<void()> Call(Handle<BattleControl> battle, void (BattleControl::*action)()) {
    return [battle, action] {
        if (BattleControl* b = battle.Get())
            (b->*action)();
    };
}

void BuildMainButton(BattleControl& battle, ViewControl& view) {
    SceneObject* menu = view.mainView.Get();
    // Without a main view there is no place for the button; battleButton stays unset and VSInited
    // then has nothing to show.
    if (!menu)
        return;
    battle.battleButton = &W::Btn("battleBtn", *menu, BOTTOM, {0, 800}, {480, W::TOUCH}, W::RED, "对战",
                                  "star", Call(&battle, &BattleControl::SearchBattle))
                               ->gameObject();
    // Hidden until VSInited finds the player in the cohort that is offered battles.
    battle.battleButton->SetActive(false);
}

void BuildUnlockPanel(BattleControl& battle, SceneObject& canvas) {
    SceneObject* screen = W::Screen("battleUnlockPanel", canvas, W::DIM);
    // The close handler is owned by a widget inside this very screen, so it refers to the screen
    // by handle and not by bare pointer.
    Handle<SceneObject> self(screen);
    SceneObject* card = W::Card(*screen, {900, 700}, "对战", "battleUnlockPanelCloseBtn", [self] {
        if (self)
            self->SetActive(false);
    });
    W::Icon("battleUnlockLock", *card, MIDDLE, {0, 60}, {150, 150}, "lock", W::GOLD);
    battle.unlockCondTxt =
        W::Label("unlockCondTxt", *card, MIDDLE, {0, -170}, {800, 150}, 52,
                 "在主模式下通过关卡" + std::to_string(BattleControl::UNLOCK_LEVEL_NUMBER - 1) + "后解锁。");
    battle.unlockPanel = screen;
    screen->SetActive(false);
}

void BuildSearchPanel(BattleControl& battle, SceneObject& canvas) {
    SceneObject* screen = W::Screen("battleSearchPanel", canvas, W::DIM);
    // No close action is passed: the search ends by itself when StartGame hides the panel after
    // START_DELAY.
    SceneObject* card = W::Card(*screen, {840, 600}, "对战", "", nullptr);
    W::Icon("battleSearchIcon", *card, MIDDLE, {0, -20}, {120, 120}, "ring", W::GOLD);
    W::Label("battleSearchTxt", *card, MIDDLE, {0, -170}, {760, 100}, 56, "正在寻找对手...");
    battle.searchPanel = screen;
    screen->SetActive(false);
}

/// The turn, the countdown and the swap over the play field, which stays free for touches.
void BuildTurnWidgets(BattleControl& battle, SceneObject& screen) {
    Handle<BattleControl> b(&battle);
    W::IconBtn("battleHomeBtn", screen, {0, 1}, {30, -30}, {W::TOUCH, W::TOUCH}, W::GREY, "arrow_left",
               "主页", Call(b, &BattleControl::BackToMenu));
    SceneObject* row = W::Place("battleNamesRow", screen, TOP, {0, -420}, {1000, 190});
    auto* background = row->AddComponent<Image>();
    background->color = {0, 0, 0, 0.45f};
    background->cornerRadius = 40;
    // The row lies over the stage; as a raycast target it would swallow double taps meant for
    // beams behind it.
    background->raycastTarget = false;
    NameTexts names = NamesRow("battle", *row, -10, 1000);
    battle.playerNameTxt = names.player;
    battle.enemyNameTxt = names.enemy;
    Text* yourTurn = W::Label("yourTurnObj", *row, {0, 1}, {40, -105}, {420, 70}, 46, "你的回合", W::GREEN);
    yourTurn->alignment = TextAnchor::MiddleLeft;
    battle.yourTurnObj = &yourTurn->gameObject();
    Text* enemiesTurn =
        W::Label("enemiesTurnObj", *row, {1, 1}, {-40, -105}, {420, 70}, 46, "对手回合", W::RED);
    enemiesTurn->alignment = TextAnchor::MiddleRight;
    battle.enemiesTurnObj = &enemiesTurn->gameObject();

    SceneObject* timer = W::Place("timerObj", screen, TOP, {0, -620}, {220, 220});
    auto* disc = timer->AddComponent<Image>();
    disc->color = {0, 0, 0, 0.5f};
    // Half of the 220 side, which rounds the square into a full circle.
    disc->cornerRadius = 110;
    disc->raycastTarget = false;
    // The "3" is only a starting text; Timer writes WAIT_TIME here whenever a countdown begins.
    Text* count = W::Label("timerTxt", *timer, MIDDLE, {}, {200, 200}, 150, "3", W::GOLD);
    count->bold = true;
    battle.timerTxt = count;
    battle.timerObj = timer;
    timer->SetActive(false);

    // Gets no text or icon of its own, because its caption and one of two price areas are added as
    // children below.
    Button* swap = W::Btn("swapBtn", screen, BOTTOM, {0, 240}, {620, 180}, W::BLUE, "", "",
                          Call(b, &BattleControl::OnClickSwap));
    Text* swapTxt = W::Label("swapBtnTxt", swap->gameObject(), {0, 0.5f}, {50, 0}, {260, 120}, 64, "换手");
    swapTxt->bold = true;
    // Shares its position and size with rvBg below. CoinsChanged shows exactly one of the two, so
    // both can use the same spot; until its first call neither is hidden.
    SceneObject* cost = W::Place("costBg", swap->gameObject(), {1, 0.5f}, {-30, 0}, {270, 130});
    W::Icon("swapCostIcon", *cost, {0, 0.5f}, {10, 0}, {90, 90}, "coin", W::GOLD);
    W::Label("swapCostTxt", *cost, {1, 0.5f}, {0, 0}, {160, 110}, 60,
             std::to_string(BattleControl::SWAP_COST), W::GOLD)
        ->bold = true;
    SceneObject* rv = W::Place("rvBg", swap->gameObject(), {1, 0.5f}, {-30, 0}, {270, 130});
    W::Icon("swapRvIcon", *rv, {0, 0.5f}, {10, 0}, {90, 90}, "play");
    W::Label("swapRvTxt", *rv, {1, 0.5f}, {0, 0}, {160, 110}, 56, "视频");
    battle.swapBtn = &swap->gameObject();
    battle.costBg = cost;
    battle.rvBg = rv;
    // TurnToggle brings it up on the player's turns once more than two beams have been removed.
    battle.swapBtn->SetActive(false);

    Text* swapped = W::Label("swapVisual", screen, MIDDLE, {0, 150}, {800, 160}, 110, "换手!", W::GOLD);
    swapped->bold = true;
    // BattleControl shows this text in DoSwap and has no code to hide it, so ending it is left to
    // the popup and the time given here.
    W::Popup(swapped->gameObject(), SWAP_VISUAL_SECONDS);
    battle.swapVisual = &swapped->gameObject();

    Text* intro = W::Label("battleIntroView", screen, BOTTOM, {0, 460}, {1000, 180}, 52,
                           "轮流双击移除一根横梁。\n谁让负载掉下去,谁就输!");
    // StartGame shows this once, with the first battle's lesson, and the first removal or
    // BackToMenu hides it.
    battle.introView = &intro->gameObject();
    intro->gameObject().SetActive(false);
}

/// "VS" with both names, greeting the battle and fading.
void BuildStartPanel(BattleControl& battle, SceneObject& screen) {
    SceneObject* card = W::Place("battleStartPanel", screen, MIDDLE, {0, 100}, {940, 300});
    auto* background = card->AddComponent<Image>();
    background->color = W::CARD;
    background->cornerRadius = 48;
    background->raycastTarget = false;
    NameTexts names = NamesRow("battleStart", *card, -105, 940);
    battle.playerNameTxtStartPanel = names.player;
    battle.enemyNameTxtStartPanel = names.enemy;
    // As with the swap text, StartGame only switches the card on; going away again is the popup's
    // part, after START_PANEL_SECONDS.
    W::Popup(*card, START_PANEL_SECONDS);
    battle.startPanel = card;
}

void BuildWinPanel(BattleControl& battle, SceneObject& screen) {
    SceneObject* dim = W::Screen("battleWinPanel", screen, W::DIM);
    SceneObject* card = W::Card(*dim, {940, 1400}, "胜利!", "", nullptr);
    // The panel logic sits on the full-screen dim, the same object that BattleControl switches as
    // winPanel, while the widgets it drives are handed over one by one below.
    auto* panel = dim->AddComponent<BattleWinPanel>();
    NameTexts names = NamesRow("battleWin", *card, -260, 900);
    battle.playerNameTxtWinPanel = names.player;
    battle.enemyNameTxtWinPanel = names.enemy;

    SceneObject* reward = W::Place("battleRewardRow", *card, TOP, {0, -420}, {600, 120});
    W::Icon("battleRewardCoin", *reward, {0, 0.5f}, {100, 0}, {100, 100}, "coin", W::GOLD);
    // The amount is a starting text; the label goes to the panel as collectTxt so that it can be
    // rewritten.
    Text* collect = W::Label("collectTxt", *reward, MIDDLE, {40, 0}, {240, 120}, 90, "50", W::GOLD);
    collect->bold = true;
    panel->collectTxt = collect;
    Text* x = W::Label("battleXTxt", *reward, {1, 0.5f}, {-20, 0}, {150, 110}, 72, "", W::ORANGE);
    x->bold = true;
    panel->xTxt = x;
    auto* pop = x->gameObject().AddComponent<Animator>();
    AnimationClip play;
    play.name = "play";
    // The multiplier shrinks from 1.8 times its size to normal in 0.35 seconds; OutBack carries it
    // slightly past the target before it settles.
    play.tweens.push_back(Tween::Scale({1.8f, 1.8f, 1}, {1, 1, 1}, 0.35f, Ease::OutBack));
    // The clip is moved into the animator, so its name and tweens have to be set before this line.
    pop->AddState(std::move(play));
    panel->xTxtAnimator = pop;
    x->gameObject().SetActive(false);

    Handle<BattleWinPanel> p(panel);
    // The counterpart of Call for BattleWinPanel, whose methods have another member pointer type.
    // The handle is copied into each handler, since this local lambda ends with the function.
    auto call = [p](void (BattleWinPanel::*action)()) {
        return [p, action] {
            if (BattleWinPanel* target = p.Get())
                (target->*action)();
        };
    };
    // The bar reports each value through the callback to UpdateX, and its arrow animator is given
    // to the panel, so bar and panel need no knowledge of each other's widgets.
    EconomyScene::MultiplierBar bar = EconomyScene::BuildMultiplierBar(*card, {0, -640}, [p](int value) {
        if (BattleWinPanel* target = p.Get())
            target->UpdateX(value);
    });
    panel->xAnimator = bar.arrow;

    Button* getX = W::Btn("battleGetXBtn", *card, BOTTOM, {0, 420}, {640, 190}, W::GREEN, "", "",
                          call(&BattleWinPanel::OnClickGetX));
    Text* claim = W::Label("battleClaimTxt", getX->gameObject(), MIDDLE, {0, 25}, {560, 90}, 64, "领取2倍");
    claim->bold = true;
    panel->claimTxt = claim;
    panel->coinTxt =
        W::Label("battleXCoinTxt", getX->gameObject(), MIDDLE, {0, -50}, {560, 60}, 44, "", W::GOLD);
    panel->getXButton = &getX->gameObject();
    panel->noTnxBtn = &W::Btn("battleNoTnxBtn", *card, BOTTOM, {0, 210}, {420, 150}, W::GREY, "领取", "",
                              call(&BattleWinPanel::OnClickNoTnx))
                           ->gameObject();
    // Overlaps both claim buttons: it sits at 300 with a height of 190, between theirs at 420 and
    // 210. They cannot be used side by side, and as none is hidden here, choosing what shows is
    // left to BattleWinPanel.
    panel->searchBtn = &W::Btn("battleWinSearchBtn", *card, BOTTOM, {0, 300}, {640, 190}, W::GREEN,
                               "再来一局", "star", call(&BattleWinPanel::OnClickSearch))
                            ->gameObject();
    // Leaving goes straight to the controller, whereas the search button above goes through
    // BattleWinPanel first.
    W::IconBtn("battleWinHomeBtn", *card, {0, 0}, {40, 40}, {W::TOUCH, W::TOUCH}, W::GREY, "arrow_left",
               "主页", Call(&battle, &BattleControl::BackToMenu));
    battle.winPanel = dim;
    dim->SetActive(false);
}

void BuildLosePanel(BattleControl& battle, SceneObject& screen) {
    SceneObject* dim = W::Screen("battleLosePanel", screen, W::DIM);
    SceneObject* card = W::Card(*dim, {940, 900}, "失败!", "", nullptr);
    NameTexts names = NamesRow("battleLose", *card, -260, 900);
    battle.playerNameTxtLosePanel = names.player;
    battle.enemyNameTxtLosePanel = names.enemy;
    // The text can blame the player outright, because OnFallComplete opens this panel only when
    // the load falls on the player's turn.
    W::Label("battleLoseTxt", *card, TOP, {0, -400}, {840, 90}, 50, "你的移除让负载掉了下去。");
    Handle<BattleControl> b(&battle);
    // There is no reward to settle after a loss, so the rematch button calls OnSearch directly,
    // which also hides this panel.
    W::Btn("battleLoseSearchBtn", *card, BOTTOM, {0, 230}, {640, 190}, W::GREEN, "再来一局", "star",
           Call(b, &BattleControl::OnSearch));
    W::IconBtn("battleLoseHomeBtn", *card, {0, 0}, {40, 40}, {W::TOUCH, W::TOUCH}, W::GREY, "arrow_left",
               "主页", Call(b, &BattleControl::BackToMenu));
    battle.losePanel = dim;
    dim->SetActive(false);
}
} // namespace

void BattleScene::Build(ViewControl& view) {
    auto* battle = SceneObject::Create("BattleControl")->AddComponent<BattleControl>();
    battle->inputController = InputController::Instance();
    // Taken from the view, so tutorialOnLevel has to be set before Build is called; otherwise the
    // lesson runs without its pointing hand.
    battle->tutorial = view.tutorialOnLevel;
    BuildMainButton(*battle, view);
    SceneObject* menu = view.mainView.Get();
    Transform* canvasTransform = menu ? menu->transform().parent() : nullptr;
    // Without a main view or a parent for it the controller still exists, but its widget fields
    // stay unset, which BattleControl tolerates.
    if (!canvasTransform)
        return;
    SceneObject& canvas = canvasTransform->gameObject();
    // Fully transparent, so that the stage being played stays visible behind the turn widgets.
    SceneObject* play = W::Screen("battlePlayView", canvas, {0, 0, 0, 0});
    BuildTurnWidgets(*battle, *play);
    BuildStartPanel(*battle, *play);
    BuildWinPanel(*battle, *play);
    BuildLosePanel(*battle, *play);
    battle->playPanel = play;
    // Hidden until StartGame shows it; the panels built inside it stay out of sight with it.
    play->SetActive(false);
    BuildSearchPanel(*battle, canvas);
    BuildUnlockPanel(*battle, canvas);
}

} // namespace spanfall
