#pragma once

#include "engine/platform/JsonField.h"
#include "game/scenario/ScenarioFile.h"

#include <optional>
#include <set>
#include <string>

namespace spanfall {

/// Reads one step of a scenario file: the step's kind and its value.
struct ScenarioStepReader {
    /// The step, or none with its problems added to the value's intake; the value's path
    /// names the step in messages. `snapshotNames` collects the file's snapshot names so far.
    static std::optional<ScenarioStep> Read(const std::string& kind, const JsonField& value,
                                            std::set<std::string>& snapshotNames);
};

} // namespace spanfall
