/*
 * Checks a sink that writes each analytics event as one line of JSON, from a thread of its own. A
 * call stamps its line and puts it in a bounded queue; the writer takes lines in batches, calls
 * the hook before each batch and appends them to the file. Flush waits for the queued lines to be
 * dealt with, and destroying the sink writes what is left, so a test does one or the other before
 * it reads the finished file. WriterGate holds the writer in that hook to make stalls and full
 * queues repeatable.
 */
#include "engine/services/JsonLinesAnalyticsSink.h"

#include "engine/services/Analytics.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <limits>
#include <mutex>
#include <sstream>

namespace engine::test {
namespace {

// A line that does not parse becomes a string with its text, so the line count stays right and a
// mismatch shows what was written.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::istringstream text(Files::ReadAll(path).Bytes);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(Json::Parse(line).value_or(nlohmann::json("unparsable: " + line)));
    }
    return lines;
}

// Gives "?" for a line without a name, such as the start event or an unparsable line.
std::vector<std::string> DesignNames(const std::string& path) {
    std::vector<std::string> names;
    for (const nlohmann::json& line : ReadLines(path)) {
        names.push_back(Json::GetString(line, "name").value_or("?"));
    }
    return names;
}

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(prefix + std::to_string(i));
    }
    return names;
}

// Stands for a stuck disk: while held, the writer stops before each batch it has taken.
class WriterGate {
public:
    // The hook runs on the writer thread and captures this, so the gate must outlive every call of
    // it.
    std::function<void()> Hook() {
        return [this] {
            std::unique_lock lock(_mutex);
            // Counted before the wait, so WaitUntilStopped can see that the writer has arrived.
            // The wait gives up the mutex while it sleeps, which lets Release take it; with the
            // gate open it returns at once.
            ++_entered;
            _changed.notify_all();
            _changed.wait(lock, [this] { return !_held; });
        };
    }
    void Hold() {
        std::lock_guard lock(_mutex);
        _held = true;
        // Arrivals from before this hold no longer count, so WaitUntilStopped waits for a new one.
        _entered = 0;
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            // Changed under the lock, so the writer cannot miss it between testing the flag and
            // going to sleep.
            _held = false;
        }
        _changed.notify_all();
    }
    // Until the writer has come to the gate since it was held, with a batch in hand.
    void WaitUntilStopped() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _entered > 0; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _held = false;
    int _entered = 0;
};

TEST(JsonLinesAnalyticsSinkTest, AppendsOneObjectALineStampedWhenCalled) {
    Harness harness;
    const std::string path = harness.DataFolder() + "/analytics.jsonl";
    WriterGate gate;
    gate.Hold();
    auto sink = std::make_shared<JsonLinesAnalyticsSink>(path, gate.Hook());
    Analytics::SetSink(sink);
    Analytics::SetAdvertisingIdTracking(true);
    // Called before Start, so it is held back until Start: below it follows the start line and
    // carries that line's time, 00:01:30, not 00:00:00.
    Analytics::Design("Hill_2:AwardPowerPlay");
    harness.AdvanceUtc(90);
    Analytics::Start();
    // 90 s and then 3600 s after midnight make 01:01:30, the time of the last three events.
    harness.AdvanceUtc(3600);
    Analytics::Design("Value", 0.1f);
    Analytics::Progression(ProgressionStatus::Start, "HillQuests_2", "1-4", std::nullopt, 1);
    Analytics::Resource(ResourceFlow::Source, "Clay", 120, "Gameplay", "RunComplete_Adventure");
    harness.AdvanceUtc(7200); // while the lines wait: each keeps the time of its call
    gate.Release();
    sink->Flush();
    const std::vector<nlohmann::json> expected{
        {{"event", "tracking"}, {"enabled", true}, {"utc", "2024-01-01T00:00:00Z"}},
        {{"event", "start"}, {"utc", "2024-01-01T00:01:30Z"}},
        {{"event", "design"}, {"name", "Hill_2:AwardPowerPlay"}, {"utc", "2024-01-01T00:01:30Z"}},
        {{"event", "design"}, {"name", "Value"}, {"value", 0.1}, {"utc", "2024-01-01T01:01:30Z"}},
        {{"event", "progression"},
         {"status", "Start"},
         {"level1", "HillQuests_2"},
         {"level2", "1-4"},
         {"score", 1},
         {"utc", "2024-01-01T01:01:30Z"}},
        {{"event", "resource"},
         {"flow", "Source"},
         {"currency", "Clay"},
         {"amount", 120},
         {"itemType", "Gameplay"},
         {"itemId", "RunComplete_Adventure"},
         {"utc", "2024-01-01T01:01:30Z"}},
    };
    EXPECT_EQ(ReadLines(path), expected);
}

