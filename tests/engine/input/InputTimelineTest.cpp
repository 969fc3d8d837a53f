#include "engine/input/InputTimeline.h"

#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A gesture added for a frame already past starts at the frame played and still spreads over
// the frames after it, rather than running through in one.
TEST(InputTimelineTest, ADragAddedLateStillTakesItsFrames) {
    InputTimeline timeline;
    InputState state;
    timeline.Drag(1, {{0, 0}, {40, 0}}, 4);
    std::vector<float> xs;
    std::vector<bool> held;
    for (int frame = 10; frame <= 15; ++frame) {
        timeline.Play(frame, state);
        state.Commit();
        xs.push_back(state.MousePosition().x);
        held.push_back(state.GetMouseButton(0));
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 30, 40, 40}));
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, true, false, false}));
}

} // namespace
} // namespace engine
