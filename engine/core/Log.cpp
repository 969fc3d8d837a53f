/*
 * Turns a message into a LogEntry, prints it to stderr if the console is on and the level is high
 * enough, then hands it to the registered sinks. One mutex guards the sink list and the console
 * settings. The minimum level filters the console only, so sinks also get the entries it leaves
 * out.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "Unknown";
}

Logger& Logger::Instance() {
    static Logger logger;
    return logger;
}

// A warning "Low" with context "Hill" gives "[Warning] Low (Hill)"; an empty context leaves out
// the brackets.
std::string Logger::FormatLine(const LogEntry& entry) {
    std::string line = "[";
    line += LogLevelName(entry.Level);
    line += "] ";
    line += entry.Message;
    if (!entry.Context.empty()) {
        line += " (";
        line += entry.Context;
        line += ")";
    }
    return line;
}

void Logger::Write(LogLevel level, std::string_view message, std::string_view context) {
    const LogEntry entry{level, std::string(message), std::string(context)};
    std::vector<LogSink*> sinks;
    {
        std::lock_guard lock(_mutex);
        if (_consoleEnabled && level >= _minimumConsoleLevel) {
            std::fprintf(stderr, "%s\n", FormatLine(entry).c_str());
        }
        // Copied so that the sinks run after the lock is released: a sink that calls back into the
        // logger would otherwise deadlock on this non-recursive mutex.
        sinks = _sinks;
    }
    for (LogSink* sink : sinks) {
        sink->Write(entry);
    }
}

void Logger::AddSink(LogSink* sink) {
    std::lock_guard lock(_mutex);
    _sinks.push_back(sink);
}

void Logger::RemoveSink(LogSink* sink) {
    std::lock_guard lock(_mutex);
    // Removes every occurrence, so a sink added twice is gone after one call.
    _sinks.erase(std::remove(_sinks.begin(), _sinks.end(), sink), _sinks.end());
}

void Logger::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _consoleEnabled = enabled;
}

void Logger::SetMinimumConsoleLevel(LogLevel level) {
    std::lock_guard lock(_mutex);
    _minimumConsoleLevel = level;
}

FileLogSink::FileLogSink(std::string path) : _path(std::move(path)) {}

void FileLogSink::Write(const LogEntry& entry) {
    // Opened afresh in append mode for each entry, so the line is written out when the stream
    // closes. If opening fails, the entry is dropped.
    std::ofstream out(_path, std::ios::app);
    if (out) {
        out << Logger::FormatLine(entry) << '\n';
    }
}

void OutOfRange(long long value) {
    throw std::out_of_range("value out of range: " + std::to_string(value));
}

} // namespace engine