// The lines are written by hand, not through a json value: what a name or a value may hold must
// still give one valid object a line, reading back as sent.
TEST(JsonLinesAnalyticsSinkTest, NamesAndValuesReadBackAsSent) {
    struct Case {
        std::string Name;
        std::optional<float> Value;
        nlohmann::json ReadName;
        std::optional<nlohmann::json> ReadValue; // nullopt: no value field
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.1f must read back as 0.1, so it is written with its shortest digits and not widened to
    // 0.10000000149. 5.0f is written as the integer 5 and -0.0f as 0, while 1e20f stays a
    // floating-point number.
    const std::vector<Case> cases{
        {"say \"hi\" \\ now", 0.1f, "say \"hi\" \\ now", 0.1},
        {"tab\tnew\nline\r\b\f\x01\x1f", 5.0f, "tab\tnew\nline\r\b\f\x01\x1f", 5},
        {"Crème brûlée ✓", -2.5f, "Crème brûlée ✓", -2.5},
        {"bad \xff byte", -0.0f, "bad \xEF\xBF\xBD byte", 0}, // U+FFFD, as the other JSON files write it
        {"", nan, "", nlohmann::json(nullptr)}, // JSON has no NaN
        {"big", 1e20f, "big", 1e20},
        {"none", std::nullopt, "none", std::nullopt},
    };
    Harness harness;
    const std::string path = harness.DataFolder() + "/analytics.jsonl";
    {
        // The end of this block destroys the sink, which writes the queued lines, so no Flush is
        // needed.
        JsonLinesAnalyticsSink sink(path);
        for (const Case& sent : cases) {
            sink.Design(sent.Name, sent.Value);
        }
    }
    const std::vector<nlohmann::json> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].ReadName.get<std::string>());
        EXPECT_EQ(lines[i].value("name", nlohmann::json("missing")), cases[i].ReadName);
        const nlohmann::json* value = Json::Find(lines[i], "value");
        if (!cases[i].ReadValue) {
            EXPECT_EQ(value, nullptr);
            continue;
        }
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, *cases[i].ReadValue);
        // JSON values 5 and 5.0 compare equal, so the integer form is checked on its own.
        EXPECT_EQ(value->is_number_integer(), cases[i].ReadValue->is_number_integer()) << *value;
    }
    const std::string text = Files::ReadAll(path).Bytes;
    // Pins the order of the fields and the escapes, which are lost once a line is parsed.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              R"({"event":"design","name":"say \"hi\" \\ now","value":0.1,"utc":"2024-01-01T00:00:00Z"})");
}

