/*
 * Wraps file system calls so that errors become log lines and plain return values. Queries and
 * listings use the error_code overloads of std::filesystem, which report instead of throwing.
 * Writing uses POSIX calls directly, because it needs exclusive creation and fsync. A write goes
 * through a temporary file that is synced, closed and renamed, in that order, and the folder is
 * synced last.
 */
#include "engine/platform/IO.h"

#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace spanfall {

namespace fs = std::filesystem;

namespace {

enum class EntryKind { Dir, File };

std::vector<std::string> List(const std::string& path, EntryKind kind) {
    std::vector<std::string> found;
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) {
        Log::Warning("IO: cannot list " + path + ": " + ec.message());
        return found;
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops and ec still
    // holds the reason for the check below.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        bool isDir = it->is_directory(ec);
        bool isFile = it->is_regular_file(ec);
        if ((kind == EntryKind::Dir && isDir) || (kind == EntryKind::File && isFile))
            found.push_back(it->path().string());
    }
    if (ec)
        Log::Warning("IO: listing " + path + " stopped early: " + ec.message());
    // Directory order is unspecified; sorting gives callers a repeatable result.
    std::sort(found.begin(), found.end());
    return found;
}

bool WriteAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        // write may accept fewer bytes than asked: if 4 of 10 are taken, the next round starts at
        // offset 4 with 6 left. An interrupted call is repeated, not counted as a failure.
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a finished rename survive a power loss: the folder's entry must reach the disk too.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder. Failures are
    // ignored here, as the rename has already happened.
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

} // namespace

bool IO::IsDirExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IO::IsFileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IO::IsSameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Compares the identity of existing files, which also catches hard links. It fails when a path
    // does not exist, and the comparison of resolved paths below covers that case.
    if (fs::equivalent(a, b, ec))
        return true;
    fs::path canonicalA = fs::weakly_canonical(fs::absolute(a, ec), ec);
    fs::path canonicalB = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && canonicalA == canonicalB;
}

std::vector<std::string> IO::GetDirs(const std::string& path) {
    return List(path, EntryKind::Dir);
}

std::vector<std::string> IO::GetFiles(const std::string& path) {
    return List(path, EntryKind::File);
}

std::vector<std::string> IO::GetFiles(const std::string& path, const std::vector<std::string>& exts) {
    std::vector<std::string> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        Log::Warning("IO: cannot list " + path + ": " + ec.message());
        return found;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        // Only the last extension counts: "a.tar.gz" gives ".gz", and a name such as ".hidden" has
        // none.
        std::string ext = it->path().extension().string();
        if (std::find(exts.begin(), exts.end(), ext) != exts.end())
            found.push_back(it->path().string());
    }
    if (ec)
        Log::Warning("IO: listing " + path + " stopped early: " + ec.message());
    std::sort(found.begin(), found.end());
    return found;
}

bool IO::CrtDir(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder is checked again because create_directories also returns false for one that
    // already existed, so its return value cannot tell success.
    if (ec || !fs::is_directory(path, ec)) {
        Log::Error("IO: cannot create the folder " + path + (ec ? ": " + ec.message() : ""));
        return false;
    }
    return true;
}

bool IO::CheckCrtDir(const std::string& path) {
    return IsDirExists(path) || CrtDir(path);
}

bool IO::CrtFile(const std::string& path, std::string_view data) {
    static std::atomic<unsigned> sequence{0};
    fs::path target(path);
    // With process id 412, the first write of "prefs.txt" uses ".prefs.txt.tmp-412-0". The process
    // id separates running programs and the counter separates writes within one. It sits beside
    // the target because rename cannot cross file systems.
    std::string tempName = std::string(".") + target.filename().string();
    tempName += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(sequence++);
    fs::path temp = target.parent_path() / tempName;

    // O_EXCL refuses a name that already exists, so another writer's temporary file is never
    // overwritten.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("IO: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    std::string failure;
    if (!WriteAll(fd, data))
        failure = std::string("writing: ") + std::strerror(errno);
    else if (fsync(fd) != 0)
        failure = std::string("flushing: ") + std::strerror(errno);
    // Closed on every path so that the descriptor does not leak; an earlier failure keeps its
    // message. The rename runs only when all steps before it succeeded, which is what protects the
    // old file.
    if (close(fd) != 0 && failure.empty())
        failure = std::string("closing: ") + std::strerror(errno);
    if (failure.empty() && std::rename(temp.c_str(), target.c_str()) != 0)
        failure = std::string("renaming: ") + std::strerror(errno);
    if (failure.empty()) {
        SyncFolder(target.parent_path());
        BrowserStorage::WriteLanded();
        return true;
    }
    // A separate error code, so that a failed removal does not hide the failure being logged.
    std::error_code ec;
    fs::remove(temp, ec);
    Log::Error("IO: cannot write " + path + " (" + failure + "); the old file is kept");
    return false;
}

std::string IO::ReadFile(const std::string& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status))
        return "";
    if (!fs::is_regular_file(status)) {
        Log::Error("IO: cannot read " + path + ": not a regular file");
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    // Tests the input stream, not the output: copying an empty file sets the fail bit on text
    // only, so an empty file gives an empty string without an error.
    if (!in) {
        Log::Error("IO: cannot read " + path + ": " + std::strerror(errno));
        return "";
    }
    return text.str();
}

} // namespace spanfall
