/*
 * Creates the widgets for the daily gifts and the double reward in code and connects them to their
 * controls. Build makes the canvas, BuildDaily creates DailyRewardControl and fills its panels
 * from the gift table, and BuildDouble adds offers to the screens of the view and hands them to
 * the DoubleRewardControl that already exists. The controls receive the widgets through their
 * fields, and presses travel back through callbacks that hold handles. ShopControl with its icon
 * lists, CoinCreator and DoubleRewardControl must be in place before Build runs.
 */
#include "game/economy/RewardsScene.h"

#include "engine/ui/Canvas.h"
#include "game/economy/CoinCreator.h"
#include "game/economy/DailyRewardControl.h"
#include "game/economy/DoubleRewardControl.h"
#include "game/economy/ShopControl.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <string>

namespace spanfall {

namespace {
using W = ScreenWidgets;

/// The gifts of days 1 to 7, in order: coins, or the shop's reward look of a kind (item 3
/// of its row, which only the daily gifts give).
struct Gift {
    // Decides how value is read: as an amount of coins for COIN, as an index into the shop's row
    // for WOOD and IRON.
    DayItemType type;
    int value;
};
// The position is the day: entry 0 is day 1. Tile lays out seven entries, so a different count
// needs its position rules changed too.
constexpr Gift GIFTS[] = {{DayItemType::COIN, 100}, {DayItemType::WOOD, 3}, {DayItemType::COIN, 200},
                          {DayItemType::COIN, 250}, {DayItemType::IRON, 3}, {DayItemType::COIN, 400},
                          {DayItemType::COIN, 500}};

std::string Caption(Gift gift) {
    if (gift.type == DayItemType::COIN)
        return std::to_string(gift.value);
    return gift.type == DayItemType::WOOD ? "Wood" : "Iron";
}

/// A material gift shows the shop's picture of its look.
void ShowLook(Image& icon, Gift gift) {
    ShopControl* shop = ShopControl::Instance();
    const std::vector<Sprite>& icons = gift.type == DayItemType::WOOD ? shop->woodIcons : shop->ironIcons;
    // With an index the row does not have, the tile keeps the gold coin icon that Tile gave it.
    if (gift.value >= 0 && gift.value < static_cast<int>(icons.size())) {
        icon.sprite = icons[static_cast<size_t>(gift.value)];
        // The tint goes back to white because the icon was created gold for the coin, which would
        // colour the shop's picture.
        icon.color = Color::White();
    }
}
constexpr Color TILE{0.2f, 0.3f, 0.5f, 1};

DayItem* Tile(SceneObject& card, int index, Gift gift) {
    // Three tiles a row; the seventh day sits alone and centred below.
    int row = index / 3;
    int column = index % 3;
    // Columns lie at -300, 0 and 300, rows at 270, -30 and -330. Index 4 is row 1, column 1, so
    // (0, -30); index 6 would fall in column 0 at -300 and is moved to 0.
    float x = index == 6 ? 0.0f : -300.0f + 300.0f * static_cast<float>(column);
    float y = 270.0f - 300.0f * static_cast<float>(row);
    std::string name = "dayItem" + std::to_string(index);
    SceneObject* tile = W::Place(name, card, {0.5f, 0.5f}, {x, y}, {260, 260});
    auto* item = tile->AddComponent<DayItem>();
    item->dayItemType = gift.type;
    item->value = gift.value;
    // The stroke is 260 wide and the background 240, which leaves a rim of 10 on each side. It is
    // created before the background so that it lies behind it.
    SceneObject* stroke = W::Place(name + "Stroke", *tile, {0.5f, 0.5f}, {}, {260, 260});
    auto* frame = stroke->AddComponent<Image>();
    frame->color = W::GOLD;
    frame->cornerRadius = 34;
    item->strokeObj = stroke;
    SceneObject* bg = W::Place(name + "Bg", *tile, {0.5f, 0.5f}, {}, {240, 240});
    auto* bgImage = bg->AddComponent<Image>();
    bgImage->color = TILE;
    bgImage->cornerRadius = 28;
    item->bgImage = bgImage;
    // Left empty here; the item keeps the handle so that the text can be set later.
    item->dayTxt = W::Label(name + "DayTxt", *tile, {0.5f, 1}, {0, -38}, {230, 56}, 40, "");
    Image* icon = W::Icon(name + "Icon", *tile, {0.5f, 0.5f}, {0, 0}, {84, 84}, "coin", W::GOLD);
    if (gift.type != DayItemType::COIN)
        ShowLook(*icon, gift);
    item->icon = icon;
    item->valueTxt = W::Label(name + "ValueTxt", *tile, {0.5f, 0}, {0, 38}, {230, 56}, 44, Caption(gift));
    return item;
}

void BuildDaily(SceneObject& canvas) {
    // The control sits on an object of its own, not on the panel, so hiding the panel does not
    // deactivate it.
    auto* daily = SceneObject::Create("DailyRewardControl")->AddComponent<DailyRewardControl>();
    SceneObject* screen = W::Screen("dailyRewardPanel", canvas, W::DIM);
    // The close callback outlives this function, so it holds a handle and tests it before use
    // instead of keeping a raw pointer.
    Handle<SceneObject> panel(screen);
    SceneObject* card = W::Card(*screen, {1000, 1400}, "", "dailyRewardCloseBtn", [panel] {
        if (panel)
            panel->SetActive(false);
    });
    Text* title = W::Label("dailyDayTxt", *card, {0.5f, 1}, {0, -110}, {640, 120}, 76, "");
    title->bold = true;
    daily->dayTxt = title;
    W::Label("dailyHintTxt", *card, {0.5f, 1}, {0, -210}, {900, 70}, 44, "每天登录领取礼物",
             {0.8f, 0.82f, 0.88f, 1});
    // Pushed in table order, so an index in dayItems is the same day's index in GIFTS.
    for (int i = 0; i < static_cast<int>(std::size(GIFTS)); ++i)
        daily->dayItems.push_back(Tile(*card, i, GIFTS[i]));
    Handle<DailyRewardControl> h(daily);
    daily->claimButton =
        W::Btn("dailyClaimBtn", *card, {0.5f, 0}, {0, 40}, {520, 170}, W::GREEN, "领取", "check", [h] {
            if (h)
                h->OnClickClaim();
        });
    // Taken once, at build time: CoinCreator must have its coin image set by now, as a later
    // change there does not reach this control.
    daily->coinRootImageTrans = CoinCreator::Instance()->coinRootImageTrans.Get();
    daily->panel = screen;
    // Both daily panels are built complete and then hidden, so their widgets exist before the
    // first opening.
    screen->SetActive(false);

    // The second panel presents a received gift. Its title, icon and text start empty, and its use
    // button calls the same control as the claim button.
    SceneObject* received = W::Screen("acheivementPanel", canvas, W::DIM);
    Handle<SceneObject> receivedHandle(received);
    SceneObject* receivedCard = W::Card(*received, {940, 900}, "", "acheivementCloseBtn", [receivedHandle] {
        if (receivedHandle)
            receivedHandle->SetActive(false);
    });
    Text* receivedTitle = W::Label("aDayTxt", *receivedCard, {0.5f, 1}, {0, -110}, {620, 120}, 68, "");
    receivedTitle->bold = true;
    daily->aDayTxt = receivedTitle;
    daily->aIconImage = W::Icon("aIconImage", *receivedCard, {0.5f, 0.5f}, {0, 110}, {220, 220}, "");
    daily->woorOrIronTxt =
        W::Label("woorOrIronTxt", *receivedCard, {0.5f, 0.5f}, {0, -80}, {840, 90}, 56, "");
    W::Btn("dailyUseBtn", *receivedCard, {0.5f, 0}, {0, 120}, {520, 160}, W::GREEN, "使用", "check", [h] {
        if (h)
            h->OnClickUse();
    });
    received->SetActive(false);
    daily->acheivementPanel = received;
}

void BuildDouble(SceneObject& canvas, ViewControl& view) {
    // Unlike the daily control, this one is not created here but looked up.
    auto* reward = DoubleRewardControl::Instance();
    Handle<DoubleRewardControl> h(reward);
    // The main screen's offer is left visible after building, while the two play screens' offers
    // start hidden.
    if (SceneObject* main = view.mainView.Get()) {
        Button* offer =
            W::Btn("doublexBtnMain", *main, {0, 1}, {20, -250}, {190, 130}, W::ORANGE, "2×", "", [h] {
                if (h)
                    h->OnClickOpen();
            });
        reward->doublexBtnMain = &offer->gameObject();
    }
    // The play screens' offers, in their left column below the league button.
    auto playOffer = [h](const Handle<SceneObject>& screen, const std::string& name) -> SceneObject* {
        SceneObject* parent = screen.Get();
        // A view without this screen gets no offer, and the control's field is then set to null.
        if (!parent)
            return nullptr;
        // The button is a child of the play screen, so it disappears with that screen whatever its
        // own active state.
        Button* offer = W::Btn(name, *parent, {0, 1}, {30, -370}, {W::TOUCH, 130}, W::ORANGE, "2×", "", [h] {
            if (h)
                h->OnClickOpen();
        });
        offer->gameObject().SetActive(false);
        return &offer->gameObject();
    };
    reward->doublexBtn = playOffer(view.gamePlayView, "doublexBtn");
    reward->doublexBtnFall = playOffer(view.fallModePlayView, "doublexBtnFall");

    SceneObject* popUp = W::Screen("doubleRewardPanel", canvas, W::DIM);
    Handle<SceneObject> popUpHandle(popUp);
    SceneObject* card = W::Card(*popUp, {940, 820}, "双倍奖励", "doubleRewardCloseBtn", [popUpHandle] {
        if (popUpHandle)
            popUpHandle->SetActive(false);
    });
    W::Icon("doubleRewardIcon", *card, {0.5f, 0.5f}, {0, 60}, {160, 160}, "coin", W::GOLD);
    W::Label("doubleRewardTxt", *card, {0.5f, 0.5f}, {0, -100}, {840, 120}, 50,
             "看一段视频,5分钟内关卡奖励翻倍!");
    // The button calls the control and leaves the pop-up open; nothing in this callback closes it.
    W::Btn("doubleRewardTryBtn", *card, {0.5f, 0}, {0, 120}, {560, 160}, W::GREEN, "观看", "play", [h] {
        if (h)
            h->OnClickTryIt();
    });
    popUp->SetActive(false);
    reward->popUpPanel = popUp;

    // Placed on the rewards canvas and not on a screen, so the countdown does not depend on which
    // screen is shown.
    SceneObject* timer = W::Place("doubleRewardTimer", canvas, {1, 1}, {-30, -160}, {340, 100});
    auto* background = timer->AddComponent<Image>();
    background->color = {0, 0, 0, 0.45f};
    background->cornerRadius = 50;
    // The timer is display only; its background must not catch touches meant for what lies
    // beneath.
    background->raycastTarget = false;
    W::Label("doubleRewardTimerMark", *timer, {0, 0.5f}, {80, 0}, {120, 90}, 52, "2×", W::GOLD);
    // A starting text for the layout; the control holds the handle to write the remaining time.
    reward->timerTxt = W::Label("timerTxt", *timer, {1, 0.5f}, {-20, 0}, {180, 90}, 52, "5:00");
    timer->SetActive(false);
    reward->timerParent = timer;
}
} // namespace

void RewardsScene::Build(ViewControl& view) {
    SceneObject* canvas = SceneObject::Create("RewardsCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = REWARDS_SORT;
    // BuildDaily runs first, so the double reward's pop-up and timer are later children of the
    // shared canvas.
    BuildDaily(*canvas);
    BuildDouble(*canvas, view);
}

} // namespace spanfall
