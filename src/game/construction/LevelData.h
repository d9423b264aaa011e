#pragma once

#include "engine/math/Vector.h"
#include "game/core/BeamType.h"

#include <optional>
#include <string>
#include <vector>

namespace spanfall {

/// One saved beam: its end points' registry indices, what each end hangs on (-1 for a free
/// end), where the ends stood and the beam's kind.
struct BeamData {
    int startIndex = -1;
    int endIndex = -1;
    int startPointAnchorIndex = -1;
    int endPointAnchorIndex = -1;
    Vector3 startPointPos;
    Vector3 endPointPos;
    BeamType beamType = BeamType::WOOD;
};

/// The player's unfinished drawing of one main level: the level number, the added beams in
/// the order they were joined, and where the camera stood.
struct LevelData {
    int level = 0;
    std::vector<BeamData> pointDatas;
    Vector3 cameraPos;
};

/// The drawing as one compact JSON object, members in the order of the records; floats
/// are written in their shortest form that reads back to the same single-precision value.
std::string ToJson(const LevelData& data);

/// Parses a drawing written by ToJson. None, with the reason in `outError`, for text that is
/// not JSON or not a drawing: the level or the beam list missing, a beam without its indices
/// or positions, a kind other than wood, iron or super, a position that is not finite. A
/// missing anchor index reads as a free end, a missing camera position as (0, 0, 0).
std::optional<LevelData> LevelDataFromJson(const std::string& text, std::string& outError);

} // namespace spanfall
