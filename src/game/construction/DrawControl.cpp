/*
 * Runs the player's strokes and the budget that limits them. MouseDown takes a beam from the pool,
 * charges it and makes it `currentBeam`; MouseDrag and the trigger callbacks stretch it and snap
 * it to a point; MouseUp attaches it and adds it to `bridgeBeams`, or gives it up. Because the
 * charge comes first, a cancelled stroke has to be refunded, which CancelDraw does through
 * RemoveBeams. The drawn beams and the level's own `initialBeams` then go together through Go and
 * the resets, with `isStarted` marking a run.
 */
#include "game/construction/DrawControl.h"

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/construction/AnchorPoint.h"
#include "game/construction/Beam.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/ConstructionScene.h"
#include "game/construction/DataManager.h"
#include "game/construction/DrawTrigger.h"
#include "game/construction/FirstBreak.h"
#include "game/construction/InputController.h"
#include "game/construction/PointsManager.h"
#include "game/construction/PoolerManager.h"
#include "game/construction/RealtimeMeshGenerator.h"
#include "game/construction/SavedDrawing.h"
#include "game/construction/UndoControl.h"
#include "game/core/A.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/CameraControl.h"
#include "game/presentation/SoundControl.h"
#include "game/presentation/VisualControl.h"
#include "game/services/PublisherServices.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {
// lround rounds halves away from zero, so a charge and its refund show the same figure: 2.5 gives
// 3 and -2.5 gives -3.
std::string WholeNumber(float value) {
    long rounded = std::lround(value);
    return std::to_string(rounded);
}

bool Contains(const std::vector<Handle<BridgeBeam>>& list, const BridgeBeam* beam) {
    return std::any_of(list.begin(), list.end(), [&](auto& b) { return b.Get() == beam; });
}

// An object with neither tag, or with a tag but without the matching component, counts as
// drawable.
bool IsUndrawablePoint(const SceneObject& point) {
    if (point.tag == "beamPoint")
        if (auto* end = point.GetComponent<BeamPoint>())
            return !end->isDrawable;
    if (point.tag == "anchorPoint")
        if (auto* anchor = point.GetComponent<AnchorPoint>())
            return !anchor->isDrawable;
    return false;
}

// Runs `f` on the first list, then on the second. Each handle is tested just before its call, so a
// beam destroyed by an earlier call is skipped, and one added meanwhile is not visited.
template <class F>
void ForEachBeam(std::vector<Handle<BridgeBeam>>& first, std::vector<Handle<BridgeBeam>>& second, F f) {
    // The initialiser list holds copies: a beam's own calls may change the lists.
    for (const auto& lists : {first, second})
        for (const auto& beam : lists)
            if (beam)
                f(*beam);
}
} // namespace

void DrawControl::Start() {
    UpdateCostFillImage();
}

void DrawControl::Update() {
    if (!isStarted)
        return;
    ForEachBeam(initialBeams, bridgeBeams, [](BridgeBeam& b) { b.ColorBeam(); });
}

void DrawControl::SetDrawingSurface(Collider* surface) {
    drawingMesh = surface;
    if (surface)
        surface->gameObject().SetLayer(ConstructionScene::DRAWING_SURFACE_LAYER);
}

Vector3 DrawControl::drawMeshUp() const {
    return drawingMesh ? drawingMesh->transform().up() : Vector3{0, 0, 1};
}

Vector3 DrawControl::drawPlaneNormal() const {
    if (!drawingMesh)
        return {0, 0, 1};
    const Transform& t = drawingMesh->transform();
    // The thinnest side of the box, in world size, is the normal: 10 x 0.1 x 6 gives up(), 10 x 6
    // x 0.1 gives forward(). On a tie x wins over y and y over z, so a cube gives right().
    if (auto* box = dynamic_cast<const BoxCollider*>(drawingMesh.Get())) {
        Vector3 size = Vector3::Scale(box->size(), t.lossyScale());
        if (size.x <= size.y && size.x <= size.z)
            return t.right();
        if (size.y <= size.z)
            return t.up();
        return t.forward();
    }
    return t.up();
}

