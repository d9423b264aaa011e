#include "game/construction/SavedDrawing.h"

#include "engine/platform/Log.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/construction/PointsManager.h"
#include "game/construction/PoolerManager.h"
#include "game/levels/LevelControl.h"

namespace spanfall {

namespace {
bool IndexFree(int index) {
    return index >= 0 && !PointsManager::Instance()->GetPointByIndex(index);
}

/// The registered point under `index`; none for a free end, an unregistered index or one of
/// the beam's own ends.
PointBase* AnchorAt(int index, const BridgeBeam& beam) {
    PointBase* point = PointsManager::Instance()->GetPointByIndex(index);
    if (point == beam.PointStart() || point == beam.PointEnd())
        return nullptr;
    return point;
}
} // namespace

bool IsSavedDrawingForCurrentLevel(const LevelData& data) {
    return !LevelControl::Instance()->isFamous && data.level == LevelControl::GetLevelNumber() &&
           data.level > 2;
}

void RebuildSavedDrawing(const LevelData& data) {
    DrawControl* draw = DrawControl::Instance();
    for (const BeamData& saved : data.pointDatas) {
        if (!IndexFree(saved.startIndex) || !IndexFree(saved.endIndex) ||
            saved.startIndex == saved.endIndex) {
            Log::Warning("saved drawing: beam ends " + std::to_string(saved.startIndex) + " and " +
                         std::to_string(saved.endIndex) + " clash with this level's points; beam skipped");
            continue;
        }
        // The pool lays the beam out itself; it takes no rotation.
        BridgeBeam* beam =
            PoolerManager::Instance()->GetBridgeBeam(saved.beamType, saved.startPointPos, {}, false);
        if (!beam || !beam->PointStart() || !beam->PointEnd())
            continue;
        beam->PointStart()->SetIndex(saved.startIndex);
        beam->PointEnd()->SetIndex(saved.endIndex);
        beam->Init(false);
        beam->UpdatePos(saved.endPointPos);
        beam->SetStartAnchor(AnchorAt(saved.startPointAnchorIndex, *beam), false);
        beam->SetEndAnchor(AnchorAt(saved.endPointAnchorIndex, *beam), false);
        // The cost is taken before the beam is joined, as a drawn beam's is, so that a beam
        // doubling a connection is refunded exactly what it took.
        draw->AddCost(beam->GetUsedCost());
        draw->AddBridgeBeams(beam, true, false);
    }
}

} // namespace spanfall
