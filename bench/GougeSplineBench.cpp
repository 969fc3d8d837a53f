#include "gouge/GougeCollider.h"
#include "gouge/GougeSectionCollider.h"
#include "gouge/GougeSpline.h"
#include "gouge/GougeSplineWalker.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;
using squelbo::GougeCollider;
using squelbo::GougeSpline;

// A stroke curving along an arc of radius 6 m, points 0.45 m apart (a 4.3 degree turn each, so
// the turn limit is worked out but never bites), long enough for all 40 samples.
std::vector<Vector3> CurvedStroke(Vector3 start) {
    std::vector<Vector3> points;
    for (int i = 1; i <= 24; ++i) {
        const float angle = 4.3f * static_cast<float>(i);
        points.push_back(start + Vector3(6 - 6 * engine::CosDeg(angle), 0, 6 * engine::SinDeg(angle)));
    }
    return points;
}

std::shared_ptr<GougeSpline> FullSpline(Vector3 start) {
    auto spline = std::make_shared<GougeSpline>(start, true);
    for (const Vector3& point : CurvedStroke(start)) {
        spline->AddPoint(point);
    }
    return spline;
}

// A whole stroke per iteration, from a new gouge to its 40th sample; the figure that matters is
// the time per point. The working spline is reset by copying a new one over it, which reuses
// its storage.
void GougeSplineAddPoint(benchmark::State& state) {
    const Vector3 start{1, 0, 20};
    const std::vector<Vector3> stroke = CurvedStroke(start);
    const GougeSpline fresh(start, true);
    GougeSpline spline = fresh;
    int points = 0;
    for (auto _ : state) {
        spline = fresh;
        points = 0;
        for (const Vector3& point : stroke) {
            ++points;
            if (spline.AddPoint(point)) {
                break;
            }
        }
        benchmark::DoNotOptimize(spline.NumSamples());
    }
    state.counters["ns_per_point"] = benchmark::Counter(
        points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["samples"] = spline.NumSamples();
}
BENCHMARK(GougeSplineAddPoint);

// Distances spread over a full spline's 25 segments.
void GougeSplineDataAtDist(benchmark::State& state) {
    const auto spline = FullSpline({1, 0, 20});
    const float length = spline->Length();
    float distance = 0;
    for (auto _ : state) {
        Vector3 position;
        Vector3 tangent;
        spline->DataAtDist(distance, position, tangent);
        benchmark::DoNotOptimize(position);
        benchmark::DoNotOptimize(tangent);
        distance += 0.37f;
        if (distance >= length) {
            distance -= length;
        }
    }
}
BENCHMARK(GougeSplineDataAtDist);

// The ball's catch: the nearest of ten points over one capsule's samples, the capsule moving
// along the spline.
void GougeSplineNearestWithinSamples(benchmark::State& state) {
    const auto spline = FullSpline({1, 0, 20});
    const int last = spline->NumSamples() - 1;
    int first = 0;
    for (auto _ : state) {
        const Vector3 ball = spline->StartPos() + spline->Samples()[first + 2].Position + Vector3(0.3f, 0.25f, 0);
        const float found = spline->GetClosestSplineDistToPoint_WithinSamples_Downhill(ball, first, first + 5, true);
        benchmark::DoNotOptimize(found);
        first = first + 5 < last - 5 ? first + 5 : 0;
    }
}
BENCHMARK(GougeSplineNearestWithinSamples);

// One fixed step's walk at 10 m/s along a full spline, the rider moved by each result and put
// back at the start when it leaves the end.
void GougeSplineWalkerWalk(benchmark::State& state) {
    engine::test::Harness harness;
    const Vector3 start{1, 0, 20};
    const auto spline = FullSpline(start);
    engine::Object* section = harness.Build("GougeSection", [&spline](engine::Object& root) {
                                         auto capsule = root.AddComponent<squelbo::GougeSectionCollider>();
                                         capsule->Spline = spline;
                                         capsule->EndSample = 1;
                                     }).Get();
    engine::Object* rider = harness.Build("Rider", [](engine::Object&) {}).Get();
    engine::Transform& transform = rider->GetTransform();
    transform.SetPosition(start);
    squelbo::GougeSplineWalker walker(rider);
    walker.StartNewSpline(section->GetComponent<squelbo::GougeSectionCollider>(), true);
    constexpr float Step = 10 * 0.02f;
    for (auto _ : state) {
        bool onSpline = false;
        const Vector3 move = walker.Walk(Step, onSpline);
        transform.SetPosition(transform.Position() + move);
        if (!onSpline) {
            transform.SetPosition(start);
            walker.T = 0;
        }
    }
    benchmark::DoNotOptimize(walker.T);
}
BENCHMARK(GougeSplineWalkerWalk);

// A gouge whose capsules are up to date with its spline.
struct CapsuledGouge {
    explicit CapsuledGouge(engine::test::Harness& harness) {
        spline = std::make_shared<GougeSpline>(Start, true);
        object = harness.Build("Gouge", [this](engine::Object& root) {
                            root.GetTransform().SetPosition({Start.x, 0.05f, Start.z});
                            collider = root.AddComponent<GougeCollider>().Get();
                            collider->SetSpline(spline);
                        }).Get();
        collider->OnFrame();
    }

    static constexpr Vector3 Start{1, 0, 20};
    std::shared_ptr<GougeSpline> spline;
    engine::Object* object = nullptr;
    GougeCollider* collider = nullptr;
};

void GougeColliderUpdateUnchanged(benchmark::State& state) {
    engine::test::Harness harness;
    CapsuledGouge gouge(harness);
    for (const Vector3& point : CurvedStroke(CapsuledGouge::Start)) {
        gouge.spline->AddPoint(point);
    }
    gouge.collider->OnFrame();
    for (auto _ : state) {
        gouge.collider->OnFrame();
    }
    benchmark::DoNotOptimize(gouge.collider->Colliders.size());
}
BENCHMARK(GougeColliderUpdateUnchanged);

// Only the update is timed: each time the spline has just grown by 1.25 m (five samples) in a
// straight line, so the update makes one fixed capsule and moves the end one. A full gouge is
// replaced by a new one, untimed.
void GougeColliderUpdateNewCapsule(benchmark::State& state) {
    engine::test::Harness harness;
    auto gouge = std::make_unique<CapsuledGouge>(harness);
    float reach = 0.25f;
    for (auto _ : state) {
        if (gouge->spline->NumSamples() + GougeCollider::SamplesPerCollider > GougeSpline::MaxSamplesPerMesh) {
            engine::World::Current().Destroy(gouge->object);
            harness.RunFrames(1);
            gouge = std::make_unique<CapsuledGouge>(harness);
            reach = 0.25f;
        }
        reach += 5 * GougeSpline::DistBetweenSamples;
        gouge->spline->AddPoint(CapsuledGouge::Start + Vector3(0, 0, reach));
        const auto begin = std::chrono::steady_clock::now();
        gouge->collider->OnFrame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    benchmark::DoNotOptimize(gouge->collider->Colliders.size());
}
BENCHMARK(GougeColliderUpdateNewCapsule)->UseManualTime();

} // namespace
