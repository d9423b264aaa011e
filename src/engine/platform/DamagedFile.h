#pragma once

#include <string>

namespace spanfall {

/// Keeps a damaged file for inspection instead of deleting it, so that a bad detection never
/// destroys a player's data.
class DamagedFile {
public:
    /// Renames `path` to `path`.damaged-<UTC time>, and its SQLite companions `path`-wal,
    /// -shm and -journal (when present) to that name followed by the same suffix, so the moved
    /// set stays openable together and nothing stale is replayed into a fresh file. A name already taken gets
    /// a -2, -3, ... suffix. Returns the new path of the main file, or an empty string (with the reason in
    /// `outError`) when it could not be moved. Logs nothing: the caller knows why the file is damaged.
    static std::string MoveAside(const std::string& path, std::string& outError);
};

} // namespace spanfall
