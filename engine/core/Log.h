#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel Level = LogLevel::Info;
    std::string Message;
    std::string Context; // name of the context object, empty when none
};

// Receives every log entry; the console, file and capture sinks are the shipped ones.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Process-wide log. Thread-safe, because the main-thread queue may be fed from other threads.
class Logger {
public:
    static Logger& Instance();

    void Write(LogLevel level, std::string_view message, std::string_view context = {});
    void AddSink(LogSink* sink);
    void RemoveSink(LogSink* sink);
    // The console sink prints "[Level] message (context)"; tests switch it off to keep output short.
    void SetConsoleEnabled(bool enabled);
    void SetMinimumConsoleLevel(LogLevel level);

    static std::string FormatLine(const LogEntry& entry);

private:
    Logger() = default;
    std::mutex _mutex;
    std::vector<LogSink*> _sinks;
    bool _consoleEnabled = true;
    LogLevel _minimumConsoleLevel = LogLevel::Info;
};

// Appends every entry to a file, one formatted line each.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(std::string path);
    void Write(const LogEntry& entry) override;

private:
    std::string _path;
};

inline void Log(LogLevel level, std::string_view message) { Logger::Instance().Write(level, message); }
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

// The platform's "out-of-range failure" for unexpected state values: throws std::out_of_range.
[[noreturn]] void OutOfRange(long long value);

} // namespace engine
