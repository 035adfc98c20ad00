/*
 * Swaps itself in as the log's sink, passes lines on to the sink it replaced and sorts them by
 * level onto two streams until its destructor puts the old sink back.
 */
#include "app/HostLog.hpp"

HostLogSink::HostLogSink(std::ostream& out, std::ostream& err, bool echoInfo)
    : _out(out), _err(err), _echoInfo(echoInfo) {
    // Installing the console first tells which sink it is.
    _previous = engine::Log::SetSink(nullptr);
    _console = engine::Log::SetSink(this);
}

// Restores the sink found at construction, so nested sinks must be destroyed in reverse order.
HostLogSink::~HostLogSink() {
    engine::Log::SetSink(_previous);
}

void HostLogSink::Write(engine::LogLevel level, std::string_view message) {
    if (_previous && _previous != _console) _previous->Write(level, message);
    switch (level) {
        case engine::LogLevel::Debug:
            break;
        case engine::LogLevel::Info:
            if (_echoInfo) _out << "[log] " << message << "\n";
            break;
        case engine::LogLevel::Warning:
            _err << "[warning] " << message << "\n";
            break;
        case engine::LogLevel::Error:
            _err << "[error] " << message << "\n";
            break;
    }
}
