/*
 * Manages one end of a beam: its knob, its hinge joint and its place in a group of ends that meet
 * at one spot. One end of the group is the anchor and lists the others in beamPoints, while each
 * other end can point back through anchorBeamPoint. RemovedThis hands the anchor role on when a
 * beam is taken away, and Revive uses the remaining link to attach it again.
 */
#include "game/construction/BeamPoint.h"

#include "game/construction/BeamMaterials.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/FirstBreak.h"
#include "game/construction/PointsManager.h"
#include "game/construction/ResetPhysics.h"
#include "game/core/Constants.h"

#include <algorithm>

namespace spanfall {

void BeamPoint::SetIndex() {
    index = PointsManager::Instance()->AddPoint(this);
}

// Registers under the saved index instead of taking a new one from PointsManager, so references
// stored by index still match.
void BeamPoint::SetIndex(int savedIndex) {
    index = savedIndex;
    PointsManager::Instance()->AddPoint(savedIndex, this);
}

void BeamPoint::ShowKnob(bool value) {
    if (meshRenderer)
        meshRenderer->SetEnabled(value);
}

// Prepares the point for a new placement and forgets its links. ResetToSetup, by contrast, follows
// a run and leaves the links alone.
void BeamPoint::Reset() {
    isRender = true;
    isAnchor = false;
    if (rbd)
        rbd->SetIsKinematic(true);
    isDrawable = true;
    if (meshRenderer)
        meshRenderer->SetSharedMaterial(BeamMaterials::beamNormalMat());
    beamPoints.clear();
    // A stale link from the previous placement would re-attach an undone beam to a spot it
    // no longer touches.
    anchorBeamPoint.Reset();
    RemoveHingeJoint();
    if (isStartPoint)
        transform().SetLocalPosition({});
}

void BeamPoint::ResetToSetup() {
    if (resetPhysics)
        resetPhysics->Reset();
    // isRender remembers DisableRender, so a knob hidden while building stays hidden after the
    // reset.
    ShowKnob(isRender);
    RemoveHingeJoint();
}

void BeamPoint::DisableRender() {
    ShowKnob(false);
    isRender = false;
}

void BeamPoint::SetUnDraw() {
    isDrawable = false;
    if (meshRenderer)
        meshRenderer->SetSharedMaterial(BeamMaterials::beamUnDrawableMat());
}

// Adds the joint on first request and returns the same one until RemoveHingeJoint empties the
// handle.
HingeJoint* BeamPoint::GetHingeJoint() {
    if (!c_hingeJoint)
        c_hingeJoint = gameObject().AddComponent<HingeJoint>();
    return c_hingeJoint.Get();
}

void BeamPoint::RemoveHingeJoint() {
    if (c_hingeJoint) {
        // Disabled first: a destroyed component stays on its object until the frame ends,
        // and a pooled beam reactivated in the same frame must not wake it up again.
        c_hingeJoint->SetEnabled(false);
        gameObject().DestroyComponent(c_hingeJoint.Get());
    }
    c_hingeJoint.Reset();
}

void BeamPoint::ForceBreak() {
    RemoveHingeJoint();
}

// Refuses duplicates, which is why RemoveBeamPoint can stop after erasing one entry.
void BeamPoint::AddBeamPoint(BeamPoint* beamPoint) {
    for (auto& p : beamPoints)
        if (p.Get() == beamPoint)
            return;
    beamPoints.push_back(beamPoint);
}

void BeamPoint::RemoveBeamPoint(BeamPoint* beamPoint) {
    auto it =
        std::find_if(beamPoints.begin(), beamPoints.end(), [&](auto& p) { return p.Get() == beamPoint; });
    if (it != beamPoints.end())
        beamPoints.erase(it);
}

void BeamPoint::SetAnchorOnBridgeBeam(PointBase* anchor) {
    if (!bridgeBeam)
        return;
    if (isStartPoint)
        bridgeBeam->SetStartAnchor(anchor, false);
    else
        bridgeBeam->SetEndAnchor(anchor, false);
}

// Makes this end the group's anchor: its own beam no longer names an anchor at this end, and the
// beams of the other ends name this one.
void BeamPoint::SetAsAnchor(std::vector<Handle<BeamPoint>> others) {
    isAnchor = true;
    anchorBeamPoint.Reset();
    gameObject().SetLayer(Constants::LayerData::POINT);
    ShowKnob(true);
    SetAnchorOnBridgeBeam(nullptr);
    for (auto& other : others)
        if (other)
            other->SetAnchorOnBridgeBeam(this);
}

// If an anchor with ends B, C and D is removed, B becomes the anchor, C and D are attached to B,
// and the removed end remembers B. An end that is no anchor just leaves its anchor's list. Either
// way anchorBeamPoint stays set, because Revive needs it.
void BeamPoint::RemovedThis() {
    if (isAnchor) {
        if (!beamPoints.empty()) {
            BeamPoint* heir = beamPoints.front().Get();
            beamPoints.erase(beamPoints.begin());
            anchorBeamPoint = heir;
            if (heir)
                heir->SetAsAnchor(beamPoints);
        }
        isAnchor = false;
    } else if (anchorBeamPoint) {
        anchorBeamPoint->RemoveBeamPoint(this);
    }
}

// Does nothing for an end without a remembered anchor, such as one that stood alone when removed.
void BeamPoint::Revive() {
    if (!anchorBeamPoint || !bridgeBeam)
        return;
    if (isStartPoint)
        bridgeBeam->SetStartAnchor(anchorBeamPoint.Get(), false);
    else
        bridgeBeam->SetEndAnchor(anchorBeamPoint.Get(), false);
}

void BeamPoint::OnJointBreak(float force) {
    if (!bridgeBeam)
        return;
    // Reported before OnBreak, so the witness gets the beam and position as they were when the
    // joint gave way.
    FirstBreak::Instance()->Witness(*bridgeBeam, transform().position(), force);
    bridgeBeam->OnBreak(false);
}

void BeamPoint::Awake() {
    if (!rbd)
        rbd = GetComponent<RigidBody>();
    if (!resetPhysics)
        resetPhysics = GetComponent<ResetPhysics>();
    if (!meshRenderer)
        meshRenderer = GetComponent<MeshRenderer>();
    if (!bridgeBeam)
        bridgeBeam = gameObject().GetComponentInParent<BridgeBeam>();
}

} // namespace spanfall
