/*
 * Fills the rows, places them in slots with the player's row among the rivals, and animates the
 * player from an old rank to a new one. Rivals stay in rank order in `lBItems` and the player's
 * row is separate, so n rivals make n + 1 slots. LayOut sets the resting state before and after
 * the slide; MoveRanks moves only the content and the player's row in between.
 */
#include "game/meta/LBListView.h"

#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/core/A.h"
#include "game/meta/LeaderBoardControl.h"

#include <algorithm>

namespace spanfall {

namespace {
constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};

void Label(const Handle<Text>& text, const std::string& value, Color color) {
    if (Text* t = text.Get()) {
        t->SetText(value);
        t->color = color;
    }
}
} // namespace

float RowY(const LBItem& item) {
    return RectTransform::Of(item.gameObject()).anchoredPosition.y;
}

void SetRowY(LBItem& item, float y) {
    RectTransform::Of(item.gameObject()).anchoredPosition.y = y;
}

void LBListView::Fill(const std::vector<LBRank>& rivals, const LBRank& player, int stars) {
    // Stops at the shorter list; rows beyond the rivals keep what they showed. The places written
    // here skip the player, and LayOut renumbers them.
    for (size_t i = 0; i < lBItems.size() && i < rivals.size(); ++i)
        if (LBItem* row = lBItems[i].Get())
            row->Init(static_cast<int>(i) + 1, rivals[i].LBName, rivals[i].realStar, rivals[i].color);
    if (LBItem* me = myLbItem.Get()) {
        me->UpdateNAndC(player.LBName, player.color);
        me->UpdateStar(stars);
        me->SetPlayerInfo();
    }
}

void LBListView::LayOut(int playerSlot) {
    if (LBItem* me = myLbItem.Get()) {
        SetRowY(*me, SlotY(playerSlot));
        me->UpdateIndex(playerSlot + 1);
    }
    for (size_t i = 0; i < lBItems.size(); ++i) {
        // Rivals from the player's slot on move down by one: with playerSlot 2, rivals 0 and 1
        // keep slots 0 and 1, while rival 2 goes to slot 3 and shows place 4.
        int slot = static_cast<int>(i) < playerSlot ? static_cast<int>(i) : static_cast<int>(i) + 1;
        if (LBItem* row = lBItems[i].Get()) {
            SetRowY(*row, SlotY(slot));
            row->UpdateIndex(slot + 1);
        }
    }
}

void LBListView::LookMyRank(int from, int to) {
    // A running slide is finished first, while `animationTo` still holds its own target.
    StopAnimation();
    int last = static_cast<int>(lBItems.size());
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    LayOut(from);
    if (ScrollRect* scroll = scrollRect.Get())
        scroll->SetContentPosition(CentreOn(SlotY(from)));
    animationTo = to;
    animation = StartRoutine(MoveRanks(from, to));
}

void LBListView::SetScrolling(bool enabled) {
    if (ScrollRect* scroll = scrollRect.Get())
        scroll->draggable = enabled;
}

Routine LBListView::MoveRanks(int from, int to) {
    bool dropped = to > from;
    if (to == from) {
        Label(changedTxt, "+0", GREEN);
        co_return;
    }
    if (dropped)
        Label(changedTxt, "-" + std::to_string(to - from), RED);
    else
        Label(changedTxt, "+" + std::to_string(from - to), GREEN);
    // Dragging would change the content position that the slide sets each frame; StopAnimation
    // allows it again.
    SetScrolling(false);
    co_await WaitSeconds(0.5f);

    ScrollRect* scroll = scrollRect.Get();
    LBItem* me = myLbItem.Get();
    // Finds the rival now in slot `to`, with the rows laid out around `from`. On a drop from 1 to
    // 3 that is row 2, shifted into slot 3; on a rise the row index equals the slot.
    LBItem* target = lBItems[static_cast<size_t>(dropped ? to - 1 : to)].Get();
    if (!scroll || !me || !target) {
        StopAnimation();
        co_return;
    }
    // The player's row keeps its place in the viewport: its height there is fixed.
    float shownY = RowY(*me) + scroll->contentPosition();
    float y0 = scroll->contentPosition();
    float y1 = CentreOn(RowY(*target));
    float fromLabel = static_cast<float>(from + 1);
    float toLabel = static_cast<float>(to + 1);
    float t = 0;
    while (t < 1) {
        // The curve scales the speed at the current progress, so it has to stay above 0 until t
        // reaches 1, or the loop would not end.
        t += Time::deltaTime() * SPEED * timeSpeedCurve.Evaluate(t);
        float k = std::clamp(t, 0.0f, 1.0f);
        scroll->SetContentPosition(y0 + (y1 - y0) * k);
        // The cast cuts the fraction: from place 5 to 2, halfway gives 3.5 and shows 3.
        me->UpdateIndex(static_cast<int>(fromLabel + (toLabel - fromLabel) * k));
        SetRowY(*me, shownY - scroll->contentPosition());
        co_await WaitEndOfFrame();
    }
    StopAnimation();
}

void LBListView::StopAnimation() {
    if (!IsRoutineRunning(animation))
        return;
    StopRoutine(animation);
    // The list as the animation leaves it: the player in the new slot, the rest around it.
    LayOut(animationTo);
    SetScrolling(true);
}

void LBListView::ScrollChanged(float normalizedPosition) {
    bool pulled = normalizedPosition > SHOW_LIMIT;
    // Goes on only when the limit is crossed, so holding the list pulled does not vibrate again on
    // each scroll event.
    if (pulled == !isHide)
        return;
    isHide = !pulled;
    if (SceneObject* indicator = loadIndicator.Get())
        indicator->SetActive(pulled);
    if (pulled) {
        A::Vibrate(A::Vib::Light);
        LeaderBoardControl::Instance()->UpdateTimeTxt();
    }
}

} // namespace spanfall
