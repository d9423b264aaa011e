/*
 * Turns the placed beams into a LevelData record, writes it as JSON to one path and reads it back.
 * Awake has to run before either direction, because both use the path it builds. Failures come
 * back as false or an empty optional, so callers go on without a drawing.
 */
#include "game/construction/DataManager.h"

#include "engine/platform/DamagedFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/IO.h"
#include "engine/platform/JsonIntake.h"
#include "engine/platform/Log.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/levels/LevelControl.h"

namespace spanfall {

void DataManager::Awake() {
    persistentPath = DataFolder::Get() + "/" + FILE_NAME;
}

bool DataManager::SaveBeams(const std::vector<Handle<BridgeBeam>>& bridgeBeams, Vector3 cameraPos) {
    LevelData data;
    data.level = LevelControl::GetLevelNumber();
    data.cameraPos = cameraPos;
    for (const auto& handle : bridgeBeams) {
        const BridgeBeam* beam = handle.Get();
        // A beam that no longer exists is just left out. The checks below give up the whole save
        // instead; nothing is written before the last line, so leaving early keeps the older file
        // intact.
        if (!beam)
            continue;
        if (beam->isDrawBeam)
            return false;
        const BeamPoint* start = beam->PointStart();
        const BeamPoint* end = beam->PointEnd();
        if (!start || !end) {
            Log::Warning("DataManager: beam " + beam->gameObject().name +
                         " has no end points; drawing not saved");
            return false;
        }
        BeamData b;
        b.startIndex = start->index;
        b.endIndex = end->index;
        b.startPointAnchorIndex = beam->GetStartAnchorIndex();
        b.endPointAnchorIndex = beam->GetEndAnchorIndex();
        b.startPointPos = start->transform().position();
        b.endPointPos = end->transform().position();
        b.beamType = beam->beamType;
        data.pointDatas.push_back(b);
    }
    return IO::CrtFile(persistentPath, ToJson(data));
}

std::optional<LevelData> DataManager::LoadBeamDatas() {
    if (!IO::IsFileExists(persistentPath))
        return std::nullopt;
    JsonIntake intake(persistentPath);
    std::optional<LevelData> data;
    if (intake.Load())
        data = LevelDataFromJson(intake);
    if (data)
        return data;
    std::string error;
    // If the move fails, `movedTo` is empty, the file stays where it is and the next load goes
    // through this branch again.
    std::string movedTo = DamagedFile::MoveAside(persistentPath, error);
    // A file can be valid JSON and still not be a drawing; the intake may then list no problem,
    // and the path is reported instead.
    std::string problem =
        intake.Problems().empty() ? persistentPath + ": not a drawing" : intake.Problems()[0];
    Log::Warning("saved drawing unreadable (" + problem + "); " +
                 (movedTo.empty() ? "it could not be moved aside: " + error : "moved to " + movedTo) +
                 "; nothing is rebuilt");
    return std::nullopt;
}

} // namespace spanfall
