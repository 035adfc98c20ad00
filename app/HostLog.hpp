#pragma once

#include <ostream>
#include <string_view>

#include "engine/core/Log.hpp"

// The host's log sink for its lifetime: warnings and errors always go to `err`, info lines to
// `out` only when echoInfo is set, debug lines nowhere. A sink installed before it (a test's
// capturing sink) still receives every line; the console is not, or it would print them twice.
class HostLogSink final : public engine::LogSink {
public:
    HostLogSink(std::ostream& out, std::ostream& err, bool echoInfo);
    ~HostLogSink() override;
    HostLogSink(const HostLogSink&) = delete;
    HostLogSink& operator=(const HostLogSink&) = delete;

    void Write(engine::LogLevel level, std::string_view message) override;

private:
    std::ostream& _out;
    std::ostream& _err;
    bool _echoInfo;
    engine::LogSink* _previous = nullptr;
    engine::LogSink* _console = nullptr;
};
