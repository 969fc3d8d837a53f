#include "src/ShippedGame.h"
#include "support/AllocationCounter.h"

#include "gouge/GougeRender.h"
#include "gouge/GougeSpline.h"

#include "engine/core/Object.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace squelbo {
namespace {

using test::AllocationCounter;

// A growing gouge draws each new sample into arrays made once, and its fade reuses them: after
// the first frame (which sizes the engine mesh) no frame allocates.
TEST(GougeRenderAllocationTest, DrawingAndFadingAGougeAllocatesNothingAfterItsFirstFrame) {
    engine::test::LogCapture log;
    engine::test::Harness harness(ShippedGameConfig());
    GougeRender::LoadMeshes();
    ASSERT_TRUE(GougeRender::MeshesLoaded());
    auto spline = std::make_shared<GougeSpline>(engine::Vector3::Zero, true);
    const engine::Ref<engine::Object> object = harness.Build("Gouge", [](engine::Object&) {});
    GougeRender& render = *object->AddComponent<GougeRender>();
    render.SetSpline(spline);
    harness.RunFrames(1);

    for (int point = 1; spline->NumSamples() < GougeSpline::MaxSamplesPerMesh; ++point) {
        spline->AddPoint({0, 0, 0.36f * static_cast<float>(point)});
        const AllocationCounter counter;
        harness.RunFrames(1);
        ASSERT_EQ(counter.Count(), 0u) << spline->NumSamples() << " samples\n" << counter.Stacks();
    }
    const AllocationCounter counter;
    render.Fade(0.5f);
    EXPECT_EQ(counter.Count(), 0u) << counter.Stacks();
}

} // namespace
} // namespace squelbo
