#pragma once

#include "engine/physics/HingeJoint.h"
#include "engine/render/MeshRenderer.h"
#include "game/construction/PointBase.h"

#include <vector>

namespace spanfall {

class BridgeBeam;
class ResetPhysics;

/// One of the two end points of a beam (children of the beam's root). Where several beam
/// ends meet at one spot, exactly one is the anchor of that spot (`isAnchor`): it stays
/// visible and clickable and the others are attached to it (`beamPoints`); deleting the
/// anchor's beam hands the role on to the first attached end. Tagged "beamPoint".
class BeamPoint : public PointBase {
public:
    bool isDrawable = true;
    Handle<BridgeBeam> bridgeBeam;
    Handle<ResetPhysics> resetPhysics;
    Handle<MeshRenderer> meshRenderer;
    bool isStartPoint = false;
    /// The hinge to this end's anchor; exists only between Go and the next reset.
    Handle<HingeJoint> c_hingeJoint;
    bool isAnchor = false;
    std::vector<Handle<BeamPoint>> beamPoints;
    /// The end point this one is attached to, or, after a hand-over, the one that took over.
    Handle<BeamPoint> anchorBeamPoint;
    bool isRender = true;

    /// Finds its body, renderer, pose keeper and beam when the template left them unset.
    void Awake() override;

    void SetIndex();
    void SetIndex(int savedIndex);
    /// Prepares the end point for a new placement of its beam.
    void Reset();
    /// After a run: back to the recorded pose, knob as `isRender` says, hinge gone.
    void ResetToSetup();
    void DisableRender();
    void SetUnDraw();
    /// The hinge, added first when there is none.
    HingeJoint* GetHingeJoint();
    void RemoveHingeJoint();
    void ForceBreak();
    void AddBeamPoint(BeamPoint* beamPoint);
    void RemoveBeamPoint(BeamPoint* beamPoint);
    /// Attaches this end of its beam to `anchor` (not fixed).
    void SetAnchorOnBridgeBeam(PointBase* anchor);
    /// Takes over the anchor role of its spot, with `others` attached to it.
    void SetAsAnchor(std::vector<Handle<BeamPoint>> others);
    /// Its beam is being deleted: hands the anchor role over, or leaves its anchor.
    void RemovedThis();
    /// Its beam is restored by undo: re-attaches to `anchorBeamPoint` when set.
    void Revive();
    void ShowKnob(bool value);

    void OnJointBreak(float breakForceNewtons) override;
};

} // namespace spanfall
