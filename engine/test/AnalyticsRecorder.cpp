/*
 * Acts as the analytics sink in tests, keeping each call as a record in order of arrival. Install
 * puts it in place; from then on each sink method fills a fresh record with its kind and the
 * fields that belong to it. A test reads the records raw, filtered by kind, or as text from
 * Describe. The list has no lock, so calls and reads must not overlap across threads.
 */
#include "engine/test/AnalyticsRecorder.h"

#include <charconv>

namespace engine::test {
namespace {

// The shortest text that reads back as the same float: 30 gives "30", where std::to_string would
// give "30.000000".
std::string FloatText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

} // namespace

std::string AnalyticsCall::Describe() const {
    switch (Kind) {
    case AnalyticsCallKind::Tracking: return std::string("Tracking(") + (TrackingEnabled ? "true" : "false") + ")";
    case AnalyticsCallKind::Start: return "Start";
    // Tests whether a value is present, not whether it is zero: a value of 0 still adds ", 0".
    case AnalyticsCallKind::Design: return "Design(" + Name + (Value ? ", " + FloatText(*Value) : "") + ")";
    case AnalyticsCallKind::Progression:
        // Each optional part is tested alone, so level 3 without level 2 gives "World_1 / Boss".
        return std::string("Progression(") + ProgressionStatusName(Status) + ", " + Level1 +
               (Level2 ? " / " + *Level2 : "") + (Level3 ? " / " + *Level3 : "") +
               (Score ? ", score " + std::to_string(*Score) : "") + ")";
    case AnalyticsCallKind::Resource:
        return std::string("Resource(") + ResourceFlowName(Flow) + ", " + Currency + ", " + FloatText(Amount) + ", " +
               ItemType + ", " + ItemId + ")";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn about a
    // kind added later but not handled.
    return "Unknown";
}

// Calls made before this are not recorded.
std::shared_ptr<AnalyticsRecorder> AnalyticsRecorder::Install() {
    auto recorder = std::make_shared<AnalyticsRecorder>();
    Analytics::SetSink(recorder);
    return recorder;
}

std::vector<std::string> AnalyticsRecorder::Described() const {
    std::vector<std::string> described;
    for (const AnalyticsCall& call : _calls) {
        described.push_back(call.Describe());
    }
    return described;
}

// Gives copies, which outlast Clear and later calls, unlike references into Calls().
std::vector<AnalyticsCall> AnalyticsRecorder::Of(AnalyticsCallKind kind) const {
    std::vector<AnalyticsCall> matching;
    for (const AnalyticsCall& call : _calls) {
        if (call.Kind == kind) {
            matching.push_back(call);
        }
    }
    return matching;
}

// Listed among the other calls, so a test can check that it came before Start.
void AnalyticsRecorder::SetAdvertisingIdTracking(bool enabled) {
    AnalyticsCall call;
    call.Kind = AnalyticsCallKind::Tracking;
    call.TrackingEnabled = enabled;
    _calls.push_back(std::move(call));
}

void AnalyticsRecorder::Start() {
    // Clear empties only the list, so Started still answers true after it.
    _started = true;
    // A default record already has the kind Start.
    _calls.push_back(AnalyticsCall{});
}

void AnalyticsRecorder::Design(const std::string& name, std::optional<float> value) {
    AnalyticsCall call;
    call.Kind = AnalyticsCallKind::Design;
    call.Name = name;
    call.Value = value;
    _calls.push_back(std::move(call));
}

void AnalyticsRecorder::Progression(ProgressionStatus status, const std::string& level1,
                                    const std::optional<std::string>& level2,
                                    const std::optional<std::string>& level3, std::optional<int> score) {
    AnalyticsCall call;
    call.Kind = AnalyticsCallKind::Progression;
    call.Status = status;
    call.Level1 = level1;
    call.Level2 = level2;
    call.Level3 = level3;
    call.Score = score;
    _calls.push_back(std::move(call));
}

// The direction is held in the flow alone: a sink of 30 is recorded as 30, not -30.
void AnalyticsRecorder::Resource(ResourceFlow flow, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId) {
    AnalyticsCall call;
    call.Kind = AnalyticsCallKind::Resource;
    call.Flow = flow;
    call.Currency = currency;
    call.Amount = amount;
    call.ItemType = itemType;
    call.ItemId = itemId;
    _calls.push_back(std::move(call));
}

} // namespace engine::test