// The star costs are the highest spending that still keeps each star. Pass true for
// `usedCostReset` when a fresh budget starts, and false to keep what is already spent.
void DrawControl::SetBudget(int total, int star1Cost, int star2Cost, bool usedCostReset) {
    if (usedCostReset)
        usedCost = 0;
    totalCost = total;
    star_1_cost = star1Cost;
    star_2_cost = star2Cost;
    PlaceStarMarker(total, star1Cost, star2Cost);
    UpdateCostFillImage();
}

void DrawControl::PlaceStarMarker(int total, int star1Cost, int star2Cost) {
    if (!starIndicatorImageTrans || !indicatorStart || !indicatorEnd || total <= 0)
        return;
    // For total 1000, star costs 500 and 750 and indicators at -370 and 370, t1 = 0.5 puts the
    // marker at 0 and t2 = 0.75 lies at 185. The scale becomes 1.85, which makes the 100-wide
    // image cover exactly that stretch. A total of 0 or less has already returned, as it cannot be
    // divided by.
    float t1 = Mathf::Clamp01(static_cast<float>(star1Cost) / static_cast<float>(total));
    float t2 = Mathf::Clamp01(static_cast<float>(star2Cost) / static_cast<float>(total));
    Vector2 start = indicatorStart->anchoredPosition;
    Vector2 end = indicatorEnd->anchoredPosition;
    Vector2 marker = start + (end - start) * t1;
    Vector2 atT2 = start + (end - start) * t2;
    starIndicatorImageTrans->anchoredPosition = marker;
    Vector3 scale = starIndicatorImageTrans->transform().localScale();
    scale.x = Vector2::Distance(marker, atT2) / 100.0f;
    starIndicatorImageTrans->transform().SetLocalScale(scale);
}

// All three limits move by the same amount: 500 and 750 of 1000 plus 200 become 700 and 950 of
// 1200, so the extra money can be spent without losing a star.
void DrawControl::ExtendBudget(int value) {
    SetBudget(totalCost + value, star_1_cost + value, star_2_cost + value, false);
}

// On a bonus level both stars are switched on here, and UpdateCostFillImage returns before it
// touches them, so spending cannot take one away. Turning the mode off leaves the stars as they
// are until the next update.
void DrawControl::SetBonusLevel(bool value) {
    isBonusLvl = value;
    if (starIndicatorImageTrans)
        starIndicatorImageTrans->gameObject().SetActive(!value);
    if (value) {
        if (star1)
            star1->SetActive(true);
        if (star2)
            star2->SetActive(true);
    }
}

// The result, 1 to 3, is read from the star icons themselves: their active state is the only
// record of the rating, so hiding one for any other reason lowers it. A star that was not set up
// counts as lost.
int DrawControl::GetStar() const {
    return 1 + (star1 && star1->activeSelf() ? 1 : 0) + (star2 && star2->activeSelf() ? 1 : 0);
}

int DrawControl::GetUnusedCost() const {
    return totalCost - static_cast<int>(usedCost);
}

void DrawControl::ShowPopup(const std::string& text) {
    if (!costChangedTxt)
        return;
    costChangedTxt->SetText(text);
    // Restarting the popup from its beginning: the object's activation plays it.
    costChangedTxt->gameObject().SetActive(false);
    costChangedTxt->gameObject().SetActive(true);
}

// The popup shows the requested change, while the stored cost is held between 0 and the total.
// `totalCost` must not be negative, since clamp needs its lower bound to be no greater than the
// upper one.
void DrawControl::AddCost(float value) {
    ShowPopup(value > 0 ? "+" + WholeNumber(value) : WholeNumber(value));
    usedCost = std::clamp(usedCost + value, 0.0f, static_cast<float>(totalCost));
    UpdateCostFillImage();
}

void DrawControl::UpdateCostFillImage() {
    // The fraction is cut off, and the stars are judged by the number on display: at 500.6 the
    // text says 500, and a star with limit 500 is kept.
    int shown = std::min(totalCost, static_cast<int>(usedCost));
    if (costTxt)
        costTxt->SetText(std::to_string(shown) + " / " + std::to_string(totalCost) + " 元");
    if (costFillImage)
        costFillImage->fillAmount =
            totalCost > 0 ? static_cast<float>(shown) / static_cast<float>(totalCost) : 0;
    if (isBonusLvl)
        return;
    if (star1)
        star1->SetActive(shown <= star_1_cost);
    if (star2)
        star2->SetActive(shown <= star_2_cost);
}

