/*
 * Runs the hand lessons: drawing beams and pressing Go, deleting a beam by double tap, tapping a
 * button, and deleting in fall mode. Each lesson shows this object and starts an endless demo
 * routine; most also register callbacks with the draw, input or game controllers, and those move
 * the lesson on or end it. Callbacks hold handles, since the controllers may outlive this object.
 * PrefsStore keeps what was finished, skipped or already shown.
 */
#include "game/presentation/Tutorial.h"

#include "engine/platform/PrefsStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/construction/InputController.h"
#include "game/construction/Point.h"
#include "game/construction/PoolerManager.h"
#include "game/core/Constants.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"

#include <algorithm>

namespace spanfall {

namespace {
void SetShown(const Handle<SceneObject>& o, bool value) {
    if (o)
        o->SetActive(value);
}

// Checked by the drawing and the double-tap lessons; the iron-beam and fall-mode ones run
// regardless.
bool Skipped() {
    return PrefsStore::GetInt(Tutorial::SKIPPED, 0) != 0;
}

/// A wood beam between the two nearest of the level's base points that a beam can join, laid
/// as a drawn one is: tied to the ground at both ends it carries nothing, so keeping it
/// changes no outcome. Null when the level has no such pair or the pool no beam.
BridgeBeam* LayLessonBeam(Level& level) {
    // Definitions and scene points are paired by index below, so lists of different length cannot
    // be matched.
    if (!level.definition || level.definition->points.size() != level.points.size())
        return nullptr;
    const auto& defs = level.definition->points;
    Point* from = nullptr;
    Point* to = nullptr;
    float shortest = 0;
    for (size_t i = 0; i < defs.size(); ++i)
        for (size_t j = i + 1; j < defs.size(); ++j) {
            SceneObject* a = level.points[i].Get();
            SceneObject* b = level.points[j].Get();
            Point* p = a ? a->GetComponent<Point>() : nullptr;
            Point* q = b ? b->GetComponent<Point>() : nullptr;
            if (!defs[i].isBase || !defs[j].isBase || !p || !q || !p->anchor || !q->anchor)
                continue;
            float length = Vector3::Distance(defs[i].position, defs[j].position);
            // The first usable pair is taken whatever its length; after that only a strictly
            // shorter one replaces it, so the earlier pair wins a tie. Pairs below the minimum
            // length are passed over.
            if (length >= BridgeBeam::MIN_LENGTH && (!from || length < shortest)) {
                from = p;
                to = q;
                shortest = length;
            }
        }
    if (!from)
        return nullptr;
    Vector3 start = from->transform().position();
    BridgeBeam* beam = PoolerManager::Instance()->GetBridgeBeam(BeamType::WOOD, start, {}, false);
    if (!beam)
        return nullptr;
    // Follows a drawn stroke: start point, start anchor, end position, end anchor. The beam is
    // made active only once it is complete.
    beam->Init(false);
    beam->SetId();
    beam->StartLayout(start);
    beam->SetStartAnchor(from->anchor.Get(), false);
    beam->UpdatePos(to->transform().position());
    beam->SetEndAnchor(to->anchor.Get(), false);
    beam->gameObject().SetActive(true);
    return beam;
}
} // namespace

void Tutorial::Start() {
    if (!mainCamera)
        mainCamera = Camera::main();
}

void Tutorial::Show(bool value) {
    gameObject().SetActive(value);
}

// The demo routines place the hand themselves, so the lessons switch the animator off; it comes
// back on for the Go hint.
void Tutorial::SetAnimatorOn(bool value) {
    if (_animator)
        _animator->SetEnabled(value);
}

void Tutorial::Click(bool value) {
    SetShown(clicked, value);
    SetShown(unClicked, !value);
}

void Tutorial::PlaceAtScreen(Vector2 pixels) {
    if (!goHandObj)
        return;
    Canvas* canvas = goHandObj->GetComponentInParent<Canvas>();
    RectTransform& rect = RectTransform::Of(*goHandObj);
    // With both anchors at the parent's lower-left corner, anchoredPosition counts from that
    // corner. HandScreenPos relies on this when it converts back.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = canvas ? canvas->ScreenToCanvasPoint(pixels) : pixels;
    goHandObj->SetActive(true);
}

void Tutorial::PlaceAtWorld(Vector3 world) {
    Camera* camera = mainCamera ? mainCamera.Get() : Camera::main();
    if (!camera)
        return;
    Vector3 s = camera->WorldToScreenPoint(world);
    PlaceAtScreen({s.x, s.y});
}

// Reverses PlaceAtScreen, so the result is meaningful once that has placed the hand. Without a
// hand it gives zero.
Vector2 Tutorial::HandScreenPos() const {
    if (!goHandObj)
        return {};
    Canvas* canvas = goHandObj->GetComponentInParent<Canvas>();
    Vector2 units = RectTransform::Of(*goHandObj).anchoredPosition;
    return canvas ? canvas->CanvasToScreenPoint(units) : units;
}

Routine Tutorial::StrokeDemo(Vector3 from, Vector3 to) {
    Click(true);
    PlaceAtWorld(from);
    co_await WaitSeconds(0.5f);
    for (;;) {
        for (float t = 0;; t += Time::deltaTime()) {
            // The clamp puts the hand exactly on the end point in the last step: t = 0.98 plus a
            // 0.05 s frame gives 1.03, drawn as 1. A stroke therefore takes about one second
            // whatever its length.
            PlaceAtWorld(from + (to - from) * std::min(t, 1.0f));
            if (t > 1)
                break;
            co_await NextFrame();
        }
        co_await WaitSeconds(0.5f);
        Click(false);
        co_await WaitSeconds(2);
        Click(true);
        // The loop has no exit of its own; it runs until the routine is stopped from outside.
        co_await WaitEndOfFrame();
    }
}

Routine Tutorial::DoubleTapDemo(Vector3 at) {
    // Two quick presses and a pause make a cycle of 1.75 seconds. The hand is placed again at each
    // phase, so it keeps to the world point if the camera has moved.
    for (;;)
        for (auto [pressed, seconds] :
             {std::pair{true, 0.25f}, {false, 0.25f}, {true, 0.25f}, {false, 1.0f}}) {
            PlaceAtWorld(at);
            Click(pressed);
            co_await WaitSeconds(seconds);
        }
}

Routine Tutorial::TapDemo(Vector2 at) {
    // Placed once, as a screen position does not depend on the camera.
    PlaceAtScreen(at);
    for (;;)
        for (bool pressed : {true, false}) {
            Click(pressed);
            co_await WaitSeconds(1);
        }
}

void Tutorial::ShowTutorial() {
    if (Skipped())
        return;
    Show(true);
    SetAnimatorOn(false);
    Handle<Tutorial> self(this);
    DrawControl::Instance()->TutorialAction([self] {
        if (self)
            self->OnBeamDrawed();
    });
    GameController::Instance()->SetGoAction([self] {
        if (self)
            self->OnGoClicked();
    });
    InputController::Instance()->SetOnDraggedAction([self] {
        if (self)
            self->OnDraged();
    });
    OnBeamDrawed();
    // The direct call above only starts the first demo, but it also sets isDrawed. Clearing it
    // here keeps drags from advancing the lesson before the player has drawn a beam.
    isDrawed = false;
    SetShown(skipBtn, true);
}

void Tutorial::OnBeamDrawed() {
    isDrawed = true;
    // The shorter list sets the number of strokes. With two strokes and index starting at 0, the
    // first two calls show strokes 0 and 1, and every later call points at Go.
    if (index < static_cast<int>(pointFrom.size()) && index < static_cast<int>(pointTo.size())) {
        // Two stroke demos at once would both move the same hand.
        if (strokeRoutine)
            StopRoutine(strokeRoutine);
        strokeRoutine = StartRoutine(
            StrokeDemo(pointFrom[static_cast<size_t>(index)], pointTo[static_cast<size_t>(index)]));
    } else {
        // The strokes are done: the hand stops drawing and points at Go.
        if (strokeRoutine)
            StopRoutine(strokeRoutine);
        strokeRoutine = 0;
        SetShown(goHandObj, true);
        Click(false);
        SetAnimatorOn(true);
        if (_animator)
            _animator->Play("play");
    }
    ++index;
}

void Tutorial::OnDraged() {
    // Once a beam has been drawn, a drag moves the lesson on by a step just as a beam does.
    if (isDrawed)
        OnBeamDrawed();
}

void Tutorial::OnGoClicked() {
    StopAllRoutines();
    // StopAllRoutines has ended the stroke demo too, so its id must not be kept for a later
    // StopRoutine.
    strokeRoutine = 0;
    if (_animator)
        _animator->Play("idle");
    PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
    // The lesson is over, so later beams, drags and Go presses must no longer reach it.
    DrawControl::Instance()->ClearAction();
    GameController::Instance()->ClearAction();
    InputController::Instance()->ClearAction();
    SetShown(skipBtn, false);
    SetShown(goHandObj, false);
}

void Tutorial::Skip() {
    // Skipping also stores the tutorial as finished. OnGoClicked leaves this object active, so
    // OnBeamDeleted follows to hide it.
    OnGoClicked();
    OnBeamDeleted();
    PrefsStore::SetInt(SKIPPED, 1);
}

void Tutorial::OnBeamDeleted() {
    StopAllRoutines();
    strokeRoutine = 0;
    SetShown(goHandObj, false);
    InputController::Instance()->ClearAction();
    SetShown(skipBtn, false);
    Show(false);
}

void Tutorial::ShowLevel2Tut() {
    if (Skipped())
        return;
    Level* level = doubleTapLevel.Get();
    BridgeBeam* beam = level ? LayLessonBeam(*level) : nullptr;
    // Without a beam to delete there is nothing to teach, so the lesson is left out before any
    // callback is registered.
    if (!beam)
        return;
    deleteBeam = beam;
    Show(true);
    SetShown(skipBtn, true);
    SetAnimatorOn(false);
    for (Image* picture : {hand.Get(), finger.Get()})
        if (picture)
            picture->color = Color::White();
    Handle<Tutorial> self(this);
    InputController::Instance()->SetOnDeletedAction([self] {
        if (self)
            self->OnBeamDeleted();
    });
    DrawControl::Instance()->TutorialAction([self] {
        if (self)
            self->IronBeamSelected();
    });
    DrawControl::Instance()->AddBridgeBeams(beam, true, false);
    // The demo taps halfway between the beam's ends, on the beam itself.
    Vector3 middle =
        (beam->PointStart()->transform().position() + beam->PointEnd()->transform().position()) * 0.5f;
    StartRoutine(DoubleTapDemo(middle));
}

void Tutorial::LevelStarted(Level* level) {
    // The null test matters: with doubleTapLevel unset, a null level would otherwise count as a
    // match.
    if (level && level == doubleTapLevel.Get())
        ShowLevel2Tut();
}

// Ends the demo but keeps this object active and the delete callback registered, so deleting a
// beam later still closes the lesson through OnBeamDeleted.
void Tutorial::IronBeamSelected() {
    StopAllRoutines();
    strokeRoutine = 0;
    SetShown(goHandObj, false);
    SetShown(skipBtn, false);
}

void Tutorial::IntroIronBeam(Vector3 buttonPos) {
    Show(true);
    SetAnimatorOn(false);
    // The x and y of buttonPos are taken as screen pixels; z is ignored.
    StartRoutine(TapDemo({buttonPos.x, buttonPos.y}));
}

void Tutorial::FallModeIntro(bool onlyDoubleClick) {
    if (PrefsStore::GetInt(FALLINTRO, 0) != 0)
        return;
    // Stored at the start, so the intro is not repeated even if the player leaves before deleting
    // a beam.
    PrefsStore::SetInt(FALLINTRO, 1);
    Show(true);
    SetAnimatorOn(false);
    Handle<Tutorial> self(this);
    DrawControl::Instance()->SetDeleteAction([self] {
        if (self)
            self->OnBeamDeletedFall();
    });
    // The flag leaves out only the intro object; the double-tap demo runs either way.
    if (!onlyDoubleClick)
        SetShown(fallModeIntro, true);
    StartRoutine(DoubleTapDemo(fallModeDeletePosition));
}

void Tutorial::OnBeamDeletedFall() {
    // Leaves the other delete callbacks in place: only this lesson is over.
    SetShown(fallModeIntro, false);
    Show(false);
}

void Tutorial::Hide() {
    Show(false);
}

} // namespace spanfall
