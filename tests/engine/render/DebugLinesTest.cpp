/*
 * Checks that DebugLines keeps lines only once recording is switched on: the red line drawn before
 * is dropped, not stored for later, so the green one is the sole entry.
 */
#include "engine/render/DebugLines.h"

#include "RenderFixture.h"

namespace engine::test {
namespace {

class DebugLinesTest : public RenderFixture {};

TEST_F(DebugLinesTest, RecordedOnlyWhileRecording) {
    DebugLines::Line({0, 0, 0}, {1, 0, 0}, Colour::Red, 1);
    EXPECT_TRUE(DebugLines::Recorded().empty());
    DebugLines::SetRecording(true);
    DebugLines::Line({0, 0, 0}, {0, 1, 0}, Colour::Green, 2);
    ASSERT_EQ(DebugLines::Recorded().size(), 1u);
    EXPECT_EQ(DebugLines::Recorded()[0].To, Vector3(0, 1, 0));
    EXPECT_EQ(DebugLines::Recorded()[0].Seconds, 2.0f);
}

} // namespace
} // namespace engine::test
