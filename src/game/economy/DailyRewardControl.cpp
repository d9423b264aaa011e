/*
 * Offers one gift per day from a row of day items and hands it out when claimed. Init decides from
 * the stored claim time and day number whether to show the panel, and sets `currentDayItem`, which
 * the claim and use handlers rely on. A claim first advances the stored day and time, then either
 * pays coins through a routine with flying images or passes a material to the shop and shows the
 * achievement panel.
 */
#include "game/economy/DailyRewardControl.h"

#include "engine/platform/DateTimeText.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/TimeSpan.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/WidgetHandles.h"
#include "game/construction/PoolerManager.h"
#include "game/economy/CoinControl.h"
#include "game/economy/CoinImage.h"
#include "game/economy/ShopControl.h"

#include <cmath>
#include <string>

namespace spanfall {

namespace {
void Show(const Handle<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get())
        o->SetActive(active);
}
void Interactable(const Handle<Button>& button, bool value) {
    if (Button* b = button.Get())
        b->interactable = value;
}
} // namespace

void DailyRewardControl::Start() {
    Init(false);
}

void DailyRewardControl::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        OnAppFocusOrOpen();
}

void DailyRewardControl::OnAppFocusOrOpen() {
    // Init would hide the achievement panel or enable the claim button again, so an open panel is
    // left as it is when focus returns.
    if (Shown(panel) || Shown(acheivementPanel))
        return;
    Init(false);
}

// Offers the first gift without a day's wait, which a new player needs: with no stored claim time,
// GetLastLoginDate records the present and the span is zero.
void DailyRewardControl::InitDayOneForce() {
    if (GetDay() == 0)
        Init(true);
}

void DailyRewardControl::Init(bool force) {
    // A clock set back reads a span below a day: nothing is offered, and the stored claim
    // stays, so setting the clock forward again cannot pay the same day twice.
    long days = TimeSpan::WholeDays(WallClock::Now() - GetLastLoginDate());
    // A claim 20 hours ago gives 0 whole days and hides both panels. `force` skips this test but
    // not the range check on the day below.
    if (days <= 0 && !force) {
        Show(acheivementPanel, false);
        Show(panel, false);
        return;
    }
    int d = GetDay();
    // The stored day counts from 0. With seven items, day 6 is the last one offered; from day 7 on
    // Init returns before it changes a widget.
    if (d < 0 || d + 1 > static_cast<int>(dayItems.size()))
        return;
    if (Text* t = dayTxt.Get())
        t->SetText("Day " + std::to_string(d + 1));
    for (size_t i = 0; i < dayItems.size(); ++i)
        if (DayItem* item = dayItems[i].Get()) {
            // Items are numbered from 1 on screen, and all are switched off before today's is
            // switched on, so a highlight from an earlier day doesn't stay.
            item->SetDay(static_cast<int>(i) + 1);
            item->Active(false);
        }
    currentDayItem = dayItems[static_cast<size_t>(d)];
    if (DayItem* today = currentDayItem.Get())
        today->Active(true);
    Show(acheivementPanel, false);
    Show(panel, true);
    Interactable(claimButton, true);
}

void DailyRewardControl::OnClickClaim() {
    DayItem* gift = currentDayItem.Get();
    if (!gift)
        return;
    // Disabled before anything else, so a second tap while the coins fly can't claim again; Init
    // enables it for the next gift.
    Interactable(claimButton, false);
    // The day rises by one per claim however many days have passed, so a player who stays away for
    // five days still gets the next gift in the row. `currentDayItem` keeps pointing at the gift
    // just claimed, which the rest of this method and OnClickUse need.
    NextDay();
    SaveDate();
    if (gift->dayItemType == DayItemType::COIN) {
        StartRoutine(CollectCoinEnu(gift->value, Handle<SceneObject>(&gift->gameObject())));
        return;
    }
    ShopControl::Instance()->OnMaterialBoughtFromDR(ShopKindOf(gift->dayItemType), gift->value);
    // Built from the day text that Init set, for example "Day 3 login".
    if (Text* title = aDayTxt.Get())
        title->SetText((dayTxt ? dayTxt->text() : std::string()) + " login");
    gift->AcheivementInit(aIconImage.Get(), woorOrIronTxt.Get());
    Show(acheivementPanel, true);
    Show(panel, false);
}

void DailyRewardControl::OnClickUse() {
    if (DayItem* gift = currentDayItem.Get())
        ShopControl::Instance()->OnMaterialSelected(ShopKindOf(gift->dayItemType), gift->value);
    Show(acheivementPanel, false);
}

Routine DailyRewardControl::CollectCoinEnu(int coinValue, Handle<SceneObject> itemTrans) {
    // Five to nine images, one each 0.1 s. Their number has nothing to do with the amount, which
    // is added once after the loop.
    int n = Random::Range(5, 10);
    for (int i = 0; i < n; ++i) {
        if (SceneObject* tile = itemTrans.Get()) {
            Vector2 at = CoinImage::ScreenPosition(*tile);
            // A random direction on the full circle and a distance of at least 50 pixels scatter
            // the images around the tile instead of stacking them on it.
            float angle = Random::Range(0.0f, 6.2831853f);
            float radius = static_cast<float>(Random::Range(50, 100));
            at += Vector2{std::cos(angle), std::sin(angle)} * radius;
            if (SceneObject* image =
                    PoolerManager::Instance()->GetCoinImage({at.x, at.y, 0}, Vector3::Zero()))
                if (CoinImage* flying = image->GetComponent<CoinImage>())
                    flying->SetCoinRootTrans(coinRootImageTrans.Get());
        }
        co_await WaitSeconds(0.1f);
    }
    CoinControl::Instance()->AddCoin(coinValue, true);
    // Leaves the last image the half second its flight takes before the panel closes.
    co_await WaitSeconds(0.5f);
    Show(panel, false);
}

int DailyRewardControl::GetDay() {
    return PrefsStore::GetInt(DAY, 0);
}

void DailyRewardControl::NextDay() {
    PrefsStore::SetInt(DAY, GetDay() + 1);
}

void DailyRewardControl::SaveDate() {
    PrefsStore::SetString(LAST_LOGIN, DateTimeText::Now());
}

// Reading can also write: when the stored time is missing or unreadable, the present is saved and
// returned. The waiting day then counts from this moment, and later calls find a readable time.
DailyRewardControl::TimePoint DailyRewardControl::GetLastLoginDate() {
    std::string stored = PrefsStore::GetString(LAST_LOGIN, "");
    if (!stored.empty()) {
        if (std::optional<TimePoint> last = DateTimeText::Parse(stored))
            return *last;
        Log::Warning("DailyRewardControl: the last claim time \"" + stored +
                     "\" cannot be read; the next gift waits a day from now");
    }
    SaveDate();
    return WallClock::Now();
}

} // namespace spanfall
