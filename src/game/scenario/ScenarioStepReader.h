#pragma once

#include "game/scenario/ScenarioChecker.h"
#include "game/scenario/ScenarioFile.h"

#include <optional>
#include <set>
#include <string>

namespace spanfall {

/// Reads one step of a scenario file: the step's kind and its value.
struct ScenarioStepReader {
    /// The step, or none with its problems added to `checker`. `where` names the step in
    /// messages; `snapshotNames` collects the names of the file's snapshots so far.
    static std::optional<ScenarioStep> Read(ScenarioChecker& checker, const std::string& where,
                                            const std::string& kind, const nlohmann::ordered_json& value,
                                            std::set<std::string>& snapshotNames);
};

} // namespace spanfall
