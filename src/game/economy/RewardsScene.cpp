#include "game/economy/RewardsScene.h"

#include "engine/ui/Canvas.h"
#include "game/economy/CoinCreator.h"
#include "game/economy/DailyRewardControl.h"
#include "game/economy/DoubleRewardControl.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <string>

namespace spanfall {

namespace {
using W = ScreenWidgets;

/// The gifts of days 1 to 7, in order.
struct Gift {
    DayItemType type;
    int value;
};
constexpr Gift GIFTS[] = {{DayItemType::COIN, 100}, {DayItemType::COIN, 150}, {DayItemType::COIN, 200},
                          {DayItemType::COIN, 250}, {DayItemType::COIN, 300}, {DayItemType::COIN, 400},
                          {DayItemType::COIN, 500}};
constexpr Color TILE{0.2f, 0.3f, 0.5f, 1};

DayItem* Tile(SceneObject& card, int index, Gift gift) {
    // Three tiles a row; the seventh day sits alone and centred below.
    int row = index / 3;
    int column = index % 3;
    float x = index == 6 ? 0.0f : -300.0f + 300.0f * static_cast<float>(column);
    float y = 330.0f - 290.0f * static_cast<float>(row);
    std::string name = "dayItem" + std::to_string(index);
    SceneObject* tile = W::Place(name, card, {0.5f, 0.5f}, {x, y}, {250, 240});
    auto* item = tile->AddComponent<DayItem>();
    item->dayItemType = gift.type;
    item->value = gift.value;
    SceneObject* stroke = W::Place(name + "Stroke", *tile, {0.5f, 0.5f}, {}, {250, 240});
    auto* frame = stroke->AddComponent<Image>();
    frame->color = W::GOLD;
    frame->cornerRadius = 34;
    item->strokeObj = stroke;
    SceneObject* bg = W::Place(name + "Bg", *tile, {0.5f, 0.5f}, {}, {230, 220});
    auto* bgImage = bg->AddComponent<Image>();
    bgImage->color = TILE;
    bgImage->cornerRadius = 28;
    item->bgImage = bgImage;
    item->dayTxt = W::Label(name + "DayTxt", *tile, {0.5f, 1}, {0, -40}, {230, 60}, 40, "");
    item->icon = W::Icon(name + "Icon", *tile, {0.5f, 0.5f}, {0, -5}, {90, 90}, "coin", W::GOLD);
    item->valueTxt =
        W::Label(name + "ValueTxt", *tile, {0.5f, 0}, {0, 40}, {230, 60}, 44, std::to_string(gift.value));
    return item;
}

void BuildDaily(SceneObject& canvas) {
    auto* daily = SceneObject::Create("DailyRewardControl")->AddComponent<DailyRewardControl>();
    SceneObject* screen = W::Screen("dailyRewardPanel", canvas, W::DIM);
    Handle<SceneObject> panel(screen);
    SceneObject* card = W::Card(*screen, {1000, 1300}, "", "dailyRewardCloseBtn", [panel] {
        if (panel)
            panel->SetActive(false);
    });
    Text* title = W::Label("dailyDayTxt", *card, {0.5f, 1}, {0, -110}, {640, 120}, 76, "");
    title->bold = true;
    daily->dayTxt = title;
    W::Label("dailyHintTxt", *card, {0.5f, 1}, {0, -210}, {900, 70}, 44, "每天登录领取礼物",
             {0.8f, 0.82f, 0.88f, 1});
    for (int i = 0; i < static_cast<int>(std::size(GIFTS)); ++i)
        daily->dayItems.push_back(Tile(*card, i, GIFTS[i]));
    Handle<DailyRewardControl> h(daily);
    daily->claimButton =
        W::Btn("dailyClaimBtn", *card, {0.5f, 0}, {0, 130}, {520, 170}, W::GREEN, "领取", "check", [h] {
            if (h)
                h->OnClickClaim();
        });
    daily->coinRootImageTrans = CoinCreator::Instance()->coinRootImageTrans.Get();
    daily->panel = screen;
    screen->SetActive(false);
}

void BuildDouble(SceneObject& canvas, ViewControl& view) {
    auto* reward = DoubleRewardControl::Instance();
    Handle<DoubleRewardControl> h(reward);
    if (SceneObject* main = view.mainView.Get()) {
        Button* offer =
            W::Btn("doublexBtnMain", *main, {0, 1}, {30, -60}, {260, W::TOUCH}, W::ORANGE, "2×", "coin", [h] {
                if (h)
                    h->OnClickOpen();
            });
        reward->doublexBtnMain = &offer->gameObject();
    }

    SceneObject* popUp = W::Screen("doubleRewardPanel", canvas, W::DIM);
    Handle<SceneObject> popUpHandle(popUp);
    SceneObject* card = W::Card(*popUp, {940, 820}, "双倍奖励", "doubleRewardCloseBtn", [popUpHandle] {
        if (popUpHandle)
            popUpHandle->SetActive(false);
    });
    W::Icon("doubleRewardIcon", *card, {0.5f, 0.5f}, {0, 110}, {180, 180}, "coin", W::GOLD);
    W::Label("doubleRewardTxt", *card, {0.5f, 0.5f}, {0, -70}, {840, 140}, 50,
             "看一段视频,5分钟内关卡奖励翻倍!");
    W::Btn("doubleRewardTryBtn", *card, {0.5f, 0}, {0, 120}, {560, 160}, W::GREEN, "观看", "play", [h] {
        if (h)
            h->OnClickTryIt();
    });
    popUp->SetActive(false);
    reward->popUpPanel = popUp;

    SceneObject* timer = W::Place("doubleRewardTimer", canvas, {1, 1}, {-30, -160}, {340, 100});
    auto* background = timer->AddComponent<Image>();
    background->color = {0, 0, 0, 0.45f};
    background->cornerRadius = 50;
    background->raycastTarget = false;
    W::Label("doubleRewardTimerMark", *timer, {0, 0.5f}, {80, 0}, {120, 90}, 52, "2×", W::GOLD);
    reward->timerTxt = W::Label("timerTxt", *timer, {1, 0.5f}, {-20, 0}, {180, 90}, 52, "5:00");
    timer->SetActive(false);
    reward->timerParent = timer;
}
} // namespace

void RewardsScene::Build(ViewControl& view) {
    SceneObject* canvas = SceneObject::Create("RewardsCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = REWARDS_SORT;
    BuildDaily(*canvas);
    BuildDouble(*canvas, view);
}

} // namespace spanfall
