#pragma once

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/LBItem.h"
#include "game/meta/LBRank.h"

#include <vector>

namespace spanfall {

/// The league list on screen: one row per rival and the player's own row in the same
/// scrolled content. Each opening lays the player out at the place it showed last, then
/// scrolls to the new place while the player's row stays still and counts to it, and
/// finally shifts the rows in between by one slot. Pulling the list past its top shows the
/// season's remaining time.
class LBListView : public Component {
public:
    static constexpr float c_LbItemHeight = 180.5f;
    /// The local vertical position of slot 0 (from the content's top).
    static constexpr float c_LbInitial = -79.41772f;
    /// The normalized scroll position above which the remaining-time indicator shows.
    static constexpr float SHOW_LIMIT = 1.03f;
    static constexpr float SPEED = 1.5f;

    std::vector<Handle<LBItem>> lBItems;
    Handle<LBItem> myLbItem;
    Handle<ScrollRect> scrollRect;
    /// The height of the scroll view's viewport, whose middle the player's row is brought to.
    float viewportHeight = 1000;
    Handle<Text> changedTxt;
    Curve timeSpeedCurve{{{0, 1}, {1, 1}}};
    /// The pull-down indicator of the remaining time.
    Handle<SceneObject> loadIndicator;
    bool isHide = true;

    /// Rival row i shows the i-th ranked rival; the player's row shows the player with `stars`.
    void Fill(const std::vector<LBRank>& rivals, const LBRank& player, int stars);
    /// Lays the list out with the player at place `from` + 1 and starts the rank animation to `to`.
    void LookMyRank(int from, int to);
    Routine MoveRanks(int from, int to);
    /// Bound to the scroll view: shows or hides the remaining-time indicator.
    void ScrollChanged(float normalizedPosition);
    /// Ends a running rank animation with the rows at its end and the list scrollable again.
    void StopAnimation();

    /// The local vertical position of slot `slot`.
    static float SlotY(int slot) { return c_LbInitial - c_LbItemHeight * static_cast<float>(slot); }
    bool animating() const { return IsRoutineRunning(animation); }

private:
    /// Puts the player in slot `playerSlot` and the rivals around it, each numbered by its slot.
    void LayOut(int playerSlot);
    /// The scroll position that brings local height `y` to the viewport's middle.
    float CentreOn(float y) const { return -viewportHeight / 2 - y; }
    void SetScrolling(bool enabled);

    RoutineId animation{};
    int animationTo = 0;
};

/// The local vertical position of a row.
float RowY(const LBItem& item);
void SetRowY(LBItem& item, float y);

} // namespace spanfall
