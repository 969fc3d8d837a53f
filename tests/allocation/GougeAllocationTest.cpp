#include "src/shell/FlowFixture.h"
#include "support/AllocationCounter.h"

#include "ball/Tumbix.h"
#include "gouge/GougeInput.h"
#include "gouge/GougeManager.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/test/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>

namespace squelbo::test {
namespace {

using engine::Vector3;

// While the player draws, only the frames in which a gouge or a capsule comes or goes (their
// objects and components), or a sound is posted, allocate; the growing spline, its mesh, the
// riding ball and the fading gouges allocate nothing.
class GougeAllocationTest : public FlowFixture {
protected:
    void MoveTo(Vector3 ground) {
        const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(ground);
        input->MouseMove(screen.x, screen.y);
    }
    // Down at the ball, then straight ahead a little each frame.
    void Stroke(float x, int frames, bool release) {
        const float z = Tumbix::Position().z;
        MoveTo({x, 0, z + 0.3f});
        input->Press();
        harness.RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            MoveTo({x, 0, z + 0.3f + 0.12f * static_cast<float>(i)});
            harness.RunFrames(1);
        }
        if (release) {
            input->Release();
            harness.RunFrames(1);
        }
    }

    // The gouges and their capsules, counting the active ones apart: a dying gouge's capsules
    // go inactive before they go.
    static int GougeParts(const engine::Object& object) {
        int count = 0;
        for (const engine::Object* child : object.Children()) {
            count += (child->ActiveInHierarchy() ? 1000 : 1) + GougeParts(*child);
        }
        return count;
    }
    static int GougeParts() { return GougeParts(GougeManager::Instance()->GetObject()); }

    std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
};

TEST_F(GougeAllocationTest, OnlyFramesWhereGougePartsComeOrGoAllocate) {
    ReachRun();
    harness.RunFrames(1);
    Stroke(-1, 10, true);
    Stroke(1, 10, true);
    // The third stroke makes the first die; it fades while this one grows.
    const float z = Tumbix::Position().z;
    MoveTo({0, 0, z + 0.3f});
    input->Press();
    harness.RunFrames(2);
    ASSERT_EQ(GougeManager::Instance()->NumGouges(), 2);

    int framesCounted = 0;
    int framesMakingObjects = 0; // or destroying them
    std::string faults;
    for (int i = 1; i <= 40; ++i) {
        MoveTo({0, 0, z + 0.3f + 0.05f * static_cast<float>(i)});
        const int partsBefore = GougeParts();
        const std::size_t postsBefore = audio->Posts().size();
        std::size_t allocations = 0;
        std::string stacks;
        {
            const AllocationCounter counter;
            harness.RunFrames(1);
            allocations = counter.Count();
            stacks = counter.Stacks();
        }
        // The test's audio recorder keeps every post, which allocates.
        if (GougeParts() != partsBefore || audio->Posts().size() != postsBefore) {
            ++framesMakingObjects;
            continue;
        }
        ++framesCounted;
        if (allocations != 0) {
            faults += "frame " + std::to_string(i) + ": " + std::to_string(allocations) + "\n" + stacks;
        }
    }
    EXPECT_GT(framesCounted, 30);
    EXPECT_GT(framesMakingObjects, 0) << "the stroke grew capsules";
    EXPECT_TRUE(faults.empty()) << faults;
}

} // namespace
} // namespace squelbo::test
