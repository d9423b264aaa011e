#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace spanfall {

/// What a browser test of the web build asks the running game: the state a scenario report
/// shows, and under "probe" where the screen's named buttons and the current level's build
/// points are (pixels from the bottom left, with the screen's size), so that the test can
/// touch them as a player would. The web build gives the page `spanfall_report("a,b")`,
/// which prints the report as one console line, "spanfall-state {...}".
struct BrowserProbe {
    /// Buttons that are missing or hidden are left out; points that are behind the camera
    /// too.
    static nlohmann::ordered_json Report(const std::vector<std::string>& buttons);
};

} // namespace spanfall
