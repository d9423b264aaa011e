#pragma once

#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/core/BeamType.h"

#include <memory>

namespace spanfall {

class Beam;
class BeamPoint;
class PointBase;

/// One beam: a body between two end points, its kind, flat cost and strength. While the
/// player builds it is kinematic and laid out between points; at Go it becomes three
/// dynamic bodies held together by two fixed joints, each attached end hinged to its anchor
/// with a breakable hinge. It breaks when either hinge breaks, and a reset after the run
/// puts every body back where it stood at Go.
class BridgeBeam : public Component {
public:
    static constexpr float fallModeBreakForceAdd = 200;
    /// A finished beam is at least this long.
    static constexpr float MIN_LENGTH = 0.5f;

    Handle<Beam> beam;
    BeamType beamType = BeamType::WOOD;
    bool isDrawBeam = false;
    Handle<HingeJoint> startJoint, endJoint;
    Handle<FixedJoint> beamStartJoint, beamEndJoint;
    Handle<PointBase> anchorStart, anchorEnd;
    Handle<BeamPoint> pointStart, pointEnd;
    float beamWidth = 0.15f;
    float breakForce = 200;
    float additionalBreakForce = 0;
    float totalBreakForce = 200;
    bool isBase = false;
    bool isInUndo = false;
    int initialBeamPower = 0;
    int costValuePer1unit = 50;
    bool haveBone = false;
    bool isPlayed = false;
    bool isBreaked = false;

    /// Finds its body and end points in its children when the template left them unset.
    void Awake() override;

    /// Prepares a beam just taken from a pool; `isFromLevel` marks a level's own beam.
    void Init(bool isFromLevel);
    /// Registers both end points with fresh indices, start first.
    void SetId();
    void StartLayout(Vector3 clickPosition);
    void UpdatePos(Vector3 p);
    void PositionBeam();
    /// Attaches the start end to `startAnchor`, or frees it for none.
    void SetStartAnchor(PointBase* startAnchor, bool isFixedAnchor);
    /// Attaches the end end to `endAnchor` (moving it onto the anchor), or frees it for
    /// none, and finishes the beam's look.
    void SetEndAnchor(PointBase* endAnchor, bool isFixedAnchor);
    /// Destroys (without undo) a beam shorter than 0.5 and returns false; else true.
    bool DestroyIfSamePosition();
    /// Deletes the beam: refused for a level's own beam in main mode (toast); in fall mode
    /// it breaks instead, while the stage runs only when fall mode counts the removal.
    void ForceDestroy(bool isSaveToUndo);
    void Revive();
    void ChangeLayers(int layer);
    void SetToPlay();
    void FirstDelete();
    void ResetToSetup();
    /// Breaks the beam once: hinges gone, broken look, a push; later calls do nothing.
    void OnBreak(bool isFromJoint);
    bool IsBreaked() const { return isBreaked; }
    float GetUsedCost() const { return static_cast<float>(costValuePer1unit); }
    /// Strength bonus: (power + initialBeamPower) / 10 in whole numbers.
    void SetBeamPower(int power);
    void SetBeamMaterial(std::shared_ptr<Material> material);
    /// During a run: the body's stress look from the harder-pulled of its hinges.
    void ColorBeam();
    void Blink();
    Vector3 GetBeamPos() const;
    Vector3 GetBeamRot() const;
    float GetLengthOfBeam() const;
    int GetStartIndex() const;
    int GetEndIndex() const;
    int GetStartAnchorIndex() const;
    int GetEndAnchorIndex() const;

    BeamPoint* PointStart() const { return pointStart.Get(); }
    BeamPoint* PointEnd() const { return pointEnd.Get(); }
    Beam* GetBeam() const { return beam.Get(); }

    /// The hinge's break force at Go: the total, plus the fall-mode extra outside main mode.
    float PlayBreakForce() const;

private:
    void HingeTo(BeamPoint& end, PointBase& anchor, Handle<HingeJoint>& outJoint);
};

} // namespace spanfall
