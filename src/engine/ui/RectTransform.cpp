/*
 * Turns anchors, pivot and size delta into a rectangle in the parent's space; Stretch and Place
 * only set those inputs, so their effect shows after the next Compute.
 */
#include "engine/ui/RectTransform.h"

namespace spanfall {

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>())
        return *existing;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    // Equal anchors span no region, so sizeDelta becomes the whole size.
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Compute(const Rect& parent) {
    float minX = parent.x + anchorMin.x * parent.width, maxX = parent.x + anchorMax.x * parent.width;
    float minY = parent.y + anchorMin.y * parent.height, maxY = parent.y + anchorMax.y * parent.height;
    float width = maxX - minX + sizeDelta.x, height = maxY - minY + sizeDelta.y;
    // In a 1000 wide parent at x = 0, centred anchors and pivot with sizeDelta 100 put the pivot
    // at 500 and the left edge at 500 - 50 = 450.
    float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    localRect = {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

} // namespace spanfall
