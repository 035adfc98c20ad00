/*
 * Sends each log line to one installed sink, which is the stderr console unless another has been
 * set. The capturing sink swaps itself in when built and puts the previous one back when
 * destroyed, so nested captures must end in reverse order.
 */
#include "engine/core/Log.hpp"

#include <cstdio>

namespace engine {

namespace {

LogLevel g_consoleLevel = LogLevel::Info;

class ConsoleSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override {
        if (level < g_consoleLevel) return;
        // Indexed by the level's value, so the entries must keep the order of LogLevel.
        static constexpr const char* kPrefix[] = {"[debug] ", "", "[warning] ", "[error] "};
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)],
                     static_cast<int>(message.size()), message.data());
    }
};

ConsoleSink g_console;
LogSink* g_sink = &g_console;

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    g_sink->Write(level, message);
}

// The sink is borrowed, not owned: it must outlive its installation.
LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = g_sink;
    g_sink = sink ? sink : &g_console;
    return previous;
}

void Log::SetConsoleLevel(LogLevel level) {
    g_consoleLevel = level;
}

CapturingLogSink::CapturingLogSink() : _previous(Log::SetSink(this)) {}

CapturingLogSink::~CapturingLogSink() {
    Log::SetSink(_previous);
}

void CapturingLogSink::Write(LogLevel level, std::string_view message) {
    // Copies the text, since the view may not outlive the call.
    _entries.push_back({level, std::string(message)});
}

std::vector<std::string> CapturingLogSink::Lines(LogLevel atLeast) const {
    std::vector<std::string> lines;
    for (const auto& entry : _entries)
        if (entry.level >= atLeast) lines.push_back(entry.message);
    return lines;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    for (const auto& entry : _entries)
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    return false;
}

int CapturingLogSink::Count(LogLevel level) const {
    int count = 0;
    for (const auto& entry : _entries) count += entry.level == level ? 1 : 0;
    return count;
}

}  // namespace engine
