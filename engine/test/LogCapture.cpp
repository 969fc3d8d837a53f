/*
 * Registers itself with the logger for as long as it lives and keeps a copy of each entry for
 * tests to query. A mutex guards the list, so one thread may log while another reads.
 */
#include "engine/test/LogCapture.h"

#include <stdexcept>
#include <string>

namespace engine::test {

LogCapture::LogCapture() { Logger::Instance().AddSink(this); }

LogCapture::~LogCapture() { Logger::Instance().RemoveSink(this); }

void LogCapture::Write(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const LogEntry& entry : _entries) {
        count += entry.Level == level ? 1 : 0;
    }
    return count;
}

// Level and text must match in the same entry; an empty text matches every entry of that level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (const LogEntry& entry : _entries) {
        if (entry.Level == level && entry.Message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void LogCapture::ExpectNoErrors() const {
    std::string errors;
    // Works on the copy from Entries, which takes the lock itself. Holding _mutex here as well
    // would deadlock, since it is not recursive.
    for (const LogEntry& entry : Entries()) {
        if (entry.Level == LogLevel::Error) {
            errors += Logger::FormatLine(entry) + "\n";
        }
    }
    if (!errors.empty()) {
        throw std::runtime_error("unexpected errors logged:\n" + errors);
    }
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace engine::test
