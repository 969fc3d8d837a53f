#include "engine/core/InstanceSlot.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class Single : public Component {};

struct PolicyCase {
    const char* Name;
    SecondInstance Policy;
    bool NewcomerWins;
    int Errors;
    int Infos;
};

class InstanceSlotPolicies : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(InstanceSlotPolicies, SecondInstanceFollowsThePolicy) {
    Harness harness;
    InstanceSlot<Single> slot;
    Ref<Single> first = harness.GetWorld().Create("First")->AddComponent<Single>();
    Ref<Single> second = harness.GetWorld().Create("Second")->AddComponent<Single>();
    LogCapture capture;
    EXPECT_TRUE(slot.Register(*first, GetParam().Policy, "More than one instance of Single"));
    EXPECT_EQ(slot.Register(*second, GetParam().Policy, "More than one instance of Single"), GetParam().NewcomerWins);
    EXPECT_EQ(slot.Get(), GetParam().NewcomerWins ? second.Get() : first.Get());
    EXPECT_EQ(capture.Count(LogLevel::Error), GetParam().Errors);
    EXPECT_EQ(capture.Count(LogLevel::Info), GetParam().Infos);
    harness.RunFrames(1);
    EXPECT_EQ(static_cast<bool>(second), GetParam().NewcomerWins);
}

INSTANTIATE_TEST_SUITE_P(All, InstanceSlotPolicies,
                         ::testing::Values(PolicyCase{"LogErrorAndReplace", SecondInstance::LogErrorAndReplace, true, 1, 0},
                                           PolicyCase{"LogInfoAndReplace", SecondInstance::LogInfoAndReplace, true, 0, 1},
                                           PolicyCase{"ReplaceSilently", SecondInstance::ReplaceSilently, true, 0, 0},
                                           PolicyCase{"KeepFirst", SecondInstance::KeepFirst, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(InstanceSlotTest, ClearsOnlyForTheHeldInstanceAndReadsNoneOnceFreed) {
    Harness harness;
    InstanceSlot<Single> slot;
    Ref<Single> old = harness.GetWorld().Create("Old")->AddComponent<Single>();
    Ref<Single> current = harness.GetWorld().Create("Current")->AddComponent<Single>();
    slot.Register(*old, SecondInstance::ReplaceSilently, "");
    slot.Register(*current, SecondInstance::ReplaceSilently, "");
    slot.Clear(*old); // the old instance going away must not clear the new one
    EXPECT_EQ(slot.Get(), current.Get());
    harness.GetWorld().Destroy(current.Get());
    harness.RunFrames(1);
    EXPECT_FALSE(slot);
}

} // namespace
} // namespace engine::test
