/*
 * Reads keys and touches each frame and routes them, with GameStatus::controlStatus carrying the
 * current gesture from one frame to the next. A new touch first goes through CheckClickPoint,
 * which chooses BUILDING or DRAG, and then through CheckClickBeam, which may turn it into a
 * delete. While BUILDING, InputHandle feeds DrawControl's MouseDown, MouseDrag and MouseUp with
 * positions from GetWorldPositionOnPlane. While DRAG, the camera follows lastTouchPoint, so
 * whatever enters that state has to set this point first.
 */
#include "game/construction/InputController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"
#include "game/construction/Beam.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/construction/PointBase.h"
#include "game/construction/UndoControl.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/presentation/CameraControl.h"
#include "game/presentation/ViewControl.h"

namespace spanfall {

namespace {
constexpr float POINT_RAY_LENGTH = 100;
constexpr float BEAM_RAY_LENGTH = 50;

// Left squared because Pinch needs just the ratio of two distances, which saves the square roots.
float SqrDistance(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
} // namespace

void InputController::Start() {
    // Scales the threshold with the screen width: 1080 pixels give 100, and 720 give 66 because
    // the division drops the fraction.
    MIN_DRAG = MinDragFor(Screen::width());
    // The process starts with BUILDING; with no point chosen the first touch would be lost.
    GameStatus::controlStatus = ControlStatus::NONE;
}

Camera* InputController::ActiveCamera() const {
    return mainCamera ? mainCamera.Get() : Camera::main();
}

bool InputController::OverUI(int fingerId) {
    // The second test holds wherever the finger is: as long as a UI object is selected, the touch
    // counts as the UI's.
    return EventSystem::IsPointerOverGameObject(fingerId) ||
           EventSystem::currentSelectedGameObject() != nullptr;
}

void InputController::ClearAction() {
    onDragedAction = nullptr;
    onBeamDelete = nullptr;
}

void InputController::SnapEnter(Transform* snapTrans) {
    Camera* camera = ActiveCamera();
    if (!snapTrans || !camera)
        return;
    // Moves the origin of the drag threshold to the snapped point. Together with clearing
    // isMouseDown, this makes InputHandle test the distance again, so that a small tremor does not
    // pull the beam off the point.
    firstTouchPos = camera->WorldToScreenPoint(snapTrans->position());
    isMouseDown = false;
}

void InputController::Shortcuts() {
    // Keys typed into a text field are its text, not commands.
    if (Input::textInputRequested())
        return;
    if (Input::GetKeyDown(Key::Space)) {
        if (GameStatus::status == Status::NONE)
            GameController::Instance()->StartGame();
        else if (GameStatus::status == Status::PLAYING && !ViewControl::Instance()->IsBonusOfferShown())
            GameController::Instance()->Go();
    }
    if (Input::GetKeyDown(Key::R) &&
        (GameStatus::status == Status::RUNNING || GameStatus::status == Status::GAMEOVER))
        GameController::Instance()->Restart();
    if (Input::GetKeyDown(Key::Z, KeyModifier::CONTROL) && GameStatus::status == Status::PLAYING)
        UndoControl::Instance()->Undo();
    if (Input::GetKeyDown(Key::Escape)) {
        // One press does one thing, in this order: leave the shop, close an open question, go to
        // the main menu. CloseQuestion returning true means that the press is used up.
        if (GameStatus::status == Status::SHOP)
            ViewControl::Instance()->ShopViewDisable();
        else if (ViewControl::Instance()->CloseQuestion())
            return;
        else if (GameStatus::status != Status::NONE && GameStatus::status != Status::TUTORIAL)
            GameController::Instance()->MainMenu();
    }
}

void InputController::Update() {
    Shortcuts();
    if (GameStatus::status == Status::NONE || !ActiveCamera())
        return;
    int count = Input::touchCount();
    if (count == 1) {
        OneTouch(Input::GetTouch(0));
    } else if (count >= 2 && !EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId)) {
        Pinch();
    }
}

void InputController::Pinch() {
    // Must run before the status becomes ZOOM, since BUILDING is the sign that a stroke is open
    // and has to be cancelled.
    if (GameStatus::controlStatus == ControlStatus::BUILDING)
        DrawControl::Instance()->CancelDraw();
    GameStatus::controlStatus = ControlStatus::ZOOM;
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    float now = SqrDistance(a.position, b.position);
    // Subtracting each finger's delta gives its previous position, so no pinch state has to be
    // kept between frames.
    float before = SqrDistance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // The zoom amount is the relative change of the squared distance: fingers going from 100 to
    // 110 pixels apart give 12100 / 10000 - 1 = 0.21, and from 100 to 90 give -0.19. The test
    // avoids a division by zero when both were on one spot.
    if (before > 0)
        CameraControl::Instance()->Zoom(now / before - 1);
    bool aEnded = a.phase == TouchPhase::Ended || a.phase == TouchPhase::Canceled;
    bool bEnded = b.phase == TouchPhase::Ended || b.phase == TouchPhase::Canceled;
    if (aEnded && bEnded) {
        GameStatus::controlStatus = ControlStatus::NONE;
        isMouseDown = false;
    } else if (aEnded || bEnded) {
        // The finger that stays down goes on as a camera drag. Starting from its own position
        // keeps the camera from jumping by the distance to an older lastTouchPoint.
        lastTouchPoint = aEnded ? b.position : a.position;
        GameStatus::controlStatus = ControlStatus::DRAG;
    }
}

void InputController::OneTouch(const Touch& touch) {
    Vector2 s = touch.position;
    bool began = touch.phase == TouchPhase::Began;
    if (GameStatus::controlStatus == ControlStatus::NONE && began) {
        if (OverUI(touch.fingerId)) {
            GameStatus::controlStatus = ControlStatus::NONE;
            isClickedBeam = false;
            return;
        }
        CheckClickPoint(s);
        ViewControl::Instance()->OnScreenTouched();
    }
    if (began) {
        if (OverUI(touch.fingerId)) {
            GameStatus::controlStatus = ControlStatus::NONE;
            isClickedBeam = false;
            return;
        }
        // Comes after CheckClickPoint so that a touch which hits no beam can keep the BUILDING
        // status chosen there.
        CheckClickBeam(s);
    }
    // Read after CheckClickBeam, which may have changed it. After a delete it is NONE, so the rest
    // of this call does nothing.
    ControlStatus state = GameStatus::controlStatus;
    if (isClickedBeam && state != ControlStatus::BUILDING && state != ControlStatus::DRAG) {
        if (touch.phase == TouchPhase::Moved) {
            // The first movement just records the start of the drag; the camera moves from the
            // next one on.
            lastTouchPoint = s;
            GameStatus::controlStatus = ControlStatus::DRAG;
        }
        return;
    }
    if (state == ControlStatus::BUILDING) {
        InputHandle(s, touch.phase);
        return;
    }
    if (state != ControlStatus::DRAG)
        return;
    switch (touch.phase) {
    case TouchPhase::Began:
        lastTouchPoint = s;
        break;
    case TouchPhase::Moved:
        CameraControl::Instance()->Drag(lastTouchPoint, s);
        lastTouchPoint = s;
        break;
    case TouchPhase::Ended:
        GameStatus::controlStatus = ControlStatus::NONE;
        isMouseDown = false;
        if (onDragedAction)
            onDragedAction();
        break;
    default:
        break;
    }
}

void InputController::CheckClickPoint(Vector2 s) {
    Camera* camera = ActiveCamera();
    if (GameStatus::gameMode == GameMode::NORMAL) {
        Ray ray = camera->ScreenPointToRay(s);
        RaycastHit hit;
        if (Physics::SphereCast(ray.origin, OverlapSphereRadius, ray.direction, hit, POINT_RAY_LENGTH,
                                pointLayerMask)) {
            Vector3 pointPos = hit.collider->transform().position();
            // The touch may hit the point off centre, so visibility is tested along a new ray
            // through the point's own position.
            Ray toPoint = camera->ScreenPointToRay(camera->WorldToScreenPoint(pointPos));
            // Stops one unit short of the point, so that what lies right at it does not hide it:
            // at a distance of 12, blockers are sought over 11. A point within one unit counts as
            // visible.
            float reach = Vector3::Distance(camera->transform().position(), pointPos) - 1;
            RaycastHit blocker;
            if (reach <= 0 ||
                !Physics::Raycast(toPoint.origin, toPoint.direction, blocker, reach, hideLayerMask)) {
                GameStatus::controlStatus = ControlStatus::BUILDING;
                currentPoint = &hit.collider->gameObject();
                return;
            }
        }
    }
    // Reached when the mode is not NORMAL, no point was hit, or the point is hidden.
    lastTouchPoint = s;
    GameStatus::controlStatus = ControlStatus::DRAG;
}

void InputController::CheckClickBeam(Vector2 s) {
    Ray ray = ActiveCamera()->ScreenPointToRay(s);
    auto hits = Physics::SphereCastAll(ray.origin, OverlapSphereRadius / 1.5f, ray.direction, BEAM_RAY_LENGTH,
                                       beamLayerMask);
    Beam* picked = nullptr;
    Beam* first = nullptr;
    for (const RaycastHit& hit : hits) {
        Beam* beam = hit.collider->GetComponent<Beam>();
        if (!beam)
            continue;
        if (!first)
            first = beam;
        // Takes the first hit that is not a base beam, even if a base beam came earlier in the
        // list. A base beam is picked when nothing else was hit.
        if (!beam->bridgeBeam || !beam->bridgeBeam->isBase) {
            picked = beam;
            break;
        }
    }
    if (!first) {
        if (GameStatus::controlStatus != ControlStatus::BUILDING) {
            lastTouchPoint = s;
            GameStatus::controlStatus = ControlStatus::DRAG;
        }
        return;
    }
    isClickedBeam = true;
    if (!picked)
        picked = first;
    if (!clickedBeam || clickedBeam.Get() != picked) {
        // A touch at 10.0 s sets the limit to 10.5. A second one on the same beam at 10.3 deletes
        // it, while one at 10.6 opens a new window up to 11.1. Outside the permitted states the
        // touch merely renews the window.
        clickedBeam = picked;
    } else if (Time::realtimeSinceStartup() < touchedTime &&
               (GameStatus::status == Status::PLAYING || GameStatus::gameMode == GameMode::FALLMODE)) {
        if (picked->bridgeBeam)
            picked->bridgeBeam->ForceDestroy(true);
        isClickedBeam = false;
        clickedBeam.Reset();
        // Ends the gesture even if CheckClickPoint had chosen BUILDING, so no stroke starts from
        // the touch that deleted a beam.
        GameStatus::controlStatus = ControlStatus::NONE;
        if (onBeamDelete)
            onBeamDelete();
        return;
    }
    touchedTime = Time::realtimeSinceStartup() + TOUCH_BTWN_TIME;
}

void InputController::InputHandle(Vector2 s, TouchPhase phase) {
    Vector3 screen{s.x, s.y, 0};
    switch (phase) {
    case TouchPhase::Began: {
        PointBase* point = currentPoint ? currentPoint->GetComponent<PointBase>() : nullptr;
        DrawControl::Instance()->MouseDown(GetWorldPositionOnPlane(s), point);
        isMouseDown = false;
        firstTouchPos = screen;
        break;
    }
    case TouchPhase::Moved:
        if (!isMouseDown) {
            // Movement up to MIN_DRAG is ignored. Once it is passed, isMouseDown lets later moves
            // through without a test until release, a snap or the end of a pinch clears it.
            if (Vector3::Distance(screen, firstTouchPos) <= static_cast<float>(MIN_DRAG))
                return;
            isMouseDown = true;
        }
        DrawControl::Instance()->MouseDrag(GetWorldPositionOnPlane(s));
        break;
    case TouchPhase::Ended:
        // Sent even when the threshold was never passed, so that DrawControl can close each stroke
        // that ends in a release.
        DrawControl::Instance()->MouseUp(GetWorldPositionOnPlane(s));
        isMouseDown = false;
        GameStatus::controlStatus = ControlStatus::NONE;
        break;
    default:
        break;
    }
}

Vector3 InputController::GetWorldPositionOnPlane(Vector2 screen) {
    Collider* surface = DrawControl::Instance()->drawingMesh.Get();
    Ray ray = ActiveCamera()->ScreenPointToRay(screen);
    if (surface) {
        // Goes through the hits because other colliders may lie in front of the surface.
        for (const RaycastHit& hit : Physics::RaycastAll(ray.origin, ray.direction, POINT_RAY_LENGTH))
            if (hit.collider == surface)
                return hit.point;
    }
    // Off the surface this call has a side effect: the stroke may snap to a point under the finger
    // before the zero position is returned.
    CheckPoint(screen);
    return {};
}

void InputController::CheckPoint(Vector2 s) {
    Ray ray = ActiveCamera()->ScreenPointToRay(s);
    RaycastHit hit;
    if (Physics::SphereCast(ray.origin, OverlapSphereRadius, ray.direction, hit, POINT_RAY_LENGTH,
                            pointLayerMask) &&
        &hit.collider->gameObject() != currentPoint.Get())
        DrawControl::Instance()->SnapEnter(&hit.collider->transform());
}

} // namespace spanfall
