#pragma once

#include "engine/core/Log.h"

#include <mutex>
#include <string_view>
#include <vector>

namespace engine::test {

// Collects every log entry while it lives; tests assert on what was logged.
class LogCapture final : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;

    std::vector<LogEntry> Entries() const;
    int Count(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    // Fails the running test, listing the errors, when any error was logged.
    void ExpectNoErrors() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

} // namespace engine::test
