#include "engine/services/JsonLinesAnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

#include <charconv>
#include <fstream>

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

} // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::string path) : _path(std::move(path)) {}

void JsonLinesAnalyticsSink::SetAdvertisingIdTracking(bool enabled) {
    Append({{"event", "tracking"}, {"enabled", enabled}});
}

void JsonLinesAnalyticsSink::Start() { Append({{"event", "start"}}); }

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
    Append({{"event", "resource"},
            {"flow", ResourceFlowName(flow)},
            {"currency", currency},
            {"amount", FloatNumber(amount)},
            {"itemType", itemType},
            {"itemId", itemId}});
}

void JsonLinesAnalyticsSink::Append(const nlohmann::json& line) {
    std::ofstream file(_path, std::ios::app | std::ios::binary);
    file << Json::Dump(line) << '\n';
    file.flush();
    if (file) {
        return;
    }
    // Once per sink: a missing folder would otherwise log on every event.
    if (!_warned) {
        _warned = true;
        LogWarning("Cannot write analytics events to " + _path);
    }
}

} // namespace engine
