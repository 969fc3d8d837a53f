#include "support/AllocationCounter.h"
#include "support/StoryStages.h"

#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

// The story's frames, every clip moving, the material animations following the clock and the
// cues firing, allocate nothing once it runs: 10 s of the main part counted from its first second.
TEST(StoryAllocationTest, TheStorysFramesDoNotAllocateOnceItRuns) {
    engine::test::LogCapture log;
    engine::test::Harness harness;
    test::StoryStages story(harness, 60);
    story.Controller->ShowStory();
    harness.RunFrames(30);
    ASSERT_EQ(story.Controller->CurrentState(), StoryController::State::Playing);
    {
        const test::AllocationCounter counter;
        harness.RunFrames(600);
        EXPECT_EQ(counter.Count(), 0u) << counter.Stacks();
    }
    EXPECT_GT(story.Controller->TimeSincePlayStarted(), 10.0f) << "the counted frames passed most cues";
    EXPECT_EQ(story.Controller->CurrentState(), StoryController::State::Playing);
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
