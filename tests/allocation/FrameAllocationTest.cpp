/*
 * Plays two scenes one frame at a time and fails when a settled frame takes heap memory. Each
 * scene name goes through ConfigFor into a new harness, whose warm-up frames run before counting
 * starts. The counted frames fill an array with one figure each. Their sum decides the result,
 * while FrameCounts and the recorded stacks only explain a failure.
 */
#include "app/SampleButton.h"
#include "app/SampleSpinner.h"
#include "support/AllocationCounter.h"

#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <numeric>
#include <ostream>
#include <string>

namespace squelbo {
namespace {

using engine::test::Harness;
using test::AllocationCounter;

constexpr int WarmUpFrames = 10;
constexpr int CountedFrames = 100;

struct SceneCase {
    const char* Scene;

    // GoogleTest finds this by argument-dependent lookup and prints the scene's name for the
    // parameter instead of the struct's raw bytes.
    friend void PrintTo(const SceneCase& scene, std::ostream* out) { *out << scene.Scene; }
};

// Each scene runs headless; once it has settled, none of its frames may allocate.
const SceneCase scenes[] = {
    {"Showcase"},
    {"Sample"},
};

engine::EngineConfig ConfigFor(const SceneCase& scene) {
    // ConfigFor is evaluated as the harness's constructor argument, so both components are
    // registered before the harness exists. This runs again for each scene.
    SampleSpinner::Register();
    SampleButton::Register();
    engine::EngineConfig config = Harness::TestConfig();
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    config.DefaultFont = "Fonts/DejaVuSans-Bold";
    config.FirstScene = scene.Scene;
    return config;
}

// Runs of frames with the same count: " frames 11-110: 3 each;".
std::string FrameCounts(const std::array<std::size_t, CountedFrames>& counts) {
    std::string text;
    for (std::size_t first = 0, last = 0; first < counts.size(); first = last) {
        // On entry last equals first, so it moves on by at least one and the outer loop ends.
        while (last < counts.size() && counts[last] == counts[first]) {
            ++last;
        }
        // Runs of zero are left out, so clean frames give an empty text. Counts of 3, 3, 3 and
        // then zeros give first 0 and last 3, hence " frames 11-13: 3 each;".
        if (counts[first] != 0) {
            text += " frames " + std::to_string(WarmUpFrames + 1 + first) + "-" + std::to_string(WarmUpFrames + last) +
                    ": " + std::to_string(counts[first]) + " each;";
        }
    }
    return text;
}

class FrameAllocationTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(FrameAllocationTest, SettledFramesDoNotAllocate) {
    // Declared before the harness, so it is there for start-up and is destroyed after it.
    engine::test::LogCapture log;
    Harness harness(ConfigFor(GetParam()));
    // An idle device still takes its snapshot every frame, as the desktop's does.
    const auto input = engine::test::ScriptedInput::Attach(harness.GetEngine());
    harness.RunFrames(WarmUpFrames);

    // A fixed array, so storing a frame's count takes no heap memory inside the counted scope.
    std::array<std::size_t, CountedFrames> counts{};
    std::string stacks;
    {
        const AllocationCounter counter;
        for (std::size_t& count : counts) {
            // The counter keeps a running total, so each frame's share is a difference: totals of
            // 0, 3 and 3 give 3, then 0.
            const std::size_t before = counter.Count();
            harness.RunFrames(1);
            count = counter.Count() - before;
        }
        stacks = counter.Stacks();
    }
    log.ExpectNoErrors();
    const std::size_t total = std::accumulate(counts.begin(), counts.end(), std::size_t{0});
    EXPECT_EQ(total, 0u) << "allocations by frame:" << FrameCounts(counts) << "\n"
                         << stacks
                         << "To stop at each one: gdb -ex 'break squelbo::test::AllocationCounter::OnCounted' --args "
                         << std::filesystem::read_symlink("/proc/self/exe").string() << " --gtest_filter="
                         << ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() << "."
                         << ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// The scene's name ends the test's name, so it must be unique and hold only characters GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Scenes, FrameAllocationTest, ::testing::ValuesIn(scenes),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.Scene); });

} // namespace
} // namespace squelbo
