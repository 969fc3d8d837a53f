#pragma once

#include "engine/services/Analytics.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

enum class AnalyticsCallKind { Tracking, Start, Design, Progression, Resource };

// One call a sink received; only the fields of its kind are set.
struct AnalyticsCall {
    AnalyticsCallKind Kind = AnalyticsCallKind::Start;
    bool TrackingEnabled = false;
    std::string Name;
    std::optional<float> Value;
    ProgressionStatus Status = ProgressionStatus::Start;
    std::string Level1;
    std::optional<std::string> Level2;
    std::optional<std::string> Level3;
    std::optional<int> Score;
    ResourceFlow Flow = ResourceFlow::Source;
    std::string Currency;
    float Amount = 0;
    std::string ItemType;
    std::string ItemId;

    // Compact text for assertions: "Design(AppReview:PromptShown)", "Design(Level_1:RunComplete, 12.5)",
    // "Progression(Fail, World_1 / 0-3 / Boss, score 2)",
    // "Resource(Sink, Coins, 30, Shop, Hat)", "Tracking(true)", "Start".
    std::string Describe() const;
};

// Records every analytics call in order.
class AnalyticsRecorder final : public AnalyticsSink {
public:
    // Installs a new recorder as the sink; the engine's reset removes it.
    static std::shared_ptr<AnalyticsRecorder> Install();

    const std::vector<AnalyticsCall>& Calls() const { return _calls; }
    std::vector<std::string> Described() const;
    std::vector<AnalyticsCall> Of(AnalyticsCallKind kind) const;
    bool Started() const { return _started; }
    void Clear() { _calls.clear(); }

    void SetAdvertisingIdTracking(bool enabled) override;
    void Start() override;
    void Design(const std::string& name, std::optional<float> value) override;
    void Progression(ProgressionStatus status, const std::string& level1, const std::optional<std::string>& level2,
                     const std::optional<std::string>& level3, std::optional<int> score) override;
    void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                  const std::string& itemId) override;

private:
    std::vector<AnalyticsCall> _calls;
    bool _started = false;
};

} // namespace engine::test
