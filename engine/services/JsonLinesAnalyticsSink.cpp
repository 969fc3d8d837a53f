#include "engine/services/JsonLinesAnalyticsSink.h"

#include "engine/core/DateTimeUtc.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// One JSON object written straight into its text, the calling thread's whole share of the work:
// a usual line costs one allocation, where a json value would cost one per field and a dump.
class JsonLine {
public:
    explicit JsonLine(std::string_view event) {
        _text.reserve(192);
        _text += "{\"event\":";
        AppendString(event);
    }

    JsonLine& Text(std::string_view key, std::string_view value) {
        AppendKey(key);
        AppendString(value);
        return *this;
    }
    JsonLine& Bool(std::string_view key, bool value) {
        AppendKey(key);
        _text += value ? "true" : "false";
        return *this;
    }
    JsonLine& Int(std::string_view key, long long value) {
        AppendKey(key);
        AppendInt(value);
        return *this;
    }
    // Whole values as integers (5.0f is written 5); others through the float's shortest text, so
    // 0.1f is written 0.1 rather than 0.10000000149011612. JSON has no NaN or infinity: null.
    JsonLine& Float(std::string_view key, float value) {
        AppendKey(key);
        constexpr float Int64Bound = 9.223372036854775808e18f;
        if (!std::isfinite(value)) {
            _text += "null";
        } else if (value == std::trunc(value) && value > -Int64Bound && value < Int64Bound) {
            AppendInt(static_cast<long long>(value));
        } else {
            char text[32];
            _text.append(text, std::to_chars(text, text + sizeof text, value).ptr);
        }
        return *this;
    }

    // Closes the object with the time of the call.
    std::string Finish() {
        const DateTimeUtc utc = UtcClock::Now();
        AppendKey("utc");
        const CivilTime civil = utc.ToCivil();
        _text += '"';
        AppendPadded(civil.Year, 4);
        _text += '-';
        AppendPadded(civil.Month, 2);
        _text += '-';
        AppendPadded(civil.Day, 2);
        _text += 'T';
        AppendPadded(civil.Hour, 2);
        _text += ':';
        AppendPadded(civil.Minute, 2);
        _text += ':';
        AppendPadded(civil.Second, 2);
        _text += "Z\"}";
        return std::move(_text);
    }

private:
    void AppendKey(std::string_view key) {
        _text += ',';
        AppendString(key);
        _text += ':';
    }

    void AppendInt(long long value) {
        char text[24];
        _text.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    }

    void AppendPadded(int value, int width) {
        char text[12];
        char* end = std::to_chars(text, text + sizeof text, value).ptr;
        _text.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, width - (end - text))), '0');
        _text.append(text, end);
    }

    void AppendString(std::string_view value) {
        // Broken UTF-8 goes the slow way, which writes U+FFFD for it as the other JSON files do.
        if (!Json::IsValidUtf8(value)) {
            _text += Json::Dump(nlohmann::json(std::string(value)));
            return;
        }
        _text += '"';
        for (const char c : value) {
            switch (c) {
            case '"': _text += "\\\""; break;
            case '\\': _text += "\\\\"; break;
            case '\b': _text += "\\b"; break;
            case '\f': _text += "\\f"; break;
            case '\n': _text += "\\n"; break;
            case '\r': _text += "\\r"; break;
            case '\t': _text += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr char Hex[] = "0123456789abcdef";
                    _text += "\\u00";
                    _text += Hex[(c >> 4) & 0xF];
                    _text += Hex[c & 0xF];
                } else {
                    _text += c;
                }
            }
        }
        _text += '"';
    }

    std::string _text;
};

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
        if (!_file && !Open()) {
            return;
        }
        // A line that would take the file past the cap starts a new one, unless the file is empty.
        if (_fileBytes > 0 && _fileBytes + size > MaxFileBytes) {
            Rotate();
            if (!Open()) {
                return;
            }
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
    Append(JsonLine("tracking").Bool("enabled", enabled).Finish());
}

void JsonLinesAnalyticsSink::Start() { Append(JsonLine("start").Finish()); }

void JsonLinesAnalyticsSink::Design(const std::string& name, std::optional<float> value) {
    JsonLine line("design");
    line.Text("name", name);
    if (value) {
        line.Float("value", *value);
    }
    Append(line.Finish());
}

void JsonLinesAnalyticsSink::Progression(ProgressionStatus status, const std::string& level1,
                                         const std::optional<std::string>& level2,
                                         const std::optional<std::string>& level3, std::optional<int> score) {
    JsonLine line("progression");
    line.Text("status", ProgressionStatusName(status)).Text("level1", level1);
    if (level2) {
        line.Text("level2", *level2);
    }
    if (level3) {
        line.Text("level3", *level3);
    }
    if (score) {
        line.Int("score", *score);
    }
    Append(line.Finish());
}

void JsonLinesAnalyticsSink::Resource(ResourceFlow flow, const std::string& currency, float amount,
                                      const std::string& itemType, const std::string& itemId) {
    Append(JsonLine("resource")
               .Text("flow", ResourceFlowName(flow))
               .Text("currency", currency)
               .Float("amount", amount)
               .Text("itemType", itemType)
               .Text("itemId", itemId)
               .Finish());
}

void JsonLinesAnalyticsSink::Append(std::string line) { _writer->Push(std::move(line)); }

} // namespace engine
