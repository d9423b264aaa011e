/*
 * Appends lines to one file and keeps a running byte count, so that it can rotate without asking
 * the file system for each line. Open starts the count at the file's present size, Append adds to
 * it and calls Rotate before a line that would pass the limit, and Rotate sets it back to 0. A
 * null file pointer means closed, after a failed reopen too, and Append then returns false until
 * the next successful Open.
 */
#include "engine/platform/LogFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace spanfall {

bool LogFile::Open(const std::string& path, uint64_t maxBytes) {
    Close();
    filePath = path;
    limit = maxBytes;
    file = std::fopen(path.c_str(), "a");
    if (!file) {
        std::fprintf(stderr, "[warning] cannot open the log file %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    std::error_code ec;
    uintmax_t existing = std::filesystem::file_size(path, ec);
    size = ec ? 0 : existing;
    return true;
}

void LogFile::Close() {
    if (file)
        std::fclose(file);
    file = nullptr;
}

void LogFile::Rotate() {
    std::fclose(file);
    file = nullptr;
    std::error_code ec;
    std::filesystem::rename(filePath, filePath + ".1", ec);
    if (ec)
        std::fprintf(stderr, "[warning] cannot rotate the log file %s: %s\n", filePath.c_str(),
                     ec.message().c_str());
    // A failed rename appends to the old file rather than losing lines, and tries again only
    // after another full file's worth.
    file = std::fopen(filePath.c_str(), ec ? "a" : "w");
    if (!file)
        std::fprintf(stderr, "[warning] cannot reopen the log file %s: %s\n", filePath.c_str(),
                     std::strerror(errno));
    size = 0;
}

bool LogFile::Append(std::string_view line) {
#if defined(__EMSCRIPTEN__)
    if (consoleEcho)
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
#endif
    if (!file)
        return false;
    const uint64_t bytes = line.size() + 1;
    // With a limit of 100 and 95 bytes counted, a 5-byte line needs 6 and rotates, while a 4-byte
    // line just fits. At a count of 0 nothing rotates, so a line longer than the limit is still
    // written.
    if (size > 0 && size + bytes > limit) {
        Rotate();
        if (!file)
            return false;
    }
    bool whole = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    whole = std::fputc('\n', file) != EOF && whole;
    whole = std::fflush(file) == 0 && whole;
    size += bytes;
    if (!whole)
        std::clearerr(file);
    return whole;
}

} // namespace spanfall
