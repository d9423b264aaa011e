#pragma once

#include "engine/scene/Singleton.h"
#include "game/construction/LevelData.h"

#include <optional>
#include <string>
#include <vector>

namespace spanfall {

class BridgeBeam;

/// Keeps the player's unfinished drawing of a main level in one file of the data folder.
/// Every save replaces the file as a whole, atomically; it is never deleted, so coming back
/// to the same level number later rebuilds it again.
class DataManager : public Singleton<DataManager> {
public:
    static constexpr const char* FILE_NAME = "SaveData.json";

    /// The file's full path: the data folder, "/" and FILE_NAME.
    std::string persistentPath;

    void Awake() override;

    /// Writes `bridgeBeams` (in order) as the drawing of the current level, with the camera at
    /// `cameraPos`. Writes nothing, keeping the older file, when a beam is a free stroke (its
    /// shape is not a pair of points) or a beam has lost its end points. False when nothing
    /// was written.
    bool SaveBeams(const std::vector<Handle<BridgeBeam>>& bridgeBeams, Vector3 cameraPos);
    /// The saved drawing, or none when there is no file. A file that cannot be read as a
    /// drawing is logged and moved aside (kept for inspection, never read again), so a
    /// damaged or foreign file costs the drawing only, never the level.
    std::optional<LevelData> LoadBeamDatas();
};

} // namespace spanfall
