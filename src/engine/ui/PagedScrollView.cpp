/*
 * Scrolls a row of pages by one number, `offset`, counted in pages: a drag moves it, a glide eases
 * it, and OnLayout turns it into the content's position. A release ends in SetPage, which changes
 * `page` at once while `offset` catches up in Update. OnLayout also records the page width that
 * OnDrag divides by, so drags do nothing before the first layout.
 */
#include "engine/ui/PagedScrollView.h"

#include "engine/math/Mathf.h"
#include "engine/time/Clock.h"

#include <cmath>

namespace spanfall {

RectTransform* PagedScrollView::Content() const {
    if (RectTransform* c = content.Get())
        return c;
    for (Transform* child : transform().children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>())
            return rt;
    return nullptr;
}

int PagedScrollView::pageCount() const {
    RectTransform* c = Content();
    if (!c)
        return 0;
    int count = 0;
    for (Transform* child : c->transform().children())
        if (child->gameObject().activeSelf())
            ++count;
    return count;
}

void PagedScrollView::SetPage(int target, bool animate) {
    // With no pages `last` is 0, not -1, which keeps the clamp range valid and the page at 0.
    int last = std::max(0, pageCount() - 1);
    int clamped = std::clamp(target, 0, last);
    dragging = false;
    if (animate && snapSeconds > 0) {
        gliding = true;
        glideFrom = offset;
        glideTime = 0;
    } else {
        gliding = false;
        offset = static_cast<float>(clamped);
    }
    // `page` is stored before the event, so a listener that reads currentPage gets the new one.
    // Snapping back to the same page fires nothing.
    if (clamped != page) {
        page = clamped;
        onPageChanged.Invoke(page);
    }
}

void PagedScrollView::Update() {
    if (!gliding)
        return;
    glideTime += Time::unscaledDeltaTime();
    float t = snapSeconds > 0 ? Mathf::Clamp01(glideTime / snapSeconds) : 1.0f;
    // Quadratic ease-out: half the time (t = 0.5) covers 0.75 of the way.
    float eased = 1 - (1 - t) * (1 - t);
    offset = Mathf::LerpUnclamped(glideFrom, static_cast<float>(page), eased);
    if (t >= 1) {
        offset = static_cast<float>(page);
        gliding = false;
    }
}

void PagedScrollView::OnLayout(const Rect& ownRect) {
    pageWidth = ownRect.width;
    RectTransform* c = Content();
    if (!c)
        return;
    int index = 0;
    for (Transform* child : c->transform().children()) {
        if (!child->gameObject().activeSelf())
            continue;
        RectTransform& p = RectTransform::Of(child->gameObject());
        p.anchorMin = {0, 0};
        p.anchorMax = {0, 1};
        p.pivot = {0, 0.5f};
        p.sizeDelta = {pageWidth, 0};
        // `index` counts only active pages, so a hidden page leaves no gap and adds nothing to the
        // row's width below.
        p.anchoredPosition = {static_cast<float>(index++) * pageWidth, 0};
    }
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    c->sizeDelta = {static_cast<float>(index) * pageWidth, 0};
    c->anchoredPosition = {-offset * pageWidth, 0};
}

void PagedScrollView::OnBeginDrag() {
    dragging = true;
    gliding = false;
}

void PagedScrollView::OnDrag(Vector2 deltaUnits) {
    if (pageWidth <= 0)
        return;
    // The row follows the finger: a finger moving left brings the next page in.
    float last = static_cast<float>(std::max(0, pageCount() - 1));
    offset = Mathf::Clamp(offset - deltaUnits.x / pageWidth, 0, last);
}

void PagedScrollView::OnEndDrag(Vector2 velocityUnitsPerSecond) {
    int target = static_cast<int>(std::lround(offset));
    // From 2.3 a flick to the left gives 2 + 1 = 3 and one to the right 3 - 1 = 2; from exactly 2
    // they give 3 and 1. SetPage clamps the result at both ends and clears `dragging`.
    if (velocityUnitsPerSecond.x < -flickSpeed)
        target = static_cast<int>(std::floor(offset)) + 1;
    else if (velocityUnitsPerSecond.x > flickSpeed)
        target = static_cast<int>(std::ceil(offset)) - 1;
    SetPage(target);
}

} // namespace spanfall