void DrawControl::SetDrawMode(bool) {
    isDrawingMode = false;
}

void DrawControl::MouseDown(Vector3 pos, PointBase* point) {
    if (GameStatus::status != Status::PLAYING || !point)
        return;
    if (IsUndrawablePoint(point->gameObject())) {
        VisualControl::Instance()->ShowErrorVisual("不能连接!", true);
        return;
    }
    BridgeBeam* beam = PoolerManager::Instance()->GetBridgeBeam(currentBeamType, pos, {0, 0, 0}, false);
    if (!beam)
        return;
    // Reaching the total exactly is allowed: 950 + 50 of 1000 passes, 951 + 50 does not. The test
    // has to come before AddCost, whose clamp would hide the overrun.
    if (usedCost + beam->GetUsedCost() > static_cast<float>(totalCost)) {
        beam->gameObject().SetActive(false);
        currentBeam.Reset();
        VisualControl::Instance()->ShowErrorVisual("超出预算!双击一个组件将其删除!", true);
        return;
    }
    currentBeam = beam;
    // Init comes first because the beam may carry state from an earlier use. SetId then gives its
    // ends fresh indices, the ones a saved drawing stores to identify them.
    beam->Init(false);
    beam->SetId();
    beam->StartLayout(point->transform().position());
    beam->SetStartAnchor(point, false);
    isDragged = false;
    // Hidden until the first drag or snap. MouseUp takes a beam that is still inactive for a tap
    // without a stroke and destroys it.
    beam->gameObject().SetActive(false);
    // Remembered so that the trigger, which starts on this very point, does not snap the beam back
    // onto its own start.
    firstAnchor = &point->gameObject();
    if (drawTrigger) {
        drawTrigger->UpdatePos(pos);
        drawTrigger->MouseDown();
    }
    SoundControl::Instance()->Snap(true);
    // Charged at the start of the stroke, so the budget display already includes the beam being
    // drawn. MouseUp therefore adds the finished beam without charging again.
    AddCost(beam->GetUsedCost());
    // The tube's sides face a reference point off the drawing plane: the surface's own
    // position lies in the plane of the strokes, in line with them, and gives no side.
    if (isDrawingMode && beam->GetBeam())
        RealtimeMeshGenerator::Instance()->MouseDown(
            point->transform().position(), &beam->GetBeam()->gameObject(),
            (drawingMesh ? drawingMesh->transform().position() : Vector3{}) + drawPlaneNormal());
    A::Vibrate(A::Vib::Light);
}

void DrawControl::MouseDrag(Vector3 pos) {
    // A zero vector stands for "no position"; MouseUp reads it the same way.
    if (pos == Vector3{} || !currentBeam)
        return;
    Vector3 target =
        isAnchorTrigged && currentEnteredPoint ? currentEnteredPoint->transform().position() : pos;
    currentBeam->UpdatePos(target);
    if (isDrawingMode)
        RealtimeMeshGenerator::Instance()->AddPoint(OnStrokePlane(target), false);
    // The trigger follows the finger even while the beam's end is held on a snapped point;
    // otherwise it would stay on that point and TriggerExit could not release it.
    if (drawTrigger)
        drawTrigger->UpdatePos(pos);
    if (!isDragged) {
        isDragged = true;
        currentBeam->gameObject().SetActive(true);
    }
}

Vector3 DrawControl::OnStrokePlane(Vector3 onSurface) const {
    if (!firstAnchor)
        return onSurface;
    // The finger meets the drawing surface on its face, in front of the points: seen from
    // the camera, the stroke lies where the finger points in the plane of the point it
    // started from, as a straight beam lies between its points.
    Vector3 normal = drawPlaneNormal();
    Vector3 start = firstAnchor->transform().position();
    // Without a camera the eye is put straight off the surface along the normal, so the result is
    // a perpendicular projection.
    Vector3 eye = Camera::main() ? Camera::main()->transform().position() : onSurface + normal;
    Vector3 ray = onSurface - eye;
    float across = Vector3::Dot(ray, normal);
    // A ray almost parallel to the plane would divide by nearly zero, so the point is dropped
    // perpendicularly onto the plane instead.
    if (std::fabs(across) < 1e-6f)
        return onSurface - normal * Vector3::Dot(onSurface - start, normal);
    // With normal (0,0,1), start (0,0,0), eye (0,0,10) and a touch at (4,0,2), the ray is (4,0,-8)
    // and the factor is -10 / -8 = 1.25, which gives (5,0,0), in the plane of the start point.
    return eye + ray * (Vector3::Dot(start - eye, normal) / across);
}

