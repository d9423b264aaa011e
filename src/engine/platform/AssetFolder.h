#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spanfall {

/// Where the game's read-only data is found (levels, beam kinds, the window icon): one lookup
/// for every kind of data, so a build tree, an installed copy and a package unpacked under
/// another root all find theirs.
class AssetFolder {
public:
    static constexpr const char* ENV = "SPANFALL_DATA_DIR";

    /// The first of: $SPANFALL_DATA_DIR when set; a `data` folder beside the running binary or
    /// up to three folders above it (a build folder inside the source tree); the installed
    /// data folder relative to the binary (bin/../share/spanfall); the install prefix's data
    /// folder; else "data" in the current folder.
    static std::string Folder();
    /// Folder() joined with `relative` ("levels", "beams", "desktop/spanfall.png").
    static std::string Path(std::string_view relative);
    /// The folders Folder() would try for a binary in `binaryFolder`, in order (for tests and
    /// for the log line that says where data was looked for).
    static std::vector<std::string> Candidates(const std::string& binaryFolder);
};

} // namespace spanfall
