#include "engine/platform/Log.h"

#include "engine/platform/LogFile.h"
#include "engine/platform/Utf8.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

namespace spanfall {

namespace {
struct LogState {
    // Every line is echoed to stderr already.
    LogState() { file.consoleEcho = false; }
    LogFile file;
    bool echo = true;
    int nextSinkId = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "[info] ";
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    }
    return "";
}

// Local time to the millisecond, so that a log line can be matched with what the player saw.
std::string Timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(millis));
    return text;
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Paths and store values may hold any bytes; the log stays readable UTF-8.
    const std::string valid = ValidUtf8(text);
    const std::string_view line = valid;
    LogState& s = State();
    if (s.echo)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    if (s.file.isOpen())
        s.file.Append(Timestamp() + " " + Prefix(level) + std::string(line));
    // Copy so that a sink may remove itself while being called.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

void Log::OpenFile(const std::string& path) {
    State().file.Open(path);
}

void Log::CloseFile() {
    State().file.Close();
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

int Log::AddSink(Sink sink) {
    int id = State().nextSinkId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
    sinkId = Log::AddSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace spanfall
