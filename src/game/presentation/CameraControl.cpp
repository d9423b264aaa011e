/*
 * Moves a two-part rig: the pivot supplies height and rotation, the camera child its distance
 * along local z. SetStartPos places the rig and records the point, height, distance and yaw that
 * Restart, the beam flight and the drag limit use later, so it has to run before them. Drag and
 * Zoom act at once, while the sweep and the flights are routines that write the same transforms
 * once a frame. A new flight or placement therefore stops the running routines first.
 */
#include "game/presentation/CameraControl.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace spanfall {

namespace {
Vector3 Horizontal(Vector3 v) {
    return {v.x, 0, v.z};
}
float YawOf(Vector3 forward) {
    return Quaternion::LookRotation(forward).EulerAngles().y;
}
} // namespace

// The multiplication comes first and the division drops the remainder: 720 gives 1440 / 1080 = 1,
// and 1080 gives 2.
float CameraControl::RotationSpeedFor(int screenWidthPixels) {
    // Whole steps per reference width, as designed: 1 on the 540 to 1079 pixel windows.
    return static_cast<float>(screenWidthPixels * 2 / 1080); // NOLINT(bugprone-integer-division)
}

void CameraControl::Awake() {
    rotationSpeed = RotationSpeedFor(Screen::width());
    startYaw = yaw();
}

float CameraControl::yaw() const {
    return transform().eulerAngles().y;
}

float CameraControl::cameraLocalZ() const {
    return cameraTransform ? cameraTransform->transform().localPosition().z : 0.0f;
}

void CameraControl::SetYaw(float degrees) {
    Vector3 e = transform().eulerAngles();
    e.y = degrees;
    transform().SetEulerAngles(e);
}

void CameraControl::SetCameraLocalZ(float z) {
    if (!cameraTransform)
        return;
    Vector3 p = cameraTransform->transform().localPosition();
    p.z = z;
    cameraTransform->transform().SetLocalPosition(p);
}

void CameraControl::SetPivotHeight(float y) {
    Vector3 p = transform().position();
    p.y = y;
    transform().SetPosition(p);
}

float CameraControl::CameraRise() const {
    return cameraTransform ? cameraTransform->transform().position().y - transform().position().y : 0.0f;
}

Vector3 CameraControl::GetCameraPos() const {
    return cameraTransform ? cameraTransform->transform().position() : transform().position();
}

void CameraControl::SetStartPos(Vector3 worldPos) {
    StopAllRoutines();
    startPos = worldPos;
    // Forward runs from the wanted point to the pivot, as the camera sits behind the pivot at
    // negative z: for a pivot at the origin and a point at (0, 5, -10) the yaw is 0 and the camera
    // ends at local z -10.
    SetYaw(YawOf(Horizontal(transform().position() - worldPos)));
    // The distance is squared: 0.25 means the loop ends within 0.5 units of the point, or does not
    // run at all if the camera is there already.
    for (int pass = 0; pass < MAX_PLACEMENT_PASSES && (worldPos - GetCameraPos()).SqrMagnitude() >= 0.25f;
         ++pass) {
        transform().SetPosition({0, worldPos.y - CameraRise(), 0});
        SetCameraLocalZ(-Vector3::Distance(worldPos, transform().position()));
    }
    initialY = transform().position().y;
    intialLocalZ = cameraLocalZ();
    startYaw = yaw();
}

void CameraControl::SetUpDownLimit(float lowest, float highest) {
    upDownLimit = {lowest, highest};
}

void CameraControl::SetLeftRightLimit(bool haveLimit, float upperYaw, float lowerYaw) {
    haveLeftRightLimit = haveLimit;
    leftRightLimit = {upperYaw, lowerYaw};
}

void CameraControl::UpDown(float pixels) {
    transform().Translate({0, pixels / VERTICAL_DRAG_DIVIDER, 0});
    SetPivotHeight(Mathf::Clamp(transform().position().y, upDownLimit.x, upDownLimit.y));
}

void CameraControl::SetFocusPoints(std::vector<Vector3> worldPoints) {
    focusPoints = std::move(worldPoints);
}

void CameraControl::Rotate(float degrees) {
    float now = Mathf::DeltaAngle(startYaw, yaw());
    // With 50 degrees already turned, a request for 20 gives 60 and turns only 10. From 75, which
    // a flight can reach, the upper bound becomes 75, so the view does not jump back to 60.
    float wanted = Mathf::Clamp(now + degrees, std::min(-MAX_DRAG_TURN, now), std::max(MAX_DRAG_TURN, now));
    transform().RotateAround(transform().position(), Vector3::Up(), wanted - now);
}

void CameraControl::Drag(Vector2 lastTouchPoint, Vector2 touchPoint) {
    UpDown(lastTouchPoint.y - touchPoint.y);
    Rotate((touchPoint.x - lastTouchPoint.x) * rotationSpeed / c_divider);
}

bool CameraControl::FocusInViewAt(float z) {
    SetCameraLocalZ(z);
    Camera* camera = cameraTransform ? cameraTransform->GetComponent<Camera>() : nullptr;
    // With no camera to ask, any distance counts as in view, so Zoom is limited by its range
    // alone.
    if (!camera)
        return true;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (Vector3 point : focusPoints) {
        Vector3 s = camera->WorldToScreenPoint(point);
        if (s.z > camera->nearClipPlane && s.x >= w * FOCUS_MARGIN && s.x <= w * (1 - FOCUS_MARGIN) &&
            s.y >= h * FOCUS_MARGIN && s.y <= h * (1 - FOCUS_MARGIN))
            return true;
    }
    return false;
}

