/*
 * Passes analytics events to one replaceable sink, holding them back until the service starts.
 * Before Start, an event becomes a closure in a queue; Start starts the sink and replays the queue
 * in order, and later events go straight through. All of this shares one state object without a
 * lock, so calls must stay on one thread.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

#include <deque>
#include <functional>

namespace engine {
namespace {

using Event = std::function<void(AnalyticsSink&)>;

struct AnalyticsState {
    // Never null: SetSink swaps a null for the null sink, which lets the other methods call it
    // unchecked.
    std::shared_ptr<AnalyticsSink> Sink = std::make_shared<NullAnalyticsSink>();
    std::deque<Event> Kept;
    // Empty until a caller chooses, so that a new sink isn't told "false" when nobody has decided.
    std::optional<bool> Tracking;
    bool Started = false;
    bool WarnedAboutDrops = false;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// Only for events before Start: once started, calls go straight to the sink, without a closure
// to build on every event.
void Keep(Event event) {
    AnalyticsState& state = State();
    // Makes room before adding: with 10000 kept, the next event pushes out the oldest and the
    // count stays at 10000. The warning is logged once until Reset.
    if (state.Kept.size() >= Analytics::MaxKeptEvents) {
        state.Kept.pop_front();
        if (!state.WarnedAboutDrops) {
            state.WarnedAboutDrops = true;
            LogWarning("Analytics was never started; the oldest kept events are being dropped");
        }
    }
    state.Kept.push_back(std::move(event));
}

const StaticResetFunction analyticsReset([] { Analytics::Reset(); });

} // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    return "Unknown";
}

const char* ResourceFlowName(ResourceFlow flow) { return flow == ResourceFlow::Source ? "Source" : "Sink"; }

void Analytics::SetSink(std::shared_ptr<AnalyticsSink> sink) {
    AnalyticsState& state = State();
    state.Sink = sink ? std::move(sink) : std::make_shared<NullAnalyticsSink>();
    // The switch goes before Start, so a sink knows the choice by the time it begins.
    if (state.Tracking) {
        state.Sink->SetAdvertisingIdTracking(*state.Tracking);
    }
    if (state.Started) {
        state.Sink->Start();
    }
}

void Analytics::SetAdvertisingIdTracking(bool enabled) {
    State().Tracking = enabled;
    State().Sink->SetAdvertisingIdTracking(enabled);
}

void Analytics::Start() {
    AnalyticsState& state = State();
    if (state.Started) {
        return;
    }
    // Set before the sink runs, so an event reported from inside its Start or the replay goes
    // straight to it and not into the queue.
    state.Started = true;
    state.Sink->Start();
    std::deque<Event> kept;
    // The queue is moved out first, so nothing a sink calls during the replay can change the
    // container being walked.
    kept.swap(state.Kept);
    for (Event& event : kept) {
        event(*state.Sink);
    }
}

bool Analytics::Started() { return State().Started; }

void Analytics::Design(const std::string& name, std::optional<float> value) {
    if (State().Started) {
        State().Sink->Design(name, value);
        return;
    }
    // Capturing by value copies the strings, which the closure needs because it outlives the
    // caller's arguments.
    Keep([=](AnalyticsSink& sink) { sink.Design(name, value); });
}

void Analytics::Progression(ProgressionStatus status, const std::string& level1,
                            const std::optional<std::string>& level2, const std::optional<std::string>& level3,
                            std::optional<int> score) {
    if (State().Started) {
        State().Sink->Progression(status, level1, level2, level3, score);
        return;
    }
    Keep([=](AnalyticsSink& sink) { sink.Progression(status, level1, level2, level3, score); });
}

void Analytics::Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                         const std::string& itemId) {
    if (State().Started) {
        State().Sink->Resource(flow, currency, amount, itemType, itemId);
        return;
    }
    Keep([=](AnalyticsSink& sink) { sink.Resource(flow, currency, amount, itemType, itemId); });
}

std::size_t Analytics::KeptCount() { return State().Kept.size(); }

// Events still kept are discarded unsent, and the null sink, the undecided tracking switch and the
// unstarted state return.
void Analytics::Reset() { State() = AnalyticsState{}; }

} // namespace engine
