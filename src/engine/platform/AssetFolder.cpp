/*
 * Finds read-only data by testing an ordered list of folders on disk. A set environment variable
 * ends the search at once; otherwise the running binary's folder seeds the candidates, and the
 * first one with a `levels` folder inside wins. No result is kept, so each path request repeats
 * the search.
 */
#include "engine/platform/AssetFolder.h"

#include "engine/platform/BuildInfo.h"

#include <cstdlib>
#include <filesystem>

namespace spanfall {

namespace fs = std::filesystem;

namespace {
std::string BinaryFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An unreadable link gives an empty string, which makes Candidates() skip the folders derived
    // from the binary.
    return ec ? std::string() : exe.parent_path().string();
}
} // namespace

std::vector<std::string> AssetFolder::Candidates(const std::string& binaryFolder) {
    std::vector<std::string> found;
    if (!binaryFolder.empty()) {
        fs::path dir(binaryFolder);
        // For /a/b/c/d this adds `data` under /a/b/c/d, /a/b/c, /a/b and /a. The root is its own
        // parent, so the break keeps it from being added twice.
        for (int up = 0; up <= 3; ++up, dir = dir.parent_path()) {
            found.push_back((dir / "data").string());
            if (dir == dir.parent_path())
                break;
        }
        found.push_back(
            (fs::path(binaryFolder) / BuildInfo::DATA_DIR_FROM_BINARY).lexically_normal().string());
    }
    found.emplace_back(BuildInfo::INSTALL_DATA_DIR);
    return found;
}

std::string AssetFolder::Folder() {
    if (const char* dir = std::getenv(ENV); dir && *dir)
        return dir;
    // A folder counts when it holds levels: a stray "data" folder elsewhere must not win.
    std::error_code ec;
    for (const std::string& candidate : Candidates(BinaryFolder()))
        if (fs::is_directory(fs::path(candidate) / "levels", ec))
            return candidate;
    return "data";
}

std::string AssetFolder::Path(std::string_view relative) {
    return (fs::path(Folder()) / relative).string();
}

} // namespace spanfall