void CameraControl::Zoom(float value) {
    float now = cameraLocalZ();
    float wanted = Mathf::Clamp(now + value * ZOOM_SPEED, MIN_ZOOM, MAX_ZOOM);
    // Coming closer stops where the last focus point would leave the screen; from a view
    // that already shows none, the camera only moves back.
    if (wanted > now && !focusPoints.empty() && !FocusInViewAt(wanted)) {
        float inView = now, outOfView = wanted;
        // If nothing is in view now, the gap becomes zero, the search is skipped and the camera
        // stays where it was.
        if (!FocusInViewAt(now))
            outOfView = now;
        // Halving keeps a visible distance at one end and a hidden one at the other; a gap of 4
        // falls below 0.001 after 12 rounds.
        for (int i = 0; i < 16 && outOfView - inView > 1e-3f; ++i) {
            float middle = (inView + outOfView) * 0.5f;
            if (FocusInViewAt(middle))
                inView = middle;
            else
                outOfView = middle;
        }
        wanted = inView;
    }
    // The search itself moved the camera, so the result has to be set again.
    SetCameraLocalZ(wanted);
}

void CameraControl::LevelCompleted() {
    StartRoutine(Sweep());
}

void CameraControl::Restart() {
    SetStartPos(startPos);
}

Routine CameraControl::Sweep() {
    float direction = 1;
    for (;;) {
        float dt = Time::deltaTime();
        float y = yaw() + dt * ROTATING_SPEED * direction;
        // Only the bound ahead is tested, so a step past it turns the sweep round once and not
        // back and forth.
        if (haveLeftRightLimit) {
            if (direction > 0 && y > leftRightLimit.x)
                direction = -1;
            else if (direction < 0 && y < leftRightLimit.y)
                direction = 1;
        }
        SetYaw(y);
        SetPivotHeight(
            Mathf::MoveTowards(transform().position().y, startPos.y - CameraRise(), dt * MOVE_SPEED));
        // Follows the height step because the distance depends on the pivot's new height.
        SetCameraLocalZ(Mathf::MoveTowards(
            cameraLocalZ(), -Vector3::Distance(startPos, transform().position()), dt * MOVE_SPEED));
        co_await WaitEndOfFrame();
    }
}

void CameraControl::GoToBeamWithCallBack(SceneObject& beam, std::function<void()> callBack) {
    StopAllRoutines();
    // The position is read now, so the flight does not need the beam to stay alive.
    StartRoutine(FlyToBeam(beam.transform().position(), std::move(callBack)));
}

Routine CameraControl::FlyToBeam(Vector3 beamPos, std::function<void()> callBack) {
    float h0 = transform().position().y;
    float r0 = yaw();
    float z0 = cameraLocalZ();
    float r1 = YawOf(Horizontal(transform().position() - beamPos));
    float t = 0;
    do {
        t += Time::deltaTime() * MOVE_SPEED;
        SetPivotHeight(Mathf::Lerp(h0, initialY, t));
        // Plain numbers: from 350 to 10 the pivot turns back through 180.
        SetYaw(Mathf::Lerp(r0, r1, t));
        SetCameraLocalZ(Mathf::Lerp(z0, intialLocalZ, t));
        co_await WaitEndOfFrame();
    } while (t < 1);
    // t grows by 0.5 a second, so the flight takes about 2 seconds, and another half second passes
    // before the callback.
    co_await WaitSeconds(0.5f);
    if (callBack)
        callBack();
}

void CameraControl::GotoPosWithCallBack(Vector3 worldPos, std::function<void()> callBack) {
    StopAllRoutines();
    StartRoutine(FlyToPos(worldPos, std::move(callBack)));
}

Routine CameraControl::FlyToPos(Vector3 worldPos, std::function<void()> callBack) {
    Vector3 pivot = transform().position();
    float h0 = pivot.y;
    Quaternion q0 = transform().rotation();
    float z0 = cameraLocalZ();
    float h1 = worldPos.y - CameraRise();
    Quaternion q1 = Quaternion::LookRotation(pivot - worldPos);
    float z1 = -Vector3::Distance(worldPos, {pivot.x, h1, pivot.z});
    float t = 0;
    do {
        t += Time::deltaTime();
        float s = Mathf::Clamp01(t);
        SetPivotHeight(Mathf::Lerp(h0, h1, t));
        // Blending the components can shorten the quaternion, so it is normalised below; s is
        // clamped because the last step can take t past 1.
        Quaternion q{q0.x + (q1.x - q0.x) * s, q0.y + (q1.y - q0.y) * s, q0.z + (q1.z - q0.z) * s,
                     q0.w + (q1.w - q0.w) * s};
        transform().SetRotation(q.Normalized());
        SetCameraLocalZ(Mathf::Lerp(z0, z1, t));
        co_await WaitEndOfFrame();
    } while (t < 1);
    if (callBack)
        callBack();
}

} // namespace spanfall
