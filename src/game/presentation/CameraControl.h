#pragma once

#include "engine/math/Quaternion.h"
#include "engine/scene/Singleton.h"

#include <functional>
#include <vector>

namespace spanfall {

/// The game camera's rig: this object is the pivot, standing on the vertical axis through
/// the origin; `cameraTransform` is its child on the pivot's local z axis (negative), looking
/// along the pivot's forward. Angles in degrees; yaw is the pivot's Euler angle about y.
/// Every motion (placement loop aside) is a routine of this object, so placing the camera,
/// flying it or Restart stop them all.
class CameraControl : public Singleton<CameraControl> {
public:
    static constexpr float MAX_ZOOM = -1;
    static constexpr float MIN_ZOOM = -30;
    static constexpr float ZOOM_SPEED = 4;
    static constexpr float c_divider = 7.5f;
    static constexpr float ROTATING_SPEED = 15;
    static constexpr float MOVE_SPEED = 0.5f;
    static constexpr float VERTICAL_DRAG_DIVIDER = 200;
    /// The placement loop ends after this many passes even if it has not reached the point
    /// (one pass is enough while the camera's local x and y are zero).
    static constexpr int MAX_PLACEMENT_PASSES = 8;
    /// A drag turns the pivot at most this far either way from the placement's yaw: past
    /// it the structure is seen edge-on or through the scenery.
    static constexpr float MAX_DRAG_TURN = 60;
    /// A focus point counts as in view this far (a share of the screen) inside its edges.
    static constexpr float FOCUS_MARGIN = 0.05f;

    Handle<SceneObject> cameraTransform;
    /// Lowest (x) and highest (y) world height of the pivot.
    Vector2 upDownLimit{-1000, 1000};
    /// Yaw bounds of the after-win sweep: x is the upper bound, y the lower.
    Vector2 leftRightLimit;
    bool haveLeftRightLimit = false;
    Vector3 startPos;
    float rotationSpeed = 2;
    float initialY = 0;
    float intialLocalZ = 0;
    /// The pivot's yaw after the last placement, the middle of the drag's turn.
    float startYaw = 0;
    /// World points a pinch keeps in view (the level's build points); none puts no limit
    /// beyond MAX_ZOOM.
    std::vector<Vector3> focusPoints;

    /// The drag factor from the screen width: (width × 2) / 1080 in whole numbers.
    void Awake() override;
    static float RotationSpeedFor(int screenWidthPixels);

    /// Places the camera at `worldPos`, looking at the pivot axis.
    void SetStartPos(Vector3 worldPos);
    void SetUpDownLimit(float lowest, float highest);
    void SetLeftRightLimit(bool haveLimit, float upperYaw, float lowerYaw);
    void SetFocusPoints(std::vector<Vector3> worldPoints);
    /// One finger moving: a vertical move, then a turn.
    void Drag(Vector2 lastTouchPoint, Vector2 touchPoint);
    void UpDown(float pixels);
    /// Turns the pivot, at most MAX_DRAG_TURN away from `startYaw` (from a yaw already
    /// beyond it, only back towards it).
    void Rotate(float degrees);
    /// Two fingers: (current ÷ previous squared finger distance) − 1; spreading comes closer,
    /// but never so close that the last focus point leaves the screen.
    void Zoom(float value);
    /// Starts the after-win sweep (other motions keep running).
    void LevelCompleted();
    /// Stops every motion and puts the camera back where the last placement put it.
    void Restart();
    void GoToBeamWithCallBack(SceneObject& beam, std::function<void()> callBack);
    void GotoPosWithCallBack(Vector3 worldPos, std::function<void()> callBack);
    Vector3 GetCameraPos() const;

    float yaw() const;
    float cameraLocalZ() const;

private:
    Routine Sweep();
    Routine FlyToBeam(Vector3 beamPos, std::function<void()> callBack);
    Routine FlyToPos(Vector3 worldPos, std::function<void()> callBack);
    void SetYaw(float degrees);
    void SetCameraLocalZ(float z);
    void SetPivotHeight(float y);
    /// How far the camera stands above the pivot.
    float CameraRise() const;
    /// Whether a focus point is on screen with the camera at local z `z` (it is left there).
    bool FocusInViewAt(float z);
};

} // namespace spanfall
