#pragma once

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Singleton.h"

#include <functional>

namespace spanfall {

class Beam;

/// Turns raw touches into the game's gestures. A touch is classified once, when it
/// begins: on a visible build point it draws a beam (BUILDING), elsewhere it drags the
/// camera (DRAG); a second finger turns any gesture into a pinch zoom (ZOOM). Two touches
/// that begin on the same beam less than TOUCH_BTWN_TIME apart (real time) delete it.
/// It alone writes GameStatus::controlStatus. Keyboard shortcuts: Space starts the prepared
/// level and then presses Go, R puts a run or a lost level back to building, Ctrl+Z undoes
/// while building, Escape closes the shop or goes home.
class InputController : public Singleton<InputController> {
public:
    static constexpr float TOUCH_BTWN_TIME = 0.5f;

    bool isMouseDown = false;
    /// The game camera; Camera::main() when unset.
    Handle<Camera> mainCamera;
    float touchedTime = 0;
    int pointLayerMask = 0;
    int hideLayerMask = 0;
    int beamLayerMask = 0;
    Vector2 lastTouchPoint;
    Handle<SceneObject> currentPoint;
    bool isClickedBeam = false;
    /// Screen pixels the finger must move before a drawn beam follows it.
    int MIN_DRAG = 120;
    std::function<void()> onDragedAction;
    std::function<void()> onBeamDelete;
    float OverlapSphereRadius = 0.3f;
    Vector3 firstTouchPos;
    Handle<Beam> clickedBeam;

    void Start() override;
    void Update() override;

    void SetOnDraggedAction(std::function<void()> action) { onDragedAction = std::move(action); }
    void SetOnDeletedAction(std::function<void()> action) { onBeamDelete = std::move(action); }
    void ClearAction();
    /// The drawn beam snapped to `snapTrans`: the finger must move MIN_DRAG away from the
    /// point's screen position before the beam follows it again.
    void SnapEnter(Transform* snapTrans);

    /// (screen width × 100) ÷ 1080 in whole numbers.
    static int MinDragFor(int screenWidthPixels) { return screenWidthPixels * 100 / 1080; }
    /// The world point under `screen` on the drawing surface, or (0, 0, 0) off it.
    Vector3 GetWorldPositionOnPlane(Vector2 screen);

private:
    Camera* ActiveCamera() const;
    void Shortcuts();
    void OneTouch(const Touch& touch);
    void Pinch();
    void CheckClickPoint(Vector2 s);
    void CheckClickBeam(Vector2 s);
    void InputHandle(Vector2 s, TouchPhase phase);
    void CheckPoint(Vector2 s);
    static bool OverUI(int fingerId);
};

} // namespace spanfall
