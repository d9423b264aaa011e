#pragma once

#include <string>

namespace spanfall {

/// Where the game keeps what it writes (prefs, the saved drawing, logs).
class DataFolder {
public:
    static constexpr const char* APP_FOLDER = "spanfall";

    /// The data folder for this run: `overridePath` when not empty (from --data-dir), else
    /// $XDG_DATA_HOME/spanfall when that is an absolute path, else $HOME/.local/share/spanfall,
    /// else ./spanfall-data (logged). The folder is created when missing; a failure to create it
    /// is logged and the path is still returned, so callers fail soft on their own writes.
    static std::string Resolve(const std::string& overridePath = "");

    /// True when `path` is a folder (Resolve creates a missing one), not a file or nothing.
    static bool IsUsable(const std::string& path);

    /// Makes `path` the process-wide data folder, creating it when missing.
    static void Set(const std::string& path);
    /// The process-wide data folder; Resolve() on first use when Set was never called.
    static const std::string& Get();
};

} // namespace spanfall
