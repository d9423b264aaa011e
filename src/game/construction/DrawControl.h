#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BeamType.h"

#include <functional>
#include <string>
#include <vector>

namespace spanfall {

class BridgeBeam;
class DrawTrigger;
class PointBase;

/// The construction controller of a level: the budget and its display, the drawing
/// gesture (start on a point, drag, snap, release), the two lists of beams that make the
/// structure (the level's own and the player's), Go and the reset after a run. Touches
/// arrive already classified from InputController; positions are world positions on the
/// drawing surface, (0, 0, 0) meaning the finger is not over it.
class DrawControl : public Singleton<DrawControl> {
public:
    static constexpr const char* COST_FORMAT = "{0} / {1} 元";
    /// The toast for a beam between points closer than a beam's least length.
    static constexpr const char* TOO_SHORT_TEXT = "组件太短了!";

    /// The level's drawing surface; its transform's up is the drawing plane's normal.
    Handle<Collider> drawingMesh;
    Handle<DrawTrigger> drawTrigger;
    Handle<Image> costFillImage;
    Handle<RectTransform> starIndicatorImageTrans, indicatorStart, indicatorEnd;
    Handle<Text> costTxt;
    Handle<Text> costChangedTxt;
    /// Obstacles a finished beam may not cross.
    int unDrawLayerMask = 0;
    /// The second and third star icons of the budget display.
    Handle<SceneObject> star1, star2;
    bool isDrawingMode = false;
    std::vector<Handle<BridgeBeam>> bridgeBeams;
    std::vector<Handle<BridgeBeam>> initialBeams;
    Handle<SceneObject> firstAnchor;
    Handle<BridgeBeam> currentBeam;
    BeamType currentBeamType = BeamType::WOOD;
    Handle<SceneObject> currentEnteredPoint;
    bool isAnchorTrigged = false;
    bool isDragged = false;
    int totalCost = 1000;
    int star_1_cost = 0;
    int star_2_cost = 0;
    float usedCost = 0;
    bool isBonusLvl = false;
    bool isStarted = false;
    std::function<void()> drawedAction;
    std::vector<std::function<void()>> deleteAction;
    std::vector<Handle<BridgeBeam>> unBreakedBeams;
    /// Told after every drawn super beam that is finished on a point, also one that the
    /// structure refused as a double of an existing connection: it uses up one super beam.
    /// Set by the scene wiring.
    std::function<void()> superBeamUsed;

    void Start() override;
    void Update() override;
    /// Leaving a main level that is not won and not a famous building cancels the gesture,
    /// puts a running level back to building (a lost one as its retry does, fail card
    /// and all) and saves the player's beams.
    void OnApplicationFocus(bool hasFocus) override;

    // Budget and display.
    void SetBudget(int total, int star1Cost, int star2Cost, bool usedCostReset);
    void ExtendBudget(int value);
    void SetBonusLevel(bool value);
    int GetStar() const;
    int GetUnusedCost() const;
    void AddCost(float value);
    void UpdateCostFillImage();
    void SetDrawMode(bool value);
    void SetDrawModeCpi(bool value) { isDrawingMode = value; }
    /// The surface is only looked at by rays: on its own layer it meets no body, so that
    /// it costs the physics steps nothing.
    void SetDrawingSurface(Collider* surface);
    Vector3 drawMeshUp() const;
    /// The normal of the drawing plane, about which every hinge turns: the thinnest axis of
    /// a box surface, else the surface's up; world z without a surface.
    Vector3 drawPlaneNormal() const;

    // The drawing gesture.
    void MouseDown(Vector3 pos, PointBase* point);
    void MouseDrag(Vector3 pos);
    void MouseUp(Vector3 pos);
    void SnapEnter(Transform* snapPoint);
    void TriggerEnter(Collider& other);
    void TriggerExit(Collider& other);
    void CancelDraw();

    // The structure.
    void AddBridgeBeams(BridgeBeam* bridgeBeam, bool isSaveToUndo, bool addCost);
    void RemoveBeams(BridgeBeam* bridgeBeam);
    void AddInitialBeam(BridgeBeam* bridgeBeam);
    void ClearBeams();
    void ClearDrewBeams();
    void Go();
    void Reset();
    void ResetInFallMode();
    void FirstDeleteFallMode();
    BridgeBeam* GetUnBreakedBeam();
    void OnBeamDeleted();
    void TutorialAction(std::function<void()> callBack) { drawedAction = std::move(callBack); }
    void SetDeleteAction(std::function<void()> action) { deleteAction.push_back(std::move(action)); }
    void ClearAction();
    /// After a main level's set-up (its anchors and own beams exist, the budget is set):
    /// refreshes the budget display and rebuilds the drawing saved on this level number,
    /// camera included.
    void LevelInited();

private:
    /// Where the finger, met on the drawing surface at `onSurface`, points in the plane of
    /// the point the stroke started from.
    Vector3 OnStrokePlane(Vector3 onSurface) const;
    void ClearDrawing();
    void PlaceStarMarker(int total, int star1Cost, int star2Cost);
    void ShowPopup(const std::string& text);
};

} // namespace spanfall
