#pragma once

#include <string>

namespace spanfall {

/// Where the game keeps what it writes: the data folder (prefs, the saved drawing) and the
/// state folder (logs).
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

    /// Where logs go: `overridePath` when not empty (a --data-dir run keeps everything together),
    /// else $XDG_STATE_HOME/spanfall when that is an absolute path, else
    /// $HOME/.local/state/spanfall, else the data folder. Created like Resolve's.
    static std::string ResolveState(const std::string& overridePath = "");

    /// Makes `path` the process-wide data folder, creating it when missing.
    static void Set(const std::string& path);
    /// The process-wide data folder; Resolve() on first use when Set was never called.
    static const std::string& Get();
};

} // namespace spanfall
