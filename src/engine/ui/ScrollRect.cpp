/*
 * Keeps one scroll position that drags, glides and callers change through SetContentPosition,
 * where it is clamped and announced. OnLayout records the viewport height, which the clamp depends
 * on, and then moves the content. A release hands its speed to `velocity`, which Update spends
 * until it fades or the content stops moving.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/math/Mathf.h"
#include "engine/time/Clock.h"

#include <cmath>

namespace spanfall {

RectTransform* ScrollRect::Content() {
    if (!content)
        for (Transform* child : transform().children())
            if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
                // The child found is kept in the handle because ContentHeight reads only the
                // handle.
                content = rt;
                break;
            }
    return content.Get();
}

float ScrollRect::ContentHeight() const {
    const RectTransform* c = content.Get();
    // Anchors stretched over a 600 high viewport with sizeDelta.y 200 give 800, so maxScroll is
    // 200.
    return c ? (c->anchorMax.y - c->anchorMin.y) * viewportHeight + c->sizeDelta.y : 0.0f;
}

float ScrollRect::maxScroll() const {
    return std::max(0.0f, ContentHeight() - viewportHeight);
}

void ScrollRect::SetContentPosition(float units) {
    float top = dragging ? -pullPastTop : 0.0f;
    // A NaN or infinite position would spread into the layout, so it becomes 0, the top.
    float clamped = std::isfinite(units) ? Mathf::Clamp(units, top, maxScroll()) : 0.0f;
    if (clamped == position)
        return;
    position = clamped;
    onValueChanged.Invoke(position);
}

float ScrollRect::verticalNormalizedPosition() const {
    float range = maxScroll();
    // With nothing to scroll, the viewport height is the divisor: content pulled 50 past the top
    // of a 500 high viewport reads 1.1.
    return 1 - position / (range > 0 ? range : std::max(viewportHeight, 1.0f));
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetContentPosition((1 - Mathf::Clamp01(value)) * maxScroll());
}

void ScrollRect::OnLayout(const Rect& ownRect) {
    viewportHeight = ownRect.height;
    RectTransform* c = Content();
    if (!c)
        return;
    // The viewport may have shrunk or the content changed: keep the position reachable.
    SetContentPosition(position);
    c->anchoredPosition.y = position;
}

void ScrollRect::Update() {
    if (dragging || !inertia || velocity == 0)
        return;
    float dt = Time::unscaledDeltaTime();
    float before = position;
    SetContentPosition(position + velocity * dt);
    // Raising the rate to the power dt makes the slowdown independent of the frame rate: at 0.135
    // a speed of 1000 falls to 135 after one second.
    velocity *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity) < 1 || position == before)
        velocity = 0;
}

void ScrollRect::OnBeginDrag() {
    // `draggable` is tested only here, so turning it off does not stop a drag already under way.
    if (!draggable)
        return;
    dragging = true;
    velocity = 0;
}

// Content follows the finger: a finger moving up scrolls further down the list.
void ScrollRect::OnDrag(Vector2 deltaUnits) {
    if (!dragging)
        return;
    SetContentPosition(position + deltaUnits.y);
}

void ScrollRect::OnEndDrag(Vector2 velocityUnitsPerSecond) {
    if (!dragging)
        return;
    dragging = false;
    velocity = inertia ? velocityUnitsPerSecond.y : 0.0f;
    if (position < 0) {
        velocity = 0;
        SetContentPosition(0);
    }
}

} // namespace spanfall