TEST(JsonLinesAnalyticsSinkTest, StalledWriterHoldsUpNoCallAndTheMainThreadTouchesNoFile) {
    Harness harness;
    const std::string path = harness.DataFolder() + "/analytics.jsonl";
    WriterGate gate;
    gate.Hold();
    JsonLinesAnalyticsSink sink(path, gate.Hook());
    LogCapture log;
    // All 5000 lines have to fit in the queue, since a drop would leave a name out and log a
    // warning.
    for (const std::string& name : Numbered("E", 5000)) {
        sink.Design(name, std::nullopt);
    }
    // Every call returned while the writer was stuck before its first write.
    EXPECT_FALSE(std::filesystem::exists(path));
    gate.Release();
    sink.Flush();
    EXPECT_EQ(DesignNames(path), Numbered("E", 5000));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Lines still queued when the sink goes are written before its thread ends, whichever way it goes.
TEST(JsonLinesAnalyticsSinkTest, QueuedLinesSurviveTheSinkGoing) {
    for (const bool byShutdown : {false, true}) {
        SCOPED_TRACE(byShutdown ? "engine shut down" : "sink replaced");
        // Declared before the harness so it is destroyed after it: Analytics holds the sink, whose
        // writer may still call the hook while the harness goes.
        WriterGate gate;
        Harness harness;
        const std::string path = harness.DataFolder() + "/analytics.jsonl";
        gate.Hold();
        // Analytics gets the only reference, so replacing the sink or shutting down is what
        // destroys it.
        Analytics::SetSink(std::make_shared<JsonLinesAnalyticsSink>(path, gate.Hook()));
        Analytics::Start();
        for (const std::string& name : Numbered("E", 2000)) {
            Analytics::Design(name);
        }
        gate.WaitUntilStopped();
        gate.Release();
        if (byShutdown) {
            harness.Teardown(); // the folder stays until the harness goes
        } else {
            Analytics::SetSink(nullptr);
        }
        std::vector<std::string> expected = Numbered("E", 2000);
        expected.insert(expected.begin(), "?"); // the start line
        EXPECT_EQ(DesignNames(path), expected);
    }
}

TEST(JsonLinesAnalyticsSinkTest, FullQueueDropsNewLinesWithOneWarningAnEpisode) {
    Harness harness;
    const std::string path = harness.DataFolder() + "/analytics.jsonl";
    WriterGate gate;
    JsonLinesAnalyticsSink sink(path, gate.Hook());
    LogCapture log;
    const int capacity = static_cast<int>(JsonLinesAnalyticsSink::QueueCapacity);
    std::vector<std::string> expected;
    // The second round shows that a drained queue accepts lines again and that a new overflow
    // warns again.
    for (int episode = 1; episode <= 2; ++episode) {
        gate.Hold();
        const std::string prefix = "Ep" + std::to_string(episode) + "_";
        // Sent alone so that the writer takes it as a whole batch. With the queue then empty,
        // exactly capacity lines fit.
        sink.Design(prefix + "taken", std::nullopt);
        gate.WaitUntilStopped(); // the writer holds that line; the queue is empty
        // The last five find the queue full: the lines already waiting are kept, the new ones are
        // dropped, and the five share one warning.
        const std::vector<std::string> sent = Numbered(prefix, capacity + 5);
        for (const std::string& name : sent) {
            sink.Design(name, std::nullopt);
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), episode);
        expected.push_back(prefix + "taken");
        expected.insert(expected.end(), sent.begin(), sent.begin() + capacity);
        gate.Release();
        sink.Flush();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, path));
    EXPECT_EQ(DesignNames(path), expected);
}

