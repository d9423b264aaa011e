#pragma once

#include "engine/scene/Singleton.h"

#include <map>
#include <string>

namespace spanfall {

class BridgeBeam;
class PointBase;

/// The registry of one level's structure: every PointBase by integer index (the indices a
/// saved drawing refers to) and every joined beam by the pair of spots it joins, so that no
/// two beams join the same pair.
class PointsManager : public Singleton<PointsManager> {
public:
    std::map<int, Handle<PointBase>> pointsSet;
    std::map<std::string, Handle<BridgeBeam>> connections;
    /// Always greater than every registered index.
    int indexCount = 0;

    /// Forgets every point and connection; indices start again at 0.
    void Reset();
    /// Registers `point` under a fresh index and returns it.
    int AddPoint(PointBase* point);
    /// Registers `point` under `index` (a rebuilt saved drawing); the index stays the
    /// point's even when another point held it, which is logged.
    void AddPoint(int index, PointBase* point);
    /// The registered point, or null for an unregistered index (-1 is never registered).
    PointBase* GetPointByIndex(int index) const;
    /// Records `beam` under its key. False when it is recorded already, or when another beam
    /// joins the same two spots: the new beam is then destroyed without undo.
    bool AddConnection(BridgeBeam* beam);
    /// Removes every key under which `beam` is recorded.
    void RemoveConnection(BridgeBeam* beam);
    void ClearConnections() { connections.clear(); }

    /// "{smaller}_{larger}" of the two spots the beam joins: each end's anchor index, or the
    /// end point's own index for a free end.
    static std::string ConnectionKey(const BridgeBeam& beam);
};

} // namespace spanfall
