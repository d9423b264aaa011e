#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace spanfall {

enum class LogLevel { Info, Warning, Error };

/// The engine's diagnostic log. Lines go to stderr, to the log file once one is opened,
/// and to every added sink (tests add one to see what was logged). Main thread only.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    /// Invalid UTF-8 in `line` is replaced (U+FFFD) before it goes anywhere.
    static void Write(LogLevel level, std::string_view line);

    /// Appends every later line to `path` too, each after its local time to the millisecond
    /// ("2026-05-01 14:03:07.250 [info] ..."), rotated to `path`.1 before it passes a few
    /// megabytes (LogFile); a file that cannot be opened is reported on stderr and skipped.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    /// Stops copying lines to stderr (the headless tests keep their output quiet).
    static void SetEchoToStderr(bool echo);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

/// Records log lines for as long as it lives; for tests that check what was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    const std::vector<std::string>& Lines() const { return lines; }

private:
    int sinkId;
    std::vector<std::string> lines;
};

} // namespace spanfall