void DrawControl::SnapEnter(Transform* snapPoint) {
    // While one point is snapped, others are ignored until TriggerExit or ClearDrawing lets go of
    // it.
    if (GameStatus::gameMode != GameMode::NORMAL || !snapPoint || isAnchorTrigged || !currentBeam)
        return;
    if (firstAnchor.Get() == &snapPoint->gameObject())
        return;
    InputController::Instance()->SnapEnter(snapPoint);
    currentEnteredPoint = &snapPoint->gameObject();
    isAnchorTrigged = true;
    currentBeam->UpdatePos(snapPoint->position());
    // A snap counts as a drag: the beam has to be visible here, or MouseUp would discard it as a
    // tap.
    if (!isDragged) {
        isDragged = true;
        currentBeam->gameObject().SetActive(true);
    }
    PoolerManager::Instance()->GetSnapedParticle(snapPoint->position());
    // A free stroke is cut at every point it reaches and goes on from there as a new beam.
    if (isDrawingMode) {
        // The order matters: MouseUp finishes the current beam while the snap still stands and
        // then clears the state, and only then can MouseDown start and charge the next beam. The
        // position is copied first because both calls need it.
        Vector3 at = snapPoint->position();
        PointBase* point = snapPoint->gameObject().GetComponent<PointBase>();
        MouseUp(at);
        MouseDown(at, point);
    }
    SoundControl::Instance()->Snap(false);
    A::Vibrate(A::Vib::Light);
}

void DrawControl::TriggerEnter(Collider& other) {
    SnapEnter(&other.transform());
}

void DrawControl::TriggerExit(Collider& other) {
    // In one step the trigger can enter the target and leave the point the beam started
    // on: only leaving the snapped point unsnaps.
    if (currentEnteredPoint && &other.gameObject() != currentEnteredPoint.Get())
        return;
    currentEnteredPoint.Reset();
    isAnchorTrigged = false;
}

// An unfinished beam is not yet in `bridgeBeams`, so RemoveBeams only gives its cost back. The
// handle is reset afterwards, so that a second call does nothing and does not refund twice.
void DrawControl::CancelDraw() {
    if (!currentBeam)
        return;
    BridgeBeam* beam = currentBeam.Get();
    beam->gameObject().SetActive(false);
    RemoveBeams(beam);
    currentBeam.Reset();
}

