#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spanfall {

/// Small static file utility over the local file system. Paths are plain strings; listings are
/// full paths (the folder joined with the entry's name), sorted. Failures are logged and give an
/// empty result or false; nothing here throws.
class IO {
public:
    static bool IsDirExists(const std::string& path);
    static bool IsFileExists(const std::string& path);
    /// True when `a` and `b` name one file: the same path once `.`, `..` and symbolic links
    /// are resolved, or the same file through a hard link. Neither needs to exist.
    static bool IsSameFile(const std::string& a, const std::string& b);

    /// The sub-folders directly in `path`.
    static std::vector<std::string> GetDirs(const std::string& path);
    /// The files directly in `path`.
    static std::vector<std::string> GetFiles(const std::string& path);
    /// Every file below `path`, in all sub-folders, whose extension (with its dot, e.g. ".png",
    /// compared exactly) is one of `exts`.
    static std::vector<std::string> GetFiles(const std::string& path, const std::vector<std::string>& exts);

    /// Creates the folder and any missing parents; true when it exists afterwards.
    static bool CrtDir(const std::string& path);
    /// Creates the folder only when it does not exist yet; true when it exists afterwards.
    static bool CheckCrtDir(const std::string& path);

    /// Replaces the whole file with `data`, atomically: the text goes to a temporary file in the
    /// same folder, is flushed to disk, and is renamed over `path`, so a crash leaves either the
    /// old file or the new one, never a mix. The folder must exist. False (logged) on failure,
    /// with the old file untouched.
    static bool CrtFile(const std::string& path, std::string_view data);
    /// The whole file; the empty string when it does not exist. Other failures (a folder in its
    /// place, no permission) are logged and also give the empty string.
    static std::string ReadFile(const std::string& path);
};

} // namespace spanfall
