#pragma once

#include "engine/services/Analytics.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Appends every analytics call to a local file, one JSON object a line, for inspecting what a
// build would report. It never touches the network, and is used only when chosen.
//
// A call builds its line and queues it; a writer thread of the sink's own appends it, so a slow
// or stuck disk never holds up a frame. Destroying the sink writes what is queued first.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    // Lines waiting for the writer beyond this many are dropped.
    static constexpr std::size_t QueueCapacity = 10000;
    // A file grown past this is moved to "analytics.1.jsonl" beside it and started afresh.
    static constexpr std::uintmax_t MaxFileBytes = 8u << 20;

    explicit JsonLinesAnalyticsSink(std::string path);
    // beforeWrite runs on the writer thread before each batch of lines is written; tests block in
    // it to stand for a stuck disk.
    JsonLinesAnalyticsSink(std::string path, std::function<void()> beforeWrite);
    ~JsonLinesAnalyticsSink() override;
    JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
    JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;

    void SetAdvertisingIdTracking(bool enabled) override;
    void Start() override;
    void Design(const std::string& name, std::optional<float> value) override;
    void Progression(ProgressionStatus status, const std::string& level1, const std::optional<std::string>& level2,
                     const std::optional<std::string>& level3, std::optional<int> score) override;
    void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                  const std::string& itemId) override;

    const std::string& Path() const { return _path; }
    // Blocks until every line queued so far is written (or dropped by a failing file).
    void Flush();

private:
    class Writer;

    // Stamps the line with the time of the call and queues it.
    void Append(std::string line);

    std::string _path;
    std::unique_ptr<Writer> _writer;
};

} // namespace engine