TEST(JsonLinesAnalyticsSinkTest, FileGrownPastTheCapIsMovedAsideReplacingAnOlderOne) {
    Harness harness;
    const std::string path = harness.DataFolder() + "/analytics.jsonl";
    const std::string rotated = harness.DataFolder() + "/analytics.1.jsonl";
    ASSERT_TRUE(Files::WriteAll(rotated, "{\"event\":\"older\"}\n").Ok);
    // Eight lines of just under an eighth of the cap fill it; the ninth would take it past.
    const std::string longName(JsonLinesAnalyticsSink::MaxFileBytes / 8 - 64, 'n');
    LogCapture log;
    JsonLinesAnalyticsSink sink(path);
    for (int i = 0; i < 9; ++i) {
        sink.Design(longName + std::to_string(i), std::nullopt);
    }
    sink.Flush();
    // Compared as text: parsing megabytes of JSON would be most of the test's time.
    const auto lineNames = [&](const std::string& file) {
        std::vector<std::string> names;
        std::istringstream text(Files::ReadAll(file).Bytes);
        for (std::string line; std::getline(text, line);) {
            const std::size_t start = line.find(longName);
            names.push_back(start == std::string::npos ? line.substr(0, 40) : line.substr(start + longName.size(), 1));
        }
        return names;
    };
    EXPECT_EQ(lineNames(rotated), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_LE(std::filesystem::file_size(rotated), JsonLinesAnalyticsSink::MaxFileBytes);
    EXPECT_EQ(lineNames(path), std::vector<std::string>{"8"});
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A file left by an earlier run counts towards the cap: a line that fits is appended, one that
// would take the file past it goes to a fresh file.
TEST(JsonLinesAnalyticsSinkTest, FileFromAnEarlierRunCountsTowardsTheCap) {
    Harness harness;
    const std::string path = harness.DataFolder() + "/analytics.jsonl";
    const std::string rotated = harness.DataFolder() + "/analytics.1.jsonl";
    const std::uintmax_t lineBytes =
        Json::Dump({{"event", "start"}, {"utc", "2024-01-01T00:00:00Z"}}).size() + 1;
    for (const std::uintmax_t room : {lineBytes, lineBytes - 1}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        // Each pass must start without a rotated file, as its presence is what is checked;
        // removing a missing file is no error.
        std::filesystem::remove(rotated);
        // With its newline the earlier text takes MaxFileBytes - room bytes. The start line then
        // ends exactly at the cap in the first pass and one byte past it in the second.
        const std::string earlier(JsonLinesAnalyticsSink::MaxFileBytes - room - 1, 'x');
        ASSERT_TRUE(Files::WriteAll(path, earlier + "\n").Ok);
        {
            JsonLinesAnalyticsSink sink(path);
            sink.Start();
        }
        const bool fits = room == lineBytes;
        EXPECT_EQ(std::filesystem::exists(rotated), !fits);
        EXPECT_EQ(std::filesystem::file_size(path), fits ? JsonLinesAnalyticsSink::MaxFileBytes : lineBytes);
    }
}

// A full file that cannot be moved aside (here a folder holds the rotated name) keeps every line:
// the file grows past the cap, and the failure is reported once, not on every line after.
TEST(JsonLinesAnalyticsSinkTest, FullFileThatCannotBeMovedAsideKeepsTheLinesWithOneWarning) {
    Harness harness;
    const std::string path = harness.DataFolder() + "/analytics.jsonl";
    const std::string rotated = harness.DataFolder() + "/analytics.1.jsonl";
    ASSERT_TRUE(Files::EnsureDirectory(rotated).Ok);
    // A folder with content cannot be removed as an empty one could, so the name stays taken.
    ASSERT_TRUE(Files::WriteAll(rotated + "/keep", "x").Ok);
    // With its newline this is one byte under the cap, so any event line takes the file past it.
    const std::string earlier(JsonLinesAnalyticsSink::MaxFileBytes - 2, 'x');
    ASSERT_TRUE(Files::WriteAll(path, earlier + "\n").Ok);
    LogCapture log;
    {
        JsonLinesAnalyticsSink sink(path);
        sink.Design("A", std::nullopt);
        sink.Design("B", std::nullopt);
    }
    EXPECT_TRUE(std::filesystem::is_directory(rotated));
    const std::string text = Files::ReadAll(path).Bytes;
    ASSERT_EQ(text.compare(0, earlier.size(), earlier), 0);
    // The run of x counts as one line, before A and B.
    EXPECT_EQ(DesignNames(path).size(), 3u);
    EXPECT_NE(text.find("\"A\"", earlier.size()), std::string::npos);
    EXPECT_NE(text.find("\"B\"", earlier.size()), std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot move the full analytics file " + path + " aside: "));
}

TEST(JsonLinesAnalyticsSinkTest, UnwritableFileWarnsOnceAndDropsTheLines) {
    Harness harness;
    LogCapture log;
    JsonLinesAnalyticsSink sink(harness.DataFolder() + "/missing/folder/analytics.jsonl");
    sink.Start();
    // This flush makes the start line fail on its own, before A and B are sent; their later
    // failure must not warn again.
    sink.Flush();
    sink.Design("A", std::nullopt);
    sink.Design("B", std::nullopt);
    sink.Flush();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot write analytics events to "));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing/folder/analytics.jsonl"));
}

} // namespace
} // namespace engine::test
