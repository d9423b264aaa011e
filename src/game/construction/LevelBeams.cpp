/*
 * Builds a level's beams in two passes over its Point components. PreparePoints fills those
 * components from the level definition; DrawBeams and ShowHint both call it first. Each then takes
 * beams from PoolerManager, gathers both ends of a beam at the points it spans, and lets the
 * points join what they hold once all beams are placed. The gathered ends and the anchor live in
 * Point, so old ones are cleared before a pass begins.
 */
#include "game/construction/LevelBeams.h"

#include "engine/platform/Log.h"
#include "game/construction/AnchorPoint.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/construction/Point.h"
#include "game/construction/PoolerManager.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/levels/Level.h"
#include "game/levels/LvlObj.h"

namespace spanfall {

namespace {
// Keeps the order of level.points, which fixes the order in which beams are created and handed on.
std::vector<Point*> PointsOf(Level& level) {
    std::vector<Point*> out;
    for (auto& object : level.points)
        if (object)
            if (Point* p = object->GetComponent<Point>())
                out.push_back(p);
    return out;
}

// Decks are searched before level objects and the first match wins, so a deck hides a level object
// of the same name.
SceneObject* BodyNamed(Level& level, const std::string& name) {
    for (auto* list : {&level.decks, &level.lvlObjs})
        for (auto& body : *list)
            if (body && body->gameObject().name == name)
                return &body->gameObject();
    return nullptr;
}

bool Usable(const Handle<Point>& neighbour) {
    return neighbour && neighbour->gameObject().activeInHierarchy();
}

// The `true` given to the pool manager selects the normal pools even in drawing mode, for hint
// beams too; isFromLevel reaches only Init. Returns null when the pool manager has no beam to
// give.
BridgeBeam* PlaceBeam(BeamType type, Point& from, Point& to, bool isFromLevel) {
    Vector3 start = from.transform().position();
    BridgeBeam* beam = PoolerManager::Instance()->GetBridgeBeam(type, start, {0, 0, 0}, true);
    if (!beam)
        return nullptr;
    beam->SetId();
    beam->Init(isFromLevel);
    beam->StartLayout(start);
    beam->UpdatePos(to.transform().position());
    return beam;
}
} // namespace

void LevelBeams::PreparePoints(Level& level) {
    if (!level.definition)
        return;
    const auto& defs = level.definition->points;
    // Definitions and objects are paired by position, defs[i] describing level.points[i], so
    // differing counts would give points the wrong data.
    if (defs.size() != level.points.size()) {
        Log::Error("level " + level.gameObject().name + ": " + std::to_string(level.points.size()) +
                   " point objects for " + std::to_string(defs.size()) + " points; building none");
        return;
    }
    std::vector<Point*> points(defs.size(), nullptr);
    bool fresh = false;
    for (size_t i = 0; i < defs.size(); ++i) {
        SceneObject* object = level.points[i].Get();
        if (!object)
            continue;
        points[i] = object->GetComponent<Point>();
        if (!points[i]) {
            points[i] = object->AddComponent<Point>();
            fresh = true;
        }
    }
    // No component was added, so the points were filled earlier and stay as they are. A single new
    // one makes the loop below refill them all.
    if (!fresh)
        return;
    // Turns a definition index into a Point. With 5 points, 0 to 4 are looked up, while -1 or 5
    // gives null.
    auto link = [&](int index) -> Point* {
        return index >= 0 && index < static_cast<int>(points.size()) ? points[static_cast<size_t>(index)]
                                                                     : nullptr;
    };
    // Needs its own loop: a beam may lead to a point later in the list, whose component exists
    // only after the loop above.
    for (size_t i = 0; i < defs.size(); ++i) {
        Point* p = points[i];
        if (!p)
            continue;
        const PointDef& def = defs[i];
        p->isBase = def.isBase;
        p->isOnlyPoint = def.isOnlyPoint;
        p->isDrawable = def.isDrawable;
        if (!def.baseObj.empty()) {
            p->baseObj = BodyNamed(level, def.baseObj);
            if (!p->baseObj)
                Log::Warning("level " + level.gameObject().name + ": no body named " + def.baseObj +
                             "; the anchor is fixed in the world");
        }
        p->points.clear();
        p->beamTypes.clear();
        // AddPoint drops a null target together with its type, so the two lists stay the same
        // length.
        for (const BeamLinkDef& beam : def.beams)
            p->AddPoint(link(beam.to), beam.type);
        p->hintPoints.clear();
        p->beamHintTypes.clear();
        // A null target is stored here along with its type, which keeps the lists in step;
        // ShowHint passes over it.
        for (const BeamLinkDef& hint : def.hints) {
            p->hintPoints.push_back(link(hint.to));
            p->beamHintTypes.push_back(hint.type);
        }
    }
}

void LevelBeams::DrawBeams(Level& level) {
    PreparePoints(level);
    std::vector<Point*> points = PointsOf(level);
    std::vector<BridgeBeam*> created;
    // Clearing has to finish first, because placing a beam also adds an end to its far point,
    // which may come later in the list.
    for (Point* p : points)
        p->ClearBeamPoints();
    for (Point* p : points) {
        // The anchor is set before the ends are joined, so ConnectBeamPoints hangs them on it
        // instead of promoting a beam end.
        if (p->isBase) {
            Vector3 pos = p->transform().position();
            SceneObject* anchorObject =
                PoolerManager::Instance()->GetAnchorPoint(pos, p->transform().eulerAngles());
            auto* anchor = anchorObject ? anchorObject->GetComponent<AnchorPoint>() : nullptr;
            if (anchor) {
                anchorObject->transform().SetPositionAndRotation(pos, p->transform().rotation());
                p->SetAnchor(anchor);
                anchor->ConnectToBaseObj(p->baseObj.Get(), p->isDrawable, p->isOnlyPoint);
            }
        }
        for (size_t j = 0; j < p->points.size() && j < p->beamTypes.size(); ++j) {
            if (!Usable(p->points[j]))
                continue;
            Point& far = *p->points[j];
            BridgeBeam* beam = PlaceBeam(p->beamTypes[j], *p, far, true);
            if (!beam)
                continue;
            beam->ChangeLayers(Constants::LayerData::POINT);
            p->AddBeamPoints(beam->PointStart());
            far.AddBeamPoints(beam->PointEnd());
            created.push_back(beam);
        }
    }
    // Waits until all beams are placed, since a beam starting at a later point can end at an
    // earlier one.
    for (Point* p : points)
        p->ConnectBeamPoints();
    for (Point* p : points)
        if (!p->isDrawable)
            p->UnDrawable();
    for (BridgeBeam* beam : created)
        DrawControl::Instance()->AddInitialBeam(beam);
}

void LevelBeams::ShowHint(Level& level, int hintCount) {
    PreparePoints(level);
    std::vector<Point*> points = PointsOf(level);
    for (Point* p : points)
        p->ClearHintBeamPoints();
    for (Point* p : points) {
        // The count drops only for a beam really placed. With hintCount 3 and a point whose two
        // hints include one unusable, 2 remain for the following points.
        for (size_t j = 0; j < p->hintPoints.size() && j < p->beamHintTypes.size() && hintCount > 0; ++j) {
            if (!Usable(p->hintPoints[j]))
                continue;
            Point& far = *p->hintPoints[j];
            BridgeBeam* beam = PlaceBeam(p->beamHintTypes[j], *p, far, false);
            if (!beam)
                continue;
            p->AddHintBeams(beam->PointStart());
            far.AddHintBeams(beam->PointEnd());
            if (GameStatus::gameMode == GameMode::NORMAL)
                PoolerManager::Instance()->GetBeamCreatedParticle(*beam);
            --hintCount;
        }
    }
    // No list of created beams is kept here: ConnectHintBeams itself passes them to DrawControl.
    for (Point* p : points)
        p->ConnectHintBeams();
}

} // namespace spanfall
