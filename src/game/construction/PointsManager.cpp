/*
 * Numbers the points of a structure and records which pair of spots each beam joins. Points get
 * either the next free index or a given one, and indexCount stays above both. Connection keys are
 * built from those indices, so points need their index before their beams are recorded.
 */
#include "game/construction/PointsManager.h"

#include "engine/platform/Log.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/PointBase.h"

#include <algorithm>

namespace spanfall {

void PointsManager::Reset() {
    indexCount = 0;
    pointsSet.clear();
    connections.clear();
}

int PointsManager::AddPoint(PointBase* point) {
    int index = indexCount++;
    pointsSet[index] = point;
    return index;
}

void PointsManager::AddPoint(int index, PointBase* point) {
    if (index < 0) {
        Log::Warning("PointsManager: refused negative point index " + std::to_string(index));
        return;
    }
    auto found = pointsSet.find(index);
    if (found != pointsSet.end() && found->second && found->second.Get() != point)
        Log::Warning("PointsManager: point index " + std::to_string(index) +
                     " registered twice; keeping the later");
    pointsSet[index] = point;
    // With indexCount 3, registering index 7 raises it to 8, so the next fresh point gets 8 and
    // cannot collide.
    if (index >= indexCount)
        indexCount = index + 1;
}

PointBase* PointsManager::GetPointByIndex(int index) const {
    auto found = pointsSet.find(index);
    return found == pointsSet.end() ? nullptr : found->second.Get();
}

std::string PointsManager::ConnectionKey(const BridgeBeam& beam) {
    int start = beam.GetStartAnchorIndex();
    if (start < 0)
        start = beam.GetStartIndex();
    int end = beam.GetEndAnchorIndex();
    if (end < 0)
        end = beam.GetEndIndex();
    // Sorting makes the direction irrelevant: an end anchored at 4 and a free end with index 2
    // give "2_4" either way round.
    return std::to_string(std::min(start, end)) + "_" + std::to_string(std::max(start, end));
}

bool PointsManager::AddConnection(BridgeBeam* beam) {
    // Compares the beam itself, not its key, because the key changes when an end gets another
    // anchor.
    for (auto& [key, recorded] : connections)
        if (recorded.Get() == beam)
            return false;
    std::string key = ConnectionKey(*beam);
    auto found = connections.find(key);
    // A key whose beam is gone counts as free and is reused.
    if (found != connections.end() && found->second) {
        beam->ForceDestroy(false);
        return false;
    }
    connections[key] = beam;
    return true;
}

void PointsManager::RemoveConnection(BridgeBeam* beam) {
    for (auto it = connections.begin(); it != connections.end();) {
        // Entries whose beam no longer exists are swept out as well.
        if (it->second.Get() == beam || !it->second)
            it = connections.erase(it);
        else
            ++it;
    }
}

} // namespace spanfall
