#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

// Where analytics events end up. The facade below decides when they are sent.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void SetAdvertisingIdTracking(bool enabled) = 0;
    virtual void Start() = 0;
    virtual void Design(const std::string& name, std::optional<float> value) = 0;
    virtual void Progression(ProgressionStatus status, const std::string& level1,
                             const std::optional<std::string>& level2, const std::optional<std::string>& level3,
                             std::optional<int> score) = 0;
    virtual void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) = 0;
};

// Drops everything: the default, so a build reports nothing unless a sink is chosen.
class NullAnalyticsSink final : public AnalyticsSink {
public:
    void SetAdvertisingIdTracking(bool) override {}
    void Start() override {}
    void Design(const std::string&, std::optional<float>) override {}
    void Progression(ProgressionStatus, const std::string&, const std::optional<std::string>&,
                     const std::optional<std::string>&, std::optional<int>) override {}
    void Resource(ResourceFlow, const std::string&, float, const std::string&, const std::string&) override {}
};

const char* ProgressionStatusName(ProgressionStatus status);
const char* ResourceFlowName(ResourceFlow flow);

// The game's only road to analytics, used from the main thread. Events sent before Start are kept,
// in order, and handed to the sink right after it starts, since the game may report play before
// consent is resolved.
class Analytics {
public:
    // nullptr selects the null sink. A new sink gets the tracking switch and, once the service
    // has started, a start of its own; events still kept wait for Start as before.
    static void SetSink(std::shared_ptr<AnalyticsSink> sink);

    static void SetAdvertisingIdTracking(bool enabled);
    // Later calls do nothing.
    static void Start();
    static bool Started();

    static void Design(const std::string& name, std::optional<float> value = std::nullopt);
    static void Progression(ProgressionStatus status, const std::string& level1,
                            const std::optional<std::string>& level2 = std::nullopt,
                            const std::optional<std::string>& level3 = std::nullopt,
                            std::optional<int> score = std::nullopt);
    static void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                         const std::string& itemId);

    // Events kept before Start beyond this many are dropped, oldest first, so a build that never
    // starts the service does not grow without bound.
    static constexpr std::size_t MaxKeptEvents = 10000;
    static std::size_t KeptCount();

    static void Reset();
};

} // namespace engine
