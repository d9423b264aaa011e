#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace spanfall {

/// An append-only text log that never grows without bound: before a line would take the
/// file past `maxBytes`, the file is moved to `<path>.1` (replacing the previous one) and a
/// new file begins. Failures are reported once on stderr and the line is dropped; nothing
/// here throws. Main thread only.
class LogFile {
public:
    static constexpr uint64_t DEFAULT_MAX_BYTES = 4 * 1024 * 1024;

    LogFile() = default;
    ~LogFile() { Close(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Opens `path` for appending (closing any file open before); false when it cannot.
    bool Open(const std::string& path, uint64_t maxBytes = DEFAULT_MAX_BYTES);
    void Close();
    bool isOpen() const { return file != nullptr; }
    const std::string& path() const { return filePath; }

    /// Writes `line` and a newline, flushed so that a crash loses nothing already written.
    /// False when the line did not reach the file whole (a full disk): the caller decides
    /// how to say so. In the browser the line also goes to the console, where a page's logs
    /// can be read, unless consoleEcho is off.
    bool Append(std::string_view line);

    /// Off for a log whose lines reach the console another way (the diagnostic log's echo).
    bool consoleEcho = true;

private:
    void Rotate();

    FILE* file = nullptr;
    std::string filePath;
    uint64_t limit = DEFAULT_MAX_BYTES;
    uint64_t size = 0;
};

} // namespace spanfall
