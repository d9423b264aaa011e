/*
 * Builds the tutorial hand on its own canvas, gives the Tutorial its parts and stores it in the
 * ViewControl. It stays hidden until the tutorial pages close on level one; then the current
 * level's hints are copied into the Tutorial's stroke lists and it is shown. Build reads the
 * view's tutorial pages and the list of levels, so both must be ready before it is called.
 */
#include "game/presentation/screens/TutorialHand.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/Tutorial.h"
#include "game/presentation/TutorialPanel.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
using W = ScreenWidgets;

/// The first level's hint beams, in the order the level lists them.
void StrokesOfCurrentLevel(Tutorial& tutorial) {
    // Cleared before the early return, so that without a level the lists end up empty instead of
    // keeping old strokes, and repeated calls do not pile up.
    tutorial.pointFrom.clear();
    tutorial.pointTo.clear();
    Level* level = LevelControl::Instance()->currentLevel.Get();
    if (!level || !level->definition)
        return;
    const auto& points = level->definition->points;
    // The two lists run in parallel, entry i of each making one stroke, so a hint with a bad
    // target is left out of both. With four points the valid targets are 0 to 3.
    for (const PointDef& p : points)
        for (const BeamLinkDef& hint : p.hints)
            if (hint.to >= 0 && hint.to < static_cast<int>(points.size())) {
                tutorial.pointFrom.push_back(p.position);
                tutorial.pointTo.push_back(points[static_cast<size_t>(hint.to)].position);
            }
}
} // namespace

void TutorialHand::Build(ViewControl& view) {
    SceneObject* canvas = SceneObject::Create("TutorialCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = SORT;
    // The transparent colour keeps this full-screen layer from blocking touches on the game below.
    SceneObject* root = W::Screen("tutorialOnLevel", *canvas, {0, 0, 0, 0});
    auto* tutorial = root->AddComponent<Tutorial>();
    // Cached while active, so that the hidden tutorial is still the one every caller reaches.
    Tutorial::Instance();

    SceneObject* handObj = W::Place("goHandObj", *root, {0, 0}, {}, {150, 150});
    // Centred on the spot it shows, wherever it is placed.
    RectTransform::Of(*handObj).pivot = {0.5f, 0.5f};
    tutorial->goHandObj = handObj;
    tutorial->hand = W::Icon("hand", *handObj, {0.5f, 0.5f}, {}, {150, 150}, "ring", {1, 1, 1, 0.9f});
    Image* finger = W::Icon("finger", *handObj, {0.5f, 0.5f}, {}, {70, 70}, "circle", {1, 1, 1, 0.9f});
    tutorial->finger = finger;
    tutorial->clicked =
        &W::Icon("clicked", *handObj, {0.5f, 0.5f}, {}, {110, 110}, "circle", {1, 0.84f, 0.22f, 0.6f})
             ->gameObject();
    // Not a further picture but the finger itself; the clicked mark is a larger gold disc on the
    // same centre.
    tutorial->unClicked = &finger->gameObject();
    // Towards Go, from wherever the hand stands, and back again.
    auto* animator = handObj->AddComponent<Animator>();
    // The hand is anchored to the bottom left corner, so these are canvas units from there: 540 is
    // the middle of the 1080 wide canvas.
    const Vector3 go{540, 330, 0};
    // The only tween slides down from 590 to 330 in 0.7 seconds. The clip lasts 1.4, so nothing
    // moves for the second half, and then the loop starts again from the top.
    AnimationClip play{"play", {Tween::Position(go + Vector3{0, 260, 0}, go, 0.7f, Ease::InOutQuad)}, {}};
    play.loop = true;
    play.lengthSeconds = 1.4f;
    animator->AddState(play);
    // A state without tweens, in which the animator leaves the hand's position alone.
    animator->AddState({"idle", {}, {}});
    tutorial->_animator = animator;
    handObj->SetActive(false);

    Handle<Tutorial> t(tutorial);
    Button* skip = W::Btn("tutorialHandSkipBtn", *root, {1, 0.5f}, {-30, 330}, {260, W::TOUCH}, W::GREY,
                          "跳过", "", [t] {
                              if (t)
                                  t->Skip();
                          });
    tutorial->skipBtn = &skip->gameObject();
    skip->gameObject().SetActive(false);
    Text* fallIntro = W::Label("fallModeIntro", *root, {0.5f, 0.5f}, {0, 420}, {960, 200}, 60,
                               "倒塌模式!\n双击横梁把它移除。", W::GOLD);
    fallIntro->bold = true;
    tutorial->fallModeIntro = &fallIntro->gameObject();
    fallIntro->gameObject().SetActive(false);
    view.tutorialOnLevel = tutorial;
    // The main scene's own second level teaches the double tap; the levels are built by now.
    if (LevelControl* levels = LevelControl::Instance(); levels->_levels.size() > 1)
        tutorial->doubleTapLevel = levels->_levels[1];
    // Hidden only after everything is wired and the instance has been cached above.
    root->SetActive(false);

    if (TutorialPanel* pages = view.tutorialView ? view.tutorialView->GetComponent<TutorialPanel>() : nullptr)
        pages->onClosed.AddListener([t] {
            // The pages can be closed on other levels too, but only level one starts the hand.
            if (!t || LevelControl::GetLevelNumber() != 1)
                return;
            // Read when the pages close, not while building, so the strokes belong to the level
            // being played; they must be in place before the tutorial is shown.
            StrokesOfCurrentLevel(*t);
            t->ShowTutorial();
        });
}

} // namespace spanfall
