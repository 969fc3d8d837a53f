#pragma once

#include "engine/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Appends every analytics call to a local file, one JSON object a line, for inspecting what a
// build would report. It never touches the network, and is used only when chosen.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::string path);

    void SetAdvertisingIdTracking(bool enabled) override;
    void Start() override;
    void Design(const std::string& name, std::optional<float> value) override;
    void Progression(ProgressionStatus status, const std::string& level1, const std::optional<std::string>& level2,
                     const std::optional<std::string>& level3, std::optional<int> score) override;
    void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                  const std::string& itemId) override;

    const std::string& Path() const { return _path; }

private:
    void Append(const nlohmann::json& line);

    std::string _path;
    bool _warned = false;
};

} // namespace engine
