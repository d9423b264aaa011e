#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace spanfall {

/// A horizontal row of pages as wide as the view (the level-select book). The view lays
/// the active children of `content` side by side; a finger drags them and, let go, they
/// snap to a whole page: the nearest one, or the next one over after a quick flick. The
/// page is always within [0, pageCount - 1]; onPageChanged fires each time it changes.
class PagedScrollView : public Component, public DragHandler, public LayoutController {
public:
    /// The row of pages; its first child with a RectTransform when not set.
    Handle<RectTransform> content;
    float snapSeconds = 0.25f;
    /// A release faster than this (canvas units per second) turns the page.
    float flickSpeed = 800;
    UIEvent<int> onPageChanged;

    int pageCount() const;
    int currentPage() const { return page; }
    /// Clamped to the pages there are; glides there unless `animate` is false.
    void SetPage(int target, bool animate = true);
    void Next() { SetPage(page + 1); }
    void Previous() { SetPage(page - 1); }
    /// How far the row is scrolled, in pages (2.5 is half way between pages 2 and 3).
    float scrollPages() const { return offset; }
    bool isMoving() const { return dragging || gliding; }

    void Update() override;
    void OnLayout(const Rect& ownRect) override;
    void OnBeginDrag() override;
    void OnDrag(Vector2 deltaUnits) override;
    void OnEndDrag(Vector2 velocityUnitsPerSecond) override;

private:
    RectTransform* Content() const;

    int page = 0;
    float offset = 0;
    float pageWidth = 0;
    bool dragging = false;
    bool gliding = false;
    float glideFrom = 0;
    float glideTime = 0;
};

} // namespace spanfall
