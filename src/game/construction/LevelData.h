#pragma once

#include "engine/math/Vector.h"
#include "game/core/BeamType.h"

#include <optional>
#include <string>
#include <vector>

namespace spanfall {

class JsonIntake;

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

/// Reads a drawing written by ToJson from a parsed intake. None, with the reasons among the
/// intake's problems, for anything that is not a drawing: the level or the beam list missing,
/// an unknown member, a beam without its indices or positions, a kind other than wood, iron
/// or super, a position that is not a finite number. Missing anchor indices read as free
/// ends, a missing camera position as (0, 0, 0).
std::optional<LevelData> LevelDataFromJson(JsonIntake& intake);

} // namespace spanfall
