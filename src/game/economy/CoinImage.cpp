/*
 * Flies a pooled coin picture to a target on screen. The pool's placement is picked up in
 * OnEnable, SetCoinRootTrans starts the routine, and each frame goes through MoveTo, which keeps
 * the transform and the widget in step. Deactivating the object ends the flight.
 */
#include "game/economy/CoinImage.h"

#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace spanfall {

namespace {
Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}
} // namespace

void CoinImage::OnEnable() {
    MoveTo(Flat(transform().position()));
}

void CoinImage::SetCoinRootTrans(SceneObject* rootCoin) {
    rootCoinTrans = rootCoin;
    if (!rootCoin) {
        gameObject().SetActive(false);
        return;
    }
    // A reused image may still have a flight running; two would pull it to different places.
    StopAllRoutines();
    StartRoutine(ToTransEnu());
}

void CoinImage::MoveTo(Vector2 pixels) {
    transform().SetPosition({pixels.x, pixels.y, 0});
    RectTransform& rect = RectTransform::Of(gameObject());
    // Anchored to the bottom left corner, the anchored position counts from the same origin as the
    // screen pixels.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    rect.anchoredPosition = canvas ? canvas->ScreenToCanvasPoint(pixels) : pixels;
}

Vector2 CoinImage::ScreenPosition(const SceneObject& object) {
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
        return rect->screenRect().center();
    return Flat(object.transform().position());
}

Routine CoinImage::ToTransEnu() {
    Vector2 start = Flat(transform().position());
    float timer = 0;
    while (timer < 1) {
        // Looked up each frame, as the target may move or vanish; when it vanishes the flight ends
        // early.
        SceneObject* target = rootCoinTrans.Get();
        if (!target)
            break;
        // At SPEED 2 a frame of 0.02 s adds 0.04, so 25 such frames make the trip. The clamp keeps
        // a long last frame from overshooting.
        timer += SPEED * Time::deltaTime();
        float t = std::clamp(timer, 0.0f, 1.0f);
        Vector2 end = ScreenPosition(*target);
        MoveTo(start + (end - start) * t);
        co_await WaitEndOfFrame();
    }
    gameObject().SetActive(false);
}

} // namespace spanfall
