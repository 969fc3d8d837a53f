// The JSON-lines analytics sink: what one event costs the frame that sends it, and how many lines
// a second its writer thread puts on disk.
#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using engine::Analytics;
using engine::JsonLinesAnalyticsSink;
using engine::ProgressionStatus;
using engine::ResourceFlow;

// The events a run's end sends, in turn: a design value, a progression, a resource.
void SendRunEvent(int index) {
    switch (index % 3) {
    case 0: Analytics::Design("Hill_1:RunComplete:TumbixsAdventure", 152.0f); break;
    case 1: Analytics::Progression(ProgressionStatus::Complete, "HillQuests_1", "0-0", std::nullopt, 1); break;
    default: Analytics::Resource(ResourceFlow::Source, "Clay", 120, "Gameplay", "RunComplete_TumbixsAdventure"); break;
    }
}

// Holds the writer before its next batch, so the lines queued meanwhile are written in one go.
class WriterGate {
public:
    std::function<void()> Hook() {
        return [this] {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [this] { return !_held; });
        };
    }
    void Hold() {
        std::lock_guard lock(_mutex);
        _held = true;
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _held = false;
        }
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _held = false;
};

// One event through the facade on the main thread: its line built, stamped and queued. The
// writer catches up outside the timing every thousand events, so the queue never fills. The
// counters give the median and the 99th percentile of the single calls.
void BM_AnalyticsEventOnTheMainThread(benchmark::State& state) {
    engine::test::Harness harness;
    auto sink = std::make_shared<JsonLinesAnalyticsSink>(harness.DataFolder() + "/analytics.jsonl");
    Analytics::SetSink(sink);
    Analytics::Start();
    std::vector<double> calls;
    calls.reserve(1 << 20);
    int index = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SendRunEvent(index);
        const auto end = std::chrono::steady_clock::now();
        if (calls.size() < calls.capacity()) {
            calls.push_back(std::chrono::duration<double, std::nano>(end - start).count());
        }
        if (++index % 1000 == 0) {
            state.PauseTiming();
            sink->Flush();
            state.ResumeTiming();
        }
    }
    std::sort(calls.begin(), calls.end());
    if (!calls.empty()) {
        state.counters["median_ns"] = calls[calls.size() / 2];
        state.counters["p99_ns"] = calls[calls.size() * 99 / 100];
    }
    Analytics::SetSink(nullptr);
}
BENCHMARK(BM_AnalyticsEventOnTheMainThread);

// The writer alone: a full queue of run events, queued while it is held, then written and flushed
// to the file. lines_per_s is the writer's sustained rate.
void BM_AnalyticsWriterLinesPerSecond(benchmark::State& state) {
    engine::test::Harness harness;
    WriterGate gate;
    auto sink = std::make_shared<JsonLinesAnalyticsSink>(harness.DataFolder() + "/analytics.jsonl", gate.Hook());
    Analytics::SetSink(sink);
    Analytics::Start();
    sink->Flush();
    // Less than the queue holds, leaving room for the batch the writer took as it was held.
    const int lines = static_cast<int>(JsonLinesAnalyticsSink::QueueCapacity) - 1;
    for (auto _ : state) {
        state.PauseTiming();
        gate.Hold();
        for (int i = 0; i < lines; ++i) {
            SendRunEvent(i);
        }
        state.ResumeTiming();
        gate.Release();
        sink->Flush();
    }
    state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    Analytics::SetSink(nullptr);
}
BENCHMARK(BM_AnalyticsWriterLinesPerSecond)->UseRealTime()->Unit(benchmark::kMillisecond);

// Both on one thread's budget: events sent as fast as the main thread can and flushed, the rate
// a game could keep up were it to do nothing else.
void BM_AnalyticsSentAndWrittenLinesPerSecond(benchmark::State& state) {
    engine::test::Harness harness;
    auto sink = std::make_shared<JsonLinesAnalyticsSink>(harness.DataFolder() + "/analytics.jsonl");
    Analytics::SetSink(sink);
    Analytics::Start();
    constexpr int Lines = 5000;
    for (auto _ : state) {
        for (int i = 0; i < Lines; ++i) {
            SendRunEvent(i);
        }
        sink->Flush();
    }
    state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(Lines) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    Analytics::SetSink(nullptr);
}
BENCHMARK(BM_AnalyticsSentAndWrittenLinesPerSecond)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
