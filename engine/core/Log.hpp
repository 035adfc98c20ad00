#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Where log lines go. The default sink writes Info and above to stderr.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
public:
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // nullptr restores the default console sink. Returns the sink that was installed before.
    static LogSink* SetSink(LogSink* sink);
    // Lowest level the console sink prints (Info by default).
    static void SetConsoleLevel(LogLevel level);
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Installs itself for its lifetime and records every line; tests read the log through it.
class CapturingLogSink : public LogSink {
public:
    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(LogLevel level, std::string_view message) override;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    // Lines at or above the given level, in order.
    std::vector<std::string> Lines(LogLevel atLeast = LogLevel::Debug) const;
    // True when some line of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    LogSink* _previous;
};

}  // namespace engine
