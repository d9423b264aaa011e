#include "engine/platform/Log.h"

#include "engine/platform/Utf8.h"

#include <cstdio>
#include <map>

namespace spanfall {

namespace {
struct LogState {
    FILE* file = nullptr;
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
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Paths and store values may hold any bytes; the log stays readable UTF-8.
    const std::string valid = ValidUtf8(text);
    const std::string_view line = valid;
    LogState& s = State();
    if (s.echo)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
        std::fflush(s.file);
    }
    // Copy so that a sink may remove itself while being called.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

void Log::OpenFile(const std::string& path) {
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    if (!State().file)
        std::fprintf(stderr, "[warning] cannot open the log file %s; logging to stderr only\n", path.c_str());
}

void Log::CloseFile() {
    if (State().file)
        std::fclose(State().file);
    State().file = nullptr;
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
