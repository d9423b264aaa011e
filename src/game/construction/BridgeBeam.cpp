/*
 * Carries a beam through its life: placed between two end points, released into physics, then
 * broken, reset or deleted. SetStartAnchor and SetEndAnchor store what each end hangs on, and
 * SetToPlay turns those stored anchors into hinges and welds the body to both ends. ResetToSetup
 * undoes a run, while Init clears a pooled beam for a new placement and must come before the
 * anchors are set, because it empties them. Outside NORMAL mode, deleting a beam goes through
 * OnBreak instead of returning it to the pool.
 */
#include "game/construction/BridgeBeam.h"

#include "engine/physics/SphereCollider.h"
#include "game/construction/Beam.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/DrawControl.h"
#include "game/construction/PoolerManager.h"
#include "game/construction/ResetPhysics.h"
#include "game/construction/UndoControl.h"
#include "game/core/A.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/modes/FallModeControl.h"
#include "game/presentation/SoundControl.h"
#include "game/presentation/VisualControl.h"

#include <algorithm>

namespace spanfall {

namespace {
// The knob's sphere is for finding points while building; during a run the ends of many
// beams overlap at one spot and must not push each other apart.
void EnablePointCollider(BeamPoint* end, bool value) {
    if (!end)
        return;
    if (auto* sphere = end->GetComponent<SphereCollider>())
        sphere->SetEnabled(value);
}
} // namespace

// A pooled beam still carries the flags, anchors and layers of its last use, so all of these are
// cleared before it is placed again.
void BridgeBeam::Init(bool isFromLevel) {
    haveBone = false;
    isPlayed = false;
    isBreaked = false;
    // A level beam is protected from deletion in NORMAL mode alone, because ForceDestroy tests
    // isBase just there.
    isBase = isFromLevel && GameStatus::gameMode == GameMode::NORMAL;
    anchorStart.Reset();
    anchorEnd.Reset();
    ChangeLayers(0);
    for (ResetPhysics* rp :
         {pointEnd ? pointEnd->resetPhysics.Get() : nullptr,
          pointStart ? pointStart->resetPhysics.Get() : nullptr, beam ? beam->resetPhysics.Get() : nullptr})
        if (rp)
            rp->Init();
    if (beam)
        beam->Init();
    for (BeamPoint* end : {pointStart.Get(), pointEnd.Get()}) {
        if (!end)
            continue;
        end->Reset();
        EnablePointCollider(end, true);
    }
    if (beam && beam->rbd)
        beam->rbd->SetIsKinematic(true);
    // The welds must be off while building, since PositionBeam moves the body and the ends
    // separately.
    if (beam)
        for (FixedJoint* joint : {beam->fixedJoint1.Get(), beam->fixedJoint2.Get()})
            if (joint)
                joint->SetEnabled(false);
    if (pointEnd)
        pointEnd->ShowKnob(true);
    if (isFromLevel) {
        if (pointStart)
            pointStart->ShowKnob(true);
        if (beam)
            beam->Drawed(BeamType::WOOD, true);
    }
}

void BridgeBeam::SetId() {
    if (pointStart)
        pointStart->SetIndex();
    if (pointEnd)
        pointEnd->SetIndex();
}

void BridgeBeam::StartLayout(Vector3 clickPosition) {
    transform().SetPosition(clickPosition);
}

// Moves the end point and leaves the start where it is, then fits the body between them.
void BridgeBeam::UpdatePos(Vector3 p) {
    if (pointEnd)
        pointEnd->transform().SetPosition(p);
    PositionBeam();
}

void BridgeBeam::PositionBeam() {
    if (!beam || !pointStart || !pointEnd)
        return;
    // A free-drawn body is its stroke; every other beam, hints included, is laid out.
    if (isDrawBeam)
        return;
    // The body is centred between the ends and stretched to their distance: with ends at (0,0,0)
    // and (4,0,0) it sits at (2,0,0) with length 4.
    Vector3 start = pointStart->transform().position();
    Vector3 d = pointEnd->transform().position() - start;
    beam->transform().SetPosition(start + d * 0.5f);
    beam->ChangeLocalScale(d.Magnitude());
    // Ends closer than about 0.00001 units give no usable direction, so the body keeps its last
    // rotation.
    if (d.SqrMagnitude() > 1e-10f)
        beam->transform().SetRotation(Quaternion::LookRotation(d, DrawControl::Instance()->drawMeshUp()));
}

// Unlike SetEndAnchor, this does not move the end onto the anchor, so the beam must already have
// been placed there, as StartLayout does. A null anchor means a free start.
void BridgeBeam::SetStartAnchor(PointBase* startAnchor, bool isFixedAnchor) {
    anchorStart = startAnchor;
    if (pointStart && pointStart->resetPhysics)
        pointStart->resetPhysics->UpdatePosition();
    if (!pointStart)
        return;
    if (isFixedAnchor)
        pointStart->DisableRender();
    // A free end goes on the POINT layer so that it can be found and built on. An attached end
    // leaves that layer and hides its knob, so its anchor alone stands for the spot.
    if (!startAnchor) {
        pointStart->gameObject().SetLayer(Constants::LayerData::POINT);
        return;
    }
    pointStart->gameObject().SetLayer(0);
    pointStart->ShowKnob(false);
    // The cast relies on isAnchorPoint: a PointBase without that flag must be a BeamPoint. The
    // link is kept on both sides, in the anchor's list for the hand-over and in anchorBeamPoint
    // for Revive.
    if (!startAnchor->isAnchorPoint) {
        auto* anchorEnd = static_cast<BeamPoint*>(startAnchor);
        anchorEnd->AddBeamPoint(pointStart.Get());
        pointStart->anchorBeamPoint = anchorEnd;
    }
}

void BridgeBeam::SetEndAnchor(PointBase* endAnchor, bool isFixedAnchor) {
    anchorEnd = endAnchor;
    if (!pointEnd)
        return;
    // The end snaps exactly onto its anchor, so the later hinge joins two points at the same spot.
    if (endAnchor)
        pointEnd->transform().SetPosition(endAnchor->transform().position());
    if (isFixedAnchor)
        pointEnd->DisableRender();
    if (endAnchor) {
        pointEnd->gameObject().SetLayer(0);
        pointEnd->ShowKnob(false);
        if (!endAnchor->isAnchorPoint) {
            auto* anchorPoint = static_cast<BeamPoint*>(endAnchor);
            anchorPoint->AddBeamPoint(pointEnd.Get());
            pointEnd->anchorBeamPoint = anchorPoint;
        }
    } else {
        // A free end becomes the anchor of its spot, to which later beams can attach.
        pointEnd->gameObject().SetLayer(Constants::LayerData::POINT);
        pointEnd->isAnchor = true;
    }
    // The end is given its own position, so it stays put while the body is fitted to the snapped
    // length. This comes before Drawed, which finishes the beam at its final size.
    UpdatePos(pointEnd->transform().position());
    if (pointEnd->resetPhysics)
        pointEnd->resetPhysics->UpdatePosition();
    if (beam)
        beam->Drawed(BeamType::WOOD, isBase);
}

// Returns true when the beam is long enough to stay; a length of exactly MIN_LENGTH passes. A
// shorter one is removed without an undo entry, as it was never a finished beam.
bool BridgeBeam::DestroyIfSamePosition() {
    if (GetLengthOfBeam() < MIN_LENGTH) {
        ForceDestroy(false);
        return false;
    }
    return true;
}

// In NORMAL mode the beam is deactivated, which makes it free for its pool unless undo holds it.
// In other modes it breaks and stays active.
void BridgeBeam::ForceDestroy(bool isSaveToUndo) {
    if (GameStatus::gameMode == GameMode::NORMAL) {
        if (isBase) {
            VisualControl::Instance()->ShowErrorVisual("这是基本组件!\n不能删除。", true);
            return;
        }
        if (isSaveToUndo) {
            A::Vibrate(A::Vib::Light);
            // The effect and the undo entry are made while the beam is still active and its ends
            // are still linked; the steps below change both.
            PoolerManager::Instance()->GetDeletedParticle(*this);
            UndoControl::Instance()->AddAction(this, false);
            SoundControl::Instance()->DestroyBeam();
        }
        DrawControl::Instance()->RemoveBeams(this);
        ChangeLayers(0);
        gameObject().SetActive(false);
        if (pointStart)
            pointStart->RemovedThis();
        if (pointEnd)
            pointEnd->RemovedThis();
        return;
    }
    // During a run FallModeControl decides whether the deletion goes ahead. In any other status
    // the left side is already true, so DeleteBeam is not called.
    if (GameStatus::status != Status::RUNNING || FallModeControl::Instance()->DeleteBeam(*this)) {
        OnBreak(false);
        DrawControl::Instance()->OnBeamDeleted();
    }
}

// The root is activated first, then each end restores its own link to its anchor.
void BridgeBeam::Revive() {
    gameObject().SetActive(true);
    if (pointStart)
        pointStart->Revive();
    if (pointEnd)
        pointEnd->Revive();
}

void BridgeBeam::ChangeLayers(int layer) {
    if (pointStart)
        pointStart->gameObject().SetLayer(layer);
    if (pointEnd)
        pointEnd->gameObject().SetLayer(layer);
}

// The addition applies to hinges alone and is not part of totalBreakForce, so FirstDelete can take
// it away again.
float BridgeBeam::PlayBreakForce() const {
    return totalBreakForce + (GameStatus::gameMode != GameMode::NORMAL ? fallModeBreakForceAdd : 0.0f);
}

void BridgeBeam::HingeTo(BeamPoint& end, PointBase& anchor, Handle<HingeJoint>& outJoint) {
    HingeJoint* hinge = end.GetHingeJoint();
    // The zero anchor puts the pivot at the end point's own centre; the matching point on the
    // other body is worked out from the current pose, so both must be in place by now.
    hinge->SetAnchor({});
    hinge->SetAutoConfigureConnectedAnchor(true);
    hinge->SetConnectedBody(anchor.rbd.Get());
    // The structure swings in the drawing plane: the hinge turns about the plane's normal,
    // expressed in the end point's own frame.
    Vector3 normal = DrawControl::Instance()->drawPlaneNormal();
    hinge->SetAxis(end.transform().InverseTransformDirection(normal));
    hinge->SetBreakForce(PlayBreakForce());
    outJoint = hinge;
}

// The order matters: poses are recorded first for the later reset, hinges and welds are made while
// the bodies are still kinematic, and the bodies are released last. Releasing them earlier would
// let them move before the joints hold them.
void BridgeBeam::SetToPlay() {
    if (!beam || !pointStart || !pointEnd)
        return;
    isPlayed = true;
    for (ResetPhysics* rp :
         {pointStart->resetPhysics.Get(), pointEnd->resetPhysics.Get(), beam->resetPhysics.Get()})
        if (rp)
            rp->UpdatePosition();
    // An end without an anchor gets no hinge and is held just by its weld to the body.
    if (anchorStart) {
        HingeTo(*pointStart, *anchorStart, startJoint);
        haveBone = true;
    }
    if (anchorEnd)
        HingeTo(*pointEnd, *anchorEnd, endJoint);
    // The welds tie the body to both ends at their present distance, so the three bodies move as
    // one rigid beam.
    beamStartJoint = beam->fixedJoint1;
    beamEndJoint = beam->fixedJoint2;
    if (beamStartJoint) {
        beamStartJoint->SetAutoConfigureConnectedAnchor(true);
        beamStartJoint->SetConnectedBody(pointStart->rbd.Get());
        beamStartJoint->SetEnabled(true);
    }
    if (beamEndJoint) {
        beamEndJoint->SetAutoConfigureConnectedAnchor(true);
        beamEndJoint->SetConnectedBody(pointEnd->rbd.Get());
        beamEndJoint->SetEnabled(true);
    }
    EnablePointCollider(pointStart.Get(), false);
    EnablePointCollider(pointEnd.Get(), false);
    for (RigidBody* body : {pointStart->rbd.Get(), pointEnd->rbd.Get(), beam->rbd.Get()})
        if (body)
            body->SetIsKinematic(false);
    // Waking is a separate pass so that all three bodies are already dynamic when the first one
    // wakes.
    for (RigidBody* body : {beam->rbd.Get(), pointStart->rbd.Get(), pointEnd->rbd.Get()})
        if (body)
            body->WakeUp();
}

// Lowers the limit of the existing hinges from PlayBreakForce to totalBreakForce, dropping the
// addition of the fall modes; in NORMAL mode there is no addition to drop.
void BridgeBeam::FirstDelete() {
    for (HingeJoint* hinge : {startJoint.Get(), endJoint.Get()})
        if (hinge)
            hinge->SetBreakForce(totalBreakForce);
}

// A beam that was never played has no run to undo and is left as it is.
void BridgeBeam::ResetToSetup() {
    if (!isPlayed)
        return;
    haveBone = false;
    isBreaked = false;
    if (beam)
        beam->ResetToSetup();
    for (BeamPoint* end : {pointStart.Get(), pointEnd.Get()}) {
        if (!end)
            continue;
        end->ResetToSetup();
        EnablePointCollider(end, true);
    }
    // The ends have removed their hinges by now; clearing the handles makes ColorBeam and
    // FirstDelete skip this beam until the next SetToPlay.
    startJoint.Reset();
    endJoint.Reset();
}

// Works once until Init or ResetToSetup clears the flag, so a second call gives no extra burst,
// push or sound. The flag is set before ForceBreak, so that a call coming back from there also
// returns at once.
void BridgeBeam::OnBreak(bool) {
    if (isBreaked)
        return;
    isBreaked = true;
    haveBone = false;
    for (BeamPoint* end : {pointStart.Get(), pointEnd.Get()}) {
        if (!end)
            continue;
        end->ShowKnob(false);
        end->ForceBreak();
    }
    // The bursts appear at both ends and belong to a run or its lost end; the push, vibration and
    // sound below follow in any status.
    if (GameStatus::status == Status::RUNNING || GameStatus::status == Status::GAMEOVER)
        for (BeamPoint* end : {pointStart.Get(), pointEnd.Get()})
            if (end)
                PoolerManager::Instance()->GetBeamDestroyed(end->transform().position());
    if (beam) {
        beam->ChangeLayerOnBreak();
        beam->RandomForce();
    }
    A::Vibrate(A::Vib::Light);
    SoundControl::Instance()->Break(beamType);
}

void BridgeBeam::SetBeamPower(int power) {
    // Whole steps of ten: the bonus grows every tenth level of power, as designed.
    additionalBreakForce =
        static_cast<float>((power + initialBeamPower) / 10); // NOLINT(bugprone-integer-division)
    totalBreakForce = breakForce + additionalBreakForce;
}

void BridgeBeam::SetBeamMaterial(std::shared_ptr<Material> material) {
    if (beam)
        beam->ChangeMaterial(std::move(material));
}

void BridgeBeam::ColorBeam() {
    if (isBreaked || !beam || (!startJoint && !endJoint))
        return;
    // The harder-pulled hinge speaks for the beam, so that one hung from a free end shows
    // its load too.
    float force = 0;
    for (HingeJoint* hinge : {startJoint.Get(), endJoint.Get()})
        if (hinge)
            force = std::max(force, hinge->currentForce().Magnitude());
    // The value is the share of the limit in use: a pull of 130 on a limit of 260 gives 0.5. The
    // addition of the fall modes is not counted in that limit.
    beam->ForcingColor(force / totalBreakForce);
}

void BridgeBeam::Blink() {
    if (beam)
        beam->Blink();
}

// In drawing mode the middle is taken from the ends, which also works for a free-drawn beam, whose
// body PositionBeam does not move. Otherwise the body's position counts, and without a body the
// root's.
Vector3 BridgeBeam::GetBeamPos() const {
    if (DrawControl::Instance()->isDrawingMode && pointStart && pointEnd)
        return (pointStart->transform().position() + pointEnd->transform().position()) * 0.5f;
    return beam ? beam->transform().position() : transform().position();
}

// Looks from the end towards the start, opposite to the direction PositionBeam gives the body.
// Missing or coinciding ends give zero angles.
Vector3 BridgeBeam::GetBeamRot() const {
    if (!pointStart || !pointEnd)
        return {};
    Vector3 look = pointStart->transform().position() - pointEnd->transform().position();
    if (look.SqrMagnitude() < 1e-10f)
        return {};
    return Quaternion::LookRotation(look, Vector3::Up()).EulerAngles();
}

float BridgeBeam::GetLengthOfBeam() const {
    if (!pointStart || !pointEnd)
        return 0;
    return Vector3::Distance(pointStart->transform().position(), pointEnd->transform().position());
}

// The four index getters return -1 when the point or anchor is absent, so a free end can be told
// from one attached to index 0.
int BridgeBeam::GetStartIndex() const {
    return pointStart ? pointStart->index : -1;
}
int BridgeBeam::GetEndIndex() const {
    return pointEnd ? pointEnd->index : -1;
}
int BridgeBeam::GetStartAnchorIndex() const {
    return anchorStart ? anchorStart->index : -1;
}
int BridgeBeam::GetEndAnchorIndex() const {
    return anchorEnd ? anchorEnd->index : -1;
}

// Fills just the handles that are still empty. Inactive children are searched too, and the ends
// are told apart by isStartPoint, so their names and order do not matter; the first match of each
// sort is kept.
void BridgeBeam::Awake() {
    if (!beam)
        beam = GetComponentInChildren<Beam>(true);
    for (BeamPoint* end : gameObject().GetComponentsInChildren<BeamPoint>(true)) {
        if (end->isStartPoint && !pointStart)
            pointStart = end;
        else if (!end->isStartPoint && !pointEnd)
            pointEnd = end;
    }
}

} // namespace spanfall
