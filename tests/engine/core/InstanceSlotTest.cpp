/*
 * Checks what a slot holding one component does when a second instance is registered. A table of
 * policies runs through one parameterized test, which compares who is held, what gets logged and,
 * after a frame, whether the newcomer's component and object are still live. Two plain tests then
 * cover the log text when both instances are named, and how the slot comes to read as empty.
 */
#include "engine/core/InstanceSlot.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class Single : public Component {};

// One policy with its expected outcome. The two Lives flags are read after one frame has run, and
// the log counts are exact totals over the three Register calls.
struct PolicyCase {
    const char* Name;
    SecondInstancePolicy Policy;
    bool NewcomerWins;
    bool NewcomerComponentLives;
    bool NewcomerObjectLives;
    int Errors;
    int Infos;
};

class InstanceSlotPolicies : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(InstanceSlotPolicies, SecondInstanceFollowsThePolicy) {
    const PolicyCase& c = GetParam();
    Harness harness;
    InstanceSlot<Single> slot(c.Policy);
    Ref<Single> first = harness.GetWorld().Create("First")->AddComponent<Single>();
    // Held by its own handle so that the object's fate can be told apart from the component's:
    // DestroyComponent frees only the component, DestroyObject frees both.
    Ref<Object> secondObject(harness.GetWorld().Create("Second"));
    Ref<Single> second = secondObject->AddComponent<Single>();
    LogCapture capture;
    EXPECT_TRUE(slot.Register(*first));
    EXPECT_TRUE(slot.Register(*first)) << "registering the instance again changes nothing";
    // The result tells whether the instance passed in is the one now held, so it is false for
    // KeepFirst and for both destroying policies.
    EXPECT_EQ(slot.Register(*second), c.NewcomerWins);
    EXPECT_EQ(slot.Get(), c.NewcomerWins ? second.Get() : first.Get());
    EXPECT_EQ(capture.Count(LogLevel::Error), c.Errors);
    EXPECT_EQ(capture.Count(LogLevel::Info), c.Infos);
    // Destruction waits for the end of a frame, so one must run before the handles can read as
    // empty.
    harness.RunFrames(1);
    EXPECT_EQ(static_cast<bool>(second), c.NewcomerComponentLives);
    EXPECT_EQ(static_cast<bool>(secondObject), c.NewcomerObjectLives);
    // The first instance stays live even when replaced: Replace moves the slot off it but destroys
    // nothing.
    EXPECT_TRUE(first);
}

INSTANTIATE_TEST_SUITE_P(
    All, InstanceSlotPolicies,
    ::testing::Values(
        PolicyCase{"ReplaceSilently", {SecondInstance::Replace}, true, true, true, 0, 0},
        PolicyCase{"ReplaceWithError", {SecondInstance::Replace, LogLevel::Error, "More than one Single"}, true, true, true, 1, 0},
        PolicyCase{"ReplaceWithInfo", {SecondInstance::Replace, LogLevel::Info, "More than one Single"}, true, true, true, 0, 1},
        PolicyCase{"ReplaceNamingBoth", {SecondInstance::Replace, LogLevel::Error, "Single created twice. Here.", true}, true, true, true, 2, 0},
        PolicyCase{"KeepFirstInert", {SecondInstance::KeepFirst, LogLevel::Error, "Attempted to reinstantiate Single"}, false, true, true, 1, 0},
        PolicyCase{"DestroyComponent", {SecondInstance::DestroyComponent, LogLevel::Error, "More than one Single"}, false, false, true, 1, 0},
        PolicyCase{"DestroyObjectSilently", {SecondInstance::DestroyObject}, false, false, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(InstanceSlotTest, NamingBothLogsTheFirstInstancesObjectToo) {
    Harness harness;
    InstanceSlot<Single> slot({SecondInstance::Replace, LogLevel::Error, "Single created twice. Here.", true});
    Ref<Single> first = harness.GetWorld().Create("First")->AddComponent<Single>();
    Ref<Single> second = harness.GetWorld().Create("Second")->AddComponent<Single>();
    slot.Register(*first);
    LogCapture capture;
    slot.Register(*second);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Single created twice. Here."));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "and here"));
}

TEST(InstanceSlotTest, ClearsOnlyForTheHeldInstanceAndReadsNoneOnceFreed) {
    Harness harness;
    InstanceSlot<Single> slot;
    Ref<Single> old = harness.GetWorld().Create("Old")->AddComponent<Single>();
    Ref<Single> current = harness.GetWorld().Create("Current")->AddComponent<Single>();
    slot.Register(*old);
    // A default slot replaces, so from here it holds current.
    slot.Register(*current);
    slot.Clear(*old); // the old instance going away must not clear the new one
    EXPECT_EQ(slot.Get(), current.Get());
    harness.GetWorld().Destroy(current.Get());
    harness.RunFrames(1);
    // Clear was not called for current; the slot reads as empty because its component has been
    // freed.
    EXPECT_FALSE(slot);
}

} // namespace
} // namespace engine::test