// Ends the stroke. The checks run in order: a late snap, a missing or hidden beam, an obstacle in
// between, no point reached, a point that takes no beams, and at last the length. Each way out
// passes through ClearDrawing.
void DrawControl::MouseUp(Vector3 pos) {
    BridgeBeam* beam = currentBeam.Get();
    // A finger lifted on a point snaps there even when the trigger never got to see it: a
    // short beam is released before the finger has moved far enough on screen to drag it.
    if (beam && !(isAnchorTrigged && currentEnteredPoint) && pos != Vector3{} && drawTrigger)
        if (Collider* point = drawTrigger->PointAt(pos, firstAnchor.Get())) {
            SnapEnter(&point->transform());
            // A free stroke's snap has finished this beam and started the next one at the
            // point; the finger lifted there ends that one.
            if (currentBeam.Get() != beam) {
                CancelDraw();
                ClearDrawing();
                return;
            }
        }
    bool snapped = isAnchorTrigged && currentEnteredPoint;
    if (!beam || !beam->gameObject().activeSelf() || (!snapped && pos == Vector3{})) {
        if (beam)
            beam->ForceDestroy(false);
        ClearDrawing();
        return;
    }
    Vector3 from =
        beam->PointStart() ? beam->PointStart()->transform().position() : beam->transform().position();
    Vector3 to = snapped ? currentEnteredPoint->transform().position() : pos;
    RaycastHit hit;
    // The line test is skipped for lengths up to 0.00001, where there is no direction to cast in.
    // It runs before the test for a missing snap, so a stroke across an obstacle gets its message
    // even when it ends in open space.
    if ((to - from).SqrMagnitude() > 1e-10f && Physics::Linecast(from, to, hit, unDrawLayerMask, false)) {
        beam->ForceDestroy(false);
        ClearDrawing();
        VisualControl::Instance()->ShowErrorVisual("这不能连接!", true);
        return;
    }
    if (!snapped) {
        CancelDraw();
        ClearDrawing();
        return;
    }
    SceneObject& target = *currentEnteredPoint;
    if (target.tag == "beamPoint" && IsUndrawablePoint(target)) {
        beam->ForceDestroy(false);
        ClearDrawing();
        return;
    }
    if (target.tag == "anchorPoint" && IsUndrawablePoint(target)) {
        beam->ForceDestroy(false);
        ClearDrawing();
        VisualControl::Instance()->ShowErrorVisual("不能连接这个结点!", true);
        return;
    }
    // The end must be attached first, since that moves it onto the point; only then does the
    // length check measure the final beam. A beam found too short is already destroyed when the
    // check returns false.
    beam->SetEndAnchor(target.GetComponent<PointBase>(), false);
    if (!beam->DestroyIfSamePosition()) {
        VisualControl::Instance()->ShowErrorVisual(TOO_SHORT_TEXT, true);
    } else {
        AddBridgeBeams(beam, true, false);
        if (beam->beamType == BeamType::SUPER) {
            if (superBeamUsed)
                superBeamUsed();
        } else if (isDrawingMode) {
            RealtimeMeshGenerator::Instance()->MouseUp(target.transform().position());
        }
        if (drawedAction)
            drawedAction();
    }
    ClearDrawing();
}

// Only forgets the stroke: it neither hides, destroys nor refunds the beam, so callers have to
// deal with `currentBeam` before calling it.
void DrawControl::ClearDrawing() {
    if (drawTrigger)
        drawTrigger->MousUp();
    isAnchorTrigged = false;
    isDragged = false;
    currentBeam.Reset();
    currentEnteredPoint.Reset();
    UpdateCostFillImage();
}

// A beam already listed, or one that PointsManager refuses, leaves the list, the cost and the undo
// history unchanged. `addCost` is for beams that were not charged by MouseDown.
void DrawControl::AddBridgeBeams(BridgeBeam* bridgeBeam, bool isSaveToUndo, bool addCost) {
    if (!bridgeBeam || Contains(bridgeBeams, bridgeBeam))
        return;
    if (!PointsManager::Instance()->AddConnection(bridgeBeam))
        return;
    bridgeBeam->Blink();
    bridgeBeams.push_back(bridgeBeam);
    if (addCost)
        AddCost(bridgeBeam->GetUsedCost());
    if (isSaveToUndo)
        UndoControl::Instance()->AddAction(bridgeBeam, true);
}

// The refund is given even when the beam is not in the list, which CancelDraw relies on. Calling
// this twice for one beam would therefore refund it twice.
void DrawControl::RemoveBeams(BridgeBeam* bridgeBeam) {
    auto it =
        std::find_if(bridgeBeams.begin(), bridgeBeams.end(), [&](auto& b) { return b.Get() == bridgeBeam; });
    if (it != bridgeBeams.end()) {
        bridgeBeams.erase(it);
        PointsManager::Instance()->RemoveConnection(bridgeBeam);
    } else {
        Log::Info("not contains beam: " + bridgeBeam->gameObject().name);
    }
    AddCost(-bridgeBeam->GetUsedCost());
}

// The level's own beams are connected like drawn ones but cost nothing and get no undo entry.
void DrawControl::AddInitialBeam(BridgeBeam* bridgeBeam) {
    initialBeams.push_back(bridgeBeam);
    PointsManager::Instance()->AddConnection(bridgeBeam);
}

// Empties the lists only; the beams stay active and the used cost stays. ClearDrewBeams, by
// contrast, hides the drawn beams, disconnects them and sets the cost to 0, and leaves the level's
// own beams in place.
void DrawControl::ClearBeams() {
    bridgeBeams.clear();
    initialBeams.clear();
}

