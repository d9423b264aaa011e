#pragma once

#include "engine/scene/Singleton.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/DayItem.h"

#include <chrono>
#include <vector>

namespace spanfall {

/// The daily gifts: a fixed sequence, one gift a day of play. A gift is offered when a whole
/// day has passed since the last claim (decided at launch and each time the game comes back
/// to the front), or, for the very first
/// one, when the screens force it at level number 6. Claiming pays (coins or a shop
/// material) and starts the
/// next day's wait; after the last gift the sequence is over for good. Every reading of the
/// time goes through the wall clock; widget fields may be unset (tests).
class DailyRewardControl : public Singleton<DailyRewardControl> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr const char* LAST_LOGIN = "LAST_LOGIN";
    static constexpr const char* DAY = "Day";

    /// Element i is the gift of day i + 1.
    std::vector<Handle<DayItem>> dayItems;
    Handle<Text> dayTxt;
    Handle<SceneObject> panel;
    /// The material-received panel: its title, the material's picture and caption.
    Handle<Text> aDayTxt, woorOrIronTxt;
    Handle<SceneObject> acheivementPanel;
    Handle<Image> aIconImage;
    /// Where the flying coins go (the coin counter).
    Handle<SceneObject> coinRootImageTrans;
    Handle<Button> claimButton;
    Handle<DayItem> currentDayItem;

    /// Init(false).
    void Start() override;
    /// The game comes back to the front: OnAppFocusOrOpen.
    void OnApplicationFocus(bool hasFocus) override;
    /// Offers the gift when a whole day has passed since the last claim, so a player who
    /// keeps the game open past the day gets it on coming back. A gift or a received material
    /// on screen is left as it is: the player is in the middle of it.
    void OnAppFocusOrOpen();
    /// At level number 6: the first gift even before a whole day has passed.
    void InitDayOneForce();
    void Init(bool force);
    /// Coins fly to the counter and are paid; a material becomes the player's in the shop.
    void OnClickClaim();
    /// The material panel's use button: the shop chooses the material just received.
    void OnClickUse();
    static int GetDay();
    static void NextDay();
    static void SaveDate();
    /// The stored claim time; an empty or unreadable one is replaced by now (logged when
    /// unreadable), so that a damaged value never pays a gift.
    static TimePoint GetLastLoginDate();

private:
    Routine CollectCoinEnu(int coinValue, Handle<SceneObject> itemTrans);
};

} // namespace spanfall
