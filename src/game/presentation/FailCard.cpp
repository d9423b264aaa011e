/*
 * Polls the first break and the replay recorder every frame and shows, hides or fills the card's
 * parts to match. Refresh handles the text and the button, then PlaceMarker projects the break
 * onto the canvas.
 */
#include "game/presentation/FailCard.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/construction/FirstBreak.h"
#include "game/presentation/CollapseReplay.h"

namespace spanfall {

void FailCard::OnEnable() {
    Refresh();
}

void FailCard::LateUpdate() {
    Refresh();
}

void FailCard::Refresh() {
    const FirstBreak& first = *FirstBreak::Instance();
    if (breakTxt) {
        breakTxt->SetText(first.Describe());
        breakTxt->gameObject().SetActive(first.broken);
    }
    if (replayBtn) {
        const CollapseReplay& replay = *CollapseReplay::Instance();
        // Tests for frames, not for a finished recording, so the button is there while the tail is
        // still being recorded.
        replayBtn->gameObject().SetActive(replay.FrameCount() > 0);
    }
    PlaceMarker();
}

void FailCard::PlaceMarker() {
    if (!breakMarker)
        return;
    const FirstBreak& first = *FirstBreak::Instance();
    Camera* camera = Camera::main();
    Vector3 s = camera ? camera->WorldToScreenPoint(first.position) : Vector3{};
    // A point behind the camera has a z of zero or less and would project to a misleading spot.
    bool visible = first.broken && camera && s.z > 0;
    breakMarker->SetActive(visible);
    if (!visible)
        return;
    Canvas* canvas = breakMarker->GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor(Screen::width(), Screen::height()) : 1;
    RectTransform& rect = RectTransform::Of(*breakMarker);
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    // Turns screen pixels into canvas units from the bottom-left corner: at scale 2, pixel (600,
    // 400) becomes (300, 200).
    rect.anchoredPosition = Vector2{s.x, s.y} / scale;
}

} // namespace spanfall