void DrawControl::ClearDrewBeams() {
    // Walks the list itself, newest beam first, and not a copy, so nothing called in this loop may
    // add to or remove from `bridgeBeams`.
    for (auto it = bridgeBeams.rbegin(); it != bridgeBeams.rend(); ++it) {
        BridgeBeam* beam = it->Get();
        if (!beam)
            continue;
        beam->gameObject().SetActive(false);
        beam->isInUndo = false;
        PointsManager::Instance()->RemoveConnection(beam);
    }
    bridgeBeams.clear();
    usedCost = 0;
    UpdateCostFillImage();
}

void DrawControl::Go() {
    FirstBreak::Instance()->Clear();
    ForEachBeam(initialBeams, bridgeBeams, [](BridgeBeam& b) { b.SetToPlay(); });
    isStarted = true;
}

void DrawControl::Reset() {
    FirstBreak::Instance()->Clear();
    ForEachBeam(initialBeams, bridgeBeams, [](BridgeBeam& b) { b.ResetToSetup(); });
    isStarted = false;
}

// Unlike Reset, this also switches on beams that were inactive, and it leaves FirstBreak as it is.
void DrawControl::ResetInFallMode() {
    ForEachBeam(initialBeams, bridgeBeams, [](BridgeBeam& b) {
        b.ResetToSetup();
        b.gameObject().SetActive(true);
    });
    isStarted = false;
}

void DrawControl::FirstDeleteFallMode() {
    ForEachBeam(initialBeams, bridgeBeams, [](BridgeBeam& b) { b.FirstDelete(); });
}

// Picks a random beam that is still whole, drawn or part of the level, or null when none is left.
// The list is rebuilt on each call; its size is passed as the upper bound of the index, which
// Range has to exclude.
BridgeBeam* DrawControl::GetUnBreakedBeam() {
    unBreakedBeams.clear();
    ForEachBeam(initialBeams, bridgeBeams, [&](BridgeBeam& b) {
        if (!b.IsBreaked())
            unBreakedBeams.push_back(&b);
    });
    if (unBreakedBeams.empty())
        return nullptr;
    return unBreakedBeams[static_cast<size_t>(Random::Range(0, static_cast<int>(unBreakedBeams.size())))]
        .Get();
}

void DrawControl::OnBeamDeleted() {
    // Iterates over a copy, so an action may add entries or call ClearAction while it runs;
    // actions already copied are still called in this round.
    for (auto& action : std::vector<std::function<void()>>(deleteAction))
        if (action)
            action();
}

// `superBeamUsed` is not cleared and keeps its callback.
void DrawControl::ClearAction() {
    drawedAction = nullptr;
    deleteAction.clear();
}

void DrawControl::LevelInited() {
    UpdateCostFillImage();
    std::optional<LevelData> saved = DataManager::Instance()->LoadBeamDatas();
    // There is one file for all levels, so a drawing made on another level is left alone here.
    if (!saved || !IsSavedDrawingForCurrentLevel(*saved))
        return;
    RebuildSavedDrawing(*saved);
    // A camera position of zero counts as not stored, and the camera keeps the start it already
    // has.
    if (saved->cameraPos != Vector3{})
        CameraControl::Instance()->SetStartPos(saved->cameraPos);
}

void DrawControl::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        PublisherServices::RequestStartGate();
        return;
    }
    if (GameStatus::gameMode != GameMode::NORMAL || GameStatus::status == Status::COMPLETE ||
        LevelControl::Instance()->isFamous)
        return;
    // The open stroke is cancelled before ClearDrawing, which would drop the handle without giving
    // the cost back.
    CancelDraw();
    ClearDrawing();
    // A lost level comes back the way its retry brings it back: the fail card goes too.
    if (GameStatus::status == Status::GAMEOVER)
        GameController::Instance()->Restart();
    else if (GameStatus::status == Status::RUNNING)
        GameController::Instance()->ResetToSetup();
    // Saving comes last because SaveBeams reads where the end points are now: during a run physics
    // has moved them, and saving before the reset would store the collapsed shape.
    DataManager::Instance()->SaveBeams(bridgeBeams, CameraControl::Instance()->GetCameraPos());
}

} // namespace spanfall
