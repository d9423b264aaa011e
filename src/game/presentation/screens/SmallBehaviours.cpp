/*
 * Attaches small components to screens that other builders have made, and creates the frame-rate
 * readout with its key. The title is looked up by name, so it has to exist before Build runs; if
 * it is not found, it simply gets no idles.
 */
#include "game/presentation/screens/SmallBehaviours.h"

#include "engine/ui/Animator.h"
#include "engine/ui/UI.h"
#include "game/presentation/CanvasSafeArea.h"
#include "game/presentation/FPSCounter.h"
#include "game/presentation/HumanAnim.h"
#include "game/presentation/KeyToggle.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
using W = ScreenWidgets;

/// Three gentle idles of the title, each ending with the event that picks the next one.
void TitleIdles(SceneObject& title) {
    auto* animator = title.AddComponent<Animator>();
    const Vector3 one{1, 1, 1};
    // The resting place is read once, here. The anim1 clip moves between absolute positions, so a
    // title moved later would jump back to this spot.
    const Vector2 place = RectTransform::Of(title).anchoredPosition;
    const Vector3 at{place.x, place.y, 0};
    AnimationClip clips[HumanAnim::CLIPS] = {
        {"anim0",
         {Tween::Scale(one, {1.06f, 1.06f, 1}, 0.8f, Ease::InOutQuad),
          Tween::Scale({1.06f, 1.06f, 1}, one, 0.8f, Ease::InOutQuad, 0.8f)},
         {}},
        {"anim1",
         {Tween::Position(at, at + Vector3{0, 18, 0}, 0.9f, Ease::InOutQuad),
          Tween::Position(at + Vector3{0, 18, 0}, at, 0.9f, Ease::InOutQuad, 0.9f)},
         {}},
        {"anim2", {Tween::Alpha(1, 0.75f, 0.7f), Tween::Alpha(0.75f, 1, 0.7f, Ease::Linear, 0.7f)}, {}},
    };
    for (AnimationClip& clip : clips) {
        // The extra 0.6 seconds are a pause between idles: the tweens of anim0 end at 1.6 seconds,
        // so its event comes at 2.2.
        clip.events.push_back({clip.Length() + 0.6f, "OneAnimDone", 0, 0});
        animator->AddState(clip);
    }
    title.AddComponent<HumanAnim>()->_animator = animator;
}
} // namespace

void SmallBehaviours::Build(SceneObject& hudCanvas, SceneObject& screensCanvas, SceneObject& mainView,
                            SceneObject& gamePlayView) {
    Text* fpsTxt = W::Label("fpsTxt", hudCanvas, {0.5f, 1}, {0, -20}, {300, 60}, 40, "", W::GOLD);
    fpsTxt->raycastTarget = false;
    auto* counter = fpsTxt->gameObject().AddComponent<FPSCounter>();
    counter->debugTxt = fpsTxt;
    fpsTxt->gameObject().SetActive(false);
    // The key listens from an object of its own that stays active, because the readout it switches
    // starts out inactive.
    auto* key = SceneObject::Create("fpsKey")->AddComponent<KeyToggle>();
    key->target = &fpsTxt->gameObject();

    for (SceneObject* screen : {&mainView, &gamePlayView}) {
        auto* fit = screen->AddComponent<CanvasSafeArea>();
        fit->SafeAreaRect = &RectTransform::Of(*screen);
        // Both screens are fitted against this one canvas, so they are expected to be its
        // children.
        fit->canvas = screensCanvas.GetComponent<Canvas>();
    }

    if (SceneObject* title = UI::FindWidget("gameTitleTxt"))
        TitleIdles(*title);
}

} // namespace spanfall
