#include "engine/services/JsonLinesAnalyticsSink.h"

#include "engine/core/DateTimeUtc.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"

#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Through the float's shortest text, so 0.1f is written 0.1 rather than 0.10000000149011612.
nlohmann::json FloatNumber(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double widened = value;
    std::from_chars(text, end, widened);
    return Json::Number(widened);
}

// "dir/analytics.jsonl" -> "dir/analytics.1.jsonl".
std::filesystem::path RotatedPath(const std::filesystem::path& path) {
    std::filesystem::path rotated = path;
    rotated.replace_filename(path.stem().string() + ".1" + path.extension().string());
    return rotated;
}

} // namespace

// Owns the file and the thread that writes it. The main thread only ever takes the lock to add a
// finished line; the writer swaps the whole queue out and writes it without the lock.
class JsonLinesAnalyticsSink::Writer {
public:
    Writer(std::string path, std::function<void()> beforeWrite)
        : _path(std::move(path)), _beforeWrite(std::move(beforeWrite)), _thread([this] { Run(); }) {}

    ~Writer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }

    void Push(std::string line) {
        bool wake = false;
        bool warn = false;
        {
            std::lock_guard lock(_mutex);
            if (_queue.size() >= QueueCapacity) {
                // One warning per episode: it ends when the writer takes the queue.
                warn = !_overflowing;
                _overflowing = true;
            } else {
                _queue.push_back(std::move(line));
                ++_queued;
                // Waking costs a system call; a writer already awake takes this line with the rest.
                wake = std::exchange(_writerWaiting, false);
            }
        }
        if (wake) {
            _wake.notify_one();
        }
        if (warn) {
            LogWarning("Analytics lines are being dropped: the writer of " + _path + " is falling behind");
        }
    }

    void Flush() {
        std::unique_lock lock(_mutex);
        const std::uint64_t target = _queued;
        _written.wait(lock, [&] { return _done >= target; });
    }

private:
    void Run() {
        std::vector<std::string> batch;
        for (;;) {
            {
                std::unique_lock lock(_mutex);
                while (_queue.empty() && !_stopping) {
                    _writerWaiting = true;
                    _wake.wait(lock);
                }
                _writerWaiting = false;
                if (_queue.empty()) {
                    break;
                }
                batch.swap(_queue);
                _overflowing = false;
            }
            if (_beforeWrite) {
                _beforeWrite();
            }
            WriteBatch(batch);
            {
                std::lock_guard lock(_mutex);
                _done += batch.size();
            }
            _written.notify_all();
            batch.clear();
        }
        Close();
    }

    void WriteBatch(const std::vector<std::string>& batch) {
        for (const std::string& line : batch) {
            WriteLine(line);
        }
        // Flushed to the system, not synced: a crash of the game loses nothing, a power cut may.
        if (_file && std::fflush(_file) != 0) {
            Fail();
        }
    }

    void WriteLine(const std::string& line) {
        const std::uintmax_t size = line.size() + 1;
        if (_file && _fileBytes > 0 && _fileBytes + size > MaxFileBytes) {
            Rotate();
        }
        if (!_file && !Open()) {
            return;
        }
        if (std::fwrite(line.data(), 1, line.size(), _file) != line.size() || std::fputc('\n', _file) == EOF) {
            Fail();
            return;
        }
        _fileBytes += size;
    }

    // Opened again after a failure, so a folder that appears later is written to.
    bool Open() {
        _file = std::fopen(_path.c_str(), "ab");
        if (!_file) {
            Warn();
            return false;
        }
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(_path, error);
        _fileBytes = error ? 0 : size;
        return true;
    }

    void Rotate() {
        Close();
        std::error_code error;
        std::filesystem::rename(_path, RotatedPath(_path), error);
        // Kept growing rather than losing lines; the next line tries again, warning only once.
        if (error && !_warnedRotation) {
            _warnedRotation = true;
            LogWarning("Cannot move the full analytics file " + _path + " aside: " + error.message());
        }
    }

    void Fail() {
        Warn();
        Close();
    }

    void Close() {
        if (_file) {
            std::fclose(_file);
            _file = nullptr;
        }
        _fileBytes = 0;
    }

    // Once per sink: a missing folder would otherwise log on every line.
    void Warn() {
        if (!_warnedUnwritable) {
            _warnedUnwritable = true;
            LogWarning("Cannot write analytics events to " + _path);
        }
    }

    const std::string _path;
    const std::function<void()> _beforeWrite;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _written;
    std::vector<std::string> _queue;
    std::uint64_t _queued = 0;
    std::uint64_t _done = 0;
    bool _writerWaiting = false;
    bool _overflowing = false;
    bool _stopping = false;

    // The writer thread's alone.
    std::FILE* _file = nullptr;
    std::uintmax_t _fileBytes = 0;
    bool _warnedUnwritable = false;
    bool _warnedRotation = false;

    std::thread _thread;
};

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::string path) : JsonLinesAnalyticsSink(std::move(path), {}) {}

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::string path, std::function<void()> beforeWrite)
    : _path(std::move(path)), _writer(std::make_unique<Writer>(_path, std::move(beforeWrite))) {}

// Drains the queue and joins the writer, so a clean exit loses no line.
JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() = default;

void JsonLinesAnalyticsSink::Flush() { _writer->Flush(); }

void JsonLinesAnalyticsSink::SetAdvertisingIdTracking(bool enabled) {
    nlohmann::json line{{"event", "tracking"}, {"enabled", enabled}};
    Append(line);
}

void JsonLinesAnalyticsSink::Start() {
    nlohmann::json line{{"event", "start"}};
    Append(line);
}

void JsonLinesAnalyticsSink::Design(const std::string& name, std::optional<float> value) {
    nlohmann::json line{{"event", "design"}, {"name", name}};
    if (value) {
        line["value"] = FloatNumber(*value);
    }
    Append(line);
}

void JsonLinesAnalyticsSink::Progression(ProgressionStatus status, const std::string& level1,
                                         const std::optional<std::string>& level2,
                                         const std::optional<std::string>& level3, std::optional<int> score) {
    nlohmann::json line{{"event", "progression"}, {"status", ProgressionStatusName(status)}, {"level1", level1}};
    if (level2) {
        line["level2"] = *level2;
    }
    if (level3) {
        line["level3"] = *level3;
    }
    if (score) {
        line["score"] = *score;
    }
    Append(line);
}

void JsonLinesAnalyticsSink::Resource(ResourceFlow flow, const std::string& currency, float amount,
                                      const std::string& itemType, const std::string& itemId) {
    nlohmann::json line{{"event", "resource"},
                        {"flow", ResourceFlowName(flow)},
                        {"currency", currency},
                        {"amount", FloatNumber(amount)},
                        {"itemType", itemType},
                        {"itemId", itemId}};
    Append(line);
}

void JsonLinesAnalyticsSink::Append(nlohmann::json& line) {
    line["utc"] = UtcClock::Now().ToIsoString();
    _writer->Push(Json::Dump(line));
}

} // namespace engine
