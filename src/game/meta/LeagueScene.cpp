/*
 * Builds the league's objects in code and connects them to LeaderBoardControl, which later fills
 * and toggles them. Build adds the controller first, because the builders store widget handles in
 * its fields and the button callbacks look it up through League. The board and the message panels
 * are created hidden on one canvas. The last step connects two buttons of the existing
 * ViewControl, so that must be present before Build runs.
 */
#include "game/meta/LeagueScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/LBListView.h"
#include "game/meta/LeaderBoardControl.h"
#include "game/meta/LocalPushNotification.h"
#include "game/meta/NameWidgets.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <string>

namespace spanfall {

namespace {
using W = ScreenWidgets;

constexpr float ROW_WIDTH = 860;
// Less than the slot distance of 180.5, which leaves a gap of 30.5 between neighbouring rows.
constexpr float ROW_HEIGHT = 150;
constexpr float LIST_WIDTH = 900;
constexpr float LIST_HEIGHT = 1080;
constexpr Color ROW_BG{0.16f, 0.19f, 0.27f, 1};

// Callbacks capture this handle and test it when they run, so a click after the controller is gone
// does nothing.
Handle<LeaderBoardControl> League() {
    return Handle<LeaderBoardControl>(LeaderBoardControl::Instance());
}

/// One list row in slot 0; the list view moves it to its slot.
LBItem* Row(const std::string& name, SceneObject& content) {
    SceneObject* row = W::Place(name, content, {0.5f, 1}, {0, LBListView::SlotY(0)}, {ROW_WIDTH, ROW_HEIGHT});
    // Rows are placed by their middle, as the list's slots are.
    RectTransform::Of(*row).pivot = {0.5f, 0.5f};
    auto* item = row->AddComponent<LBItem>();
    // Created before the card so that it lies behind it. The card is 16 smaller each way, so an
    // active highlight shows as a gold border 8 wide.
    SceneObject* highlight = W::Place(name + "PlayerBg", *row, {0.5f, 0.5f}, {}, {ROW_WIDTH, ROW_HEIGHT});
    auto* glow = highlight->AddComponent<Image>();
    glow->color = W::GOLD;
    glow->cornerRadius = 36;
    item->playerBg = highlight;
    highlight->SetActive(false);
    SceneObject* card = W::Place(name + "Bg", *row, {0.5f, 0.5f}, {}, {ROW_WIDTH - 16, ROW_HEIGHT - 16});
    auto* bg = card->AddComponent<Image>();
    bg->color = ROW_BG;
    bg->cornerRadius = 30;
    // Placed by their anchored edge: left-anchored ones from the left, right-anchored ones from the right.
    item->indexTxt = W::Label(name + "IndexTxt", *row, {0, 0.5f}, {20, 0}, {120, 100}, 52, "");
    Image* circle = W::Icon(name + "Circle", *row, {0, 0.5f}, {150, 0}, {110, 110}, "circle");
    item->firstNBg = circle;
    // A child of the circle, so the initial stays centred on it wherever the circle is placed.
    item->nameFirstTxt =
        W::Label(name + "FirstTxt", circle->gameObject(), {0.5f, 0.5f}, {}, {110, 110}, 56, "");
    item->nameTxt = NameWidgets::Label(name + "NameTxt", *row, {285, 0}, {300, 100}, 50);
    SceneObject* star =
        &W::Icon(name + "StarBg", *row, {1, 0.5f}, {-190, 0}, {70, 70}, "star", W::GOLD)->gameObject();
    item->starBg = star;
    item->scoreTxt = W::Label(name + "ScoreTxt", *row, {1, 0.5f}, {-30, 0}, {150, 100}, 52, "");
    return item;
}

void BuildList(SceneObject& card, LeaderBoardControl& league) {
    SceneObject* viewport =
        W::Place("leaderBoardList", card, {0.5f, 1}, {0, -420}, {LIST_WIDTH, LIST_HEIGHT});
    auto* list = viewport->AddComponent<LBListView>();
    // Must equal the real height, since the list centres rows with it: slot 10 lies at -1884.42,
    // and -540 + 1884.42 gives a scroll position of 1344.42.
    list->viewportHeight = LIST_HEIGHT;
    auto* scroll = viewport->AddComponent<ScrollRect>();
    // The remaining-time indicator appears only above SHOW_LIMIT, 1.03, which lies past the top,
    // so the list must be allowed to go beyond its end.
    scroll->pullPastTop = 260;
    list->scrollRect = scroll;
    SceneObject* content = SceneObject::Create("leaderBoardContent", &viewport->transform());
    RectTransform& rt = RectTransform::Of(*content);
    // Anchored and pivoted at the top edge, so that row heights count downwards from 0 as SlotY
    // expects. The anchors span the parent's width, so the 0 in sizeDelta means full width.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    // One slot more than there are rivals, for the player: 30 slots of 180.5 make 5415.
    int slots = league.rivalCount + 1;
    rt.sizeDelta = {0, LBListView::c_LbItemHeight * static_cast<float>(slots)};
    // The number of rows is fixed here, so `rivalCount` must have its final value before the scene
    // is built.
    for (int i = 0; i < league.rivalCount; ++i)
        list->lBItems.push_back(Row("lbItem" + std::to_string(i), *content));
    // Last, so that it is drawn over the rows it passes while the list scrolls behind it.
    list->myLbItem = Row("myLbItem", *content);
    Handle<LBListView> view(list);
    Handle<ScrollRect> scrollHandle(scroll);
    // The callback's own argument is ignored; the vertical position is read from the scroll view
    // itself.
    scroll->onValueChanged.AddListener([view, scrollHandle](float) {
        if (view && scrollHandle)
            view->ScrollChanged(scrollHandle->verticalNormalizedPosition());
    });

    // A child of the card, not of the scrolled content, so it keeps its place while the list is
    // pulled down. The hours text sits inside it and is visible only while the indicator is
    // active.
    SceneObject* indicator = W::Place("loadIndicator", card, {0.5f, 1}, {0, -430}, {700, 90});
    league.hoursTxt = W::Label("hoursTxt", *indicator, {0.5f, 0.5f}, {}, {700, 90}, 48, "", W::GOLD);
    indicator->SetActive(false);
    list->loadIndicator = indicator;
    // Replaces the default constant 1 with a curve that is low at both ends and peaks at 1.4
    // halfway.
    list->timeSpeedCurve.keys = {{0, 0.6f}, {0.5f, 1.4f}, {1, 0.6f}};
    league.listView = list;
}

void BuildBoard(SceneObject& canvas, LeaderBoardControl& league) {
    SceneObject* screen = W::Screen("leaderBoardPanel", canvas, W::DIM);
    auto h = League();
    // Closes through HideLeaderBoard instead of just hiding the screen, because the game's input
    // has to be enabled again.
    SceneObject* card = W::Card(*screen, {1000, 1640}, "", "leaderBoardCloseBtn", [h] {
        if (h)
            h->HideLeaderBoard();
    });
    league.beforeLeague = W::Icon("beforeLeague", *card, {0.5f, 1}, {-330, -130}, {90, 90}, "star");
    league.currentLeague = W::Icon("currentLeague", *card, {0.5f, 1}, {-200, -130}, {140, 140}, "star");
    league.leagueNameTxt = W::Label("leagueNameTxt", *card, {0.5f, 1}, {90, -130}, {420, 110}, 68, "");
    league.leagueNameTxt->bold = true;
    Image* avatar = W::Icon("proIcon", *card, {0.5f, 1}, {-330, -290}, {110, 110}, "circle");
    league.proIcon = avatar;
    league.proTxt = W::Label("proTxt", avatar->gameObject(), {0.5f, 0.5f}, {}, {110, 110}, 56, "");
    Text* changed = W::Label("changedTxt", *card, {0.5f, 1}, {60, -290}, {420, 100}, 60, "");
    changed->bold = true;
    BuildList(*card, league);
    // Has to follow BuildList, which sets `listView`.
    league.listView->changedTxt = changed;
    W::Label("leaderBoardHint", *card, {0.5f, 0}, {0, 40}, {900, 70}, 40, "完成关卡赢得星星,前15名晋级",
             {0.8f, 0.82f, 0.88f, 1});
    league.leaderBoardPanel = screen;
    screen->SetActive(false);
}

// The screen is what the controller shows and hides; the card is the parent for extra widgets such
// as a button.
struct Message {
    SceneObject* screen;
    SceneObject* card;
};

// Builds a hidden panel and hands its icon and text back through the reference parameters, so the
// controller can fill them later. The close button only hides the panel.
Message MessagePanel(SceneObject& canvas, const std::string& name, const std::string& title,
                     Handle<Image>& icon, Handle<Text>& text) {
    SceneObject* screen = W::Screen(name, canvas, W::DIM);
    Handle<SceneObject> self(screen);
    SceneObject* card = W::Card(*screen, {940, 900}, title, name + "CloseBtn", [self] {
        if (self)
            self->SetActive(false);
    });
    icon = W::Icon(name + "Icon", *card, {0.5f, 0.5f}, {0, 100}, {190, 190}, "star");
    text = W::Label(name + "Txt", *card, {0.5f, 0.5f}, {0, -90}, {840, 200}, 54, "");
    screen->SetActive(false);
    return {screen, card};
}

void BuildPanels(SceneObject& canvas, LeaderBoardControl& league) {
    Message congrats =
        MessagePanel(canvas, "congratsPanel", "晋级!", league.congratsIcon, league.congratsPanelTxt);
    // Fixed text: it has to be changed together with LeagueRules::PROMOTION_SUPER_BEAMS, which
    // sets the real reward.
    W::Label("congratsRewardTxt", *congrats.card, {0.5f, 0}, {0, 120}, {840, 80}, 48, "+5 超级横梁", W::GOLD);
    league.congratsPanel = congrats.screen;

    Message lost = MessagePanel(canvas, "lostPanel", "赛季结束", league.lostIcon, league.lostPanelTxt);
    auto h = League();
    W::Btn("buyNextLeagueBtn", *lost.card, {0.5f, 0}, {0, 120}, {560, 160}, W::GREEN, "晋级", "play", [h] {
        if (h)
            h->BuyNextLeague();
    });
    league.lostPanel = lost.screen;

    // Local handles suffice because this panel's text is set once here; the controller keeps only
    // the screen.
    Handle<Image> unlockedIcon;
    Handle<Text> unlockedTxt;
    league.unlockedPanel = MessagePanel(canvas, "unlockedPanel", "联赛", unlockedIcon, unlockedTxt).screen;
    unlockedTxt->SetText("联赛已解锁!完成关卡赢得星星");
}

// An unset object, or one without a Button, is skipped, so a view lacking one of the two buttons
// still works.
void WireButton(const Handle<SceneObject>& object) {
    SceneObject* o = object.Get();
    Button* button = o ? o->GetComponent<Button>() : nullptr;
    if (!button)
        return;
    auto h = League();
    button->onClick.AddListener([h] {
        if (h)
            h->ShowLeaderBoard();
    });
}
} // namespace

void LeagueScene::Build() {
    SceneObject::Create("LocalPushNotification")->AddComponent<LocalPushNotification>();
    auto* league = SceneObject::Create("LeaderBoardControl")->AddComponent<LeaderBoardControl>();
    SceneObject* canvas = SceneObject::Create("LeagueCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = LEAGUE_SORT;
    // The board comes before the message panels so that a result appearing while the board is open
    // is drawn over it.
    BuildBoard(*canvas, *league);
    BuildPanels(*canvas, *league);
    ViewControl* view = ViewControl::Instance();
    WireButton(view->leaderboardBtnGP);
    WireButton(view->leaderboardBtnFALL);
}

} // namespace spanfall
