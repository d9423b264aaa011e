/*
 * Gathers the beam ends that lie on one build point and hangs them on a single anchor. The anchor
 * is either placed beforehand through SetAnchor or taken from the first gathered end. Pre-built
 * and hint ends are kept in separate lists but share that anchor, so hints attach to the structure
 * already there. Ends must be gathered before the matching connect call.
 */
#include "game/construction/Point.h"

#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/core/Constants.h"

namespace spanfall {

// The first anchor wins until ClearBeamPoints resets the flag.
void Point::SetAnchor(PointBase* anch) {
    if (isAnchor)
        return;
    anchor = anch;
    isAnchor = true;
}

void Point::AddPoint(Point* point, BeamType beamType) {
    if (!point)
        return;
    points.push_back(point);
    beamTypes.push_back(beamType);
}

void Point::ClearBeamPoints() {
    anchor.Reset();
    isAnchor = false;
    beamPoints.clear();
}

void Point::ClearHintBeamPoints() {
    // The anchor goes only while isHintAnchor is set, which happens when a hint end has taken that
    // role.
    if (isHintAnchor)
        anchor.Reset();
    isHintAnchor = false;
    beamHintPoints.clear();
}

void Point::AddBeamPoints(BeamPoint* beamPoint) {
    beamPoints.push_back(beamPoint);
}

void Point::AddHintBeams(BeamPoint* beamPoint) {
    beamHintPoints.push_back(beamPoint);
}

void Point::ConnectBeamPoints() {
    size_t first = 0;
    // Without an anchor the first end takes the role and the loop starts at 1, so it is not hung
    // on itself. Of three ends, end 0 becomes the anchor and ends 1 and 2 attach to it. The
    // point's isAnchor stays false here, telling the beams that this is no placed anchor.
    if (!anchor && !beamPoints.empty() && beamPoints.front()) {
        anchor = beamPoints.front().Get();
        beamPoints.front()->isAnchor = true;
        first = 1;
    }
    for (size_t i = first; i < beamPoints.size(); ++i) {
        BeamPoint* end = beamPoints[i].Get();
        if (!end || !end->bridgeBeam)
            continue;
        if (end->isStartPoint)
            end->bridgeBeam->SetStartAnchor(anchor.Get(), isAnchor);
        else
            end->bridgeBeam->SetEndAnchor(anchor.Get(), isAnchor);
    }
}

void Point::ConnectHintBeams() {
    size_t first = 0;
    if (!anchor && !beamHintPoints.empty() && beamHintPoints.front()) {
        // A spot with nothing of its own: its first hint end becomes a real anchor, drawable
        // and clickable, so that the rest of the structure can hang on it.
        BeamPoint* own = beamHintPoints.front().Get();
        anchor = own;
        isHintAnchor = true;
        own->isAnchor = true;
        own->gameObject().SetLayer(Constants::LayerData::POINT);
        own->ShowKnob(true);
        // The loop below skips this end, so its beam has to be handed over here.
        if (!own->isStartPoint && own->bridgeBeam)
            DrawControl::Instance()->AddBridgeBeams(own->bridgeBeam.Get(), true, true);
        first = 1;
    }
    for (size_t i = first; i < beamHintPoints.size(); ++i) {
        BeamPoint* end = beamHintPoints[i].Get();
        if (!end || !end->bridgeBeam)
            continue;
        // A beam is handed over at its end point, not at its start, because both ends are visited
        // and it would otherwise be added twice.
        if (end->isStartPoint) {
            end->bridgeBeam->SetStartAnchor(anchor.Get(), isAnchor);
        } else {
            end->bridgeBeam->SetEndAnchor(anchor.Get(), isAnchor);
            DrawControl::Instance()->AddBridgeBeams(end->bridgeBeam.Get(), true, true);
        }
    }
}

void Point::UnDrawable() {
    for (auto& end : beamPoints)
        if (end)
            end->SetUnDraw();
}

} // namespace spanfall
