/*
 * Checks a set of small helpers: layer masks, attribute text, recursive activation, the registry
 * of singletons, logging by area and text printed on the screen. The layer and attribute tests
 * need no engine. The others share a fixture that registers the component types and starts a
 * harness; they build their components in its world and run frames where an effect waits for one.
 * The registry, the logger and the printer are reached through static calls, so the order of the
 * steps within a test matters.
 */
#include "foundation/Global.h"
#include "foundation/LegacyEngine.h"
#include "foundation/PhysicsLayers.h"
#include "foundation/Printf.h"
#include "foundation/SquelboLog.h"
#include "foundation/XMLAttribute.h"

#include "engine/content/TypeList.h"
#include "engine/core/World.h"
#include "engine/debug/DebugGui.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace squelbo {
namespace {

using namespace engine;

class UtilitiesTest : public ::testing::Test {
protected:
    // Runs after the log and the harness are constructed, as members come before the constructor's
    // body.
    UtilitiesTest() { engine::TypeList::RegisterAll(); }

    engine::test::LogCapture log;
    engine::test::Harness harness;
};

TEST(PhysicsLayersTest, MasksAreOneShiftedByTheLayer) {
    const int pairs[][2] = {{PhysicsLayers::Hill, PhysicsLayerMasks::Hill},         {PhysicsLayers::Gouge, PhysicsLayerMasks::Gouge},
                            {PhysicsLayers::Tumbix, PhysicsLayerMasks::Tumbix},     {PhysicsLayers::Ramp, PhysicsLayerMasks::Ramp},
                            {PhysicsLayers::Frontend, PhysicsLayerMasks::Frontend}, {PhysicsLayers::Widget, PhysicsLayerMasks::Widget},
                            {PhysicsLayers::Quib, PhysicsLayerMasks::Quib}};
    // The table must list the layers in ascending order without gaps: Hill is 8 with the mask 256,
    // and the count reaches 14 at Quib.
    int layer = 8;
    for (const auto& [number, mask] : pairs) {
        EXPECT_EQ(number, layer++);
        EXPECT_EQ(mask, 1 << number);
    }
    // The sum of the Frontend, Widget and Quib masks: 4096 + 8192 + 16384.
    EXPECT_EQ(PhysicsLayerMasks::ANYGUI, 28672);
    EXPECT_EQ(PhysicsLayerMasks::ANYGUI, (1 << 12) | (1 << 13) | (1 << 14));
}

TEST(XMLAttributeTest, ToStringIsTheValue) {
    EXPECT_EQ(XMLAttribute("id", "7").ToString(), "7");
    EXPECT_EQ(XMLAttribute("id").ToString(), "");
}

TEST_F(UtilitiesTest, SetActiveRecursivelyReachesEveryDescendant) {
    Ref<Object> root = harness.Build("Root", [this](Object& built) {
        Object* child = harness.GetWorld().CreateInert("Child", &built);
        // Two levels deep, so that switching only the direct children would not be enough.
        harness.GetWorld().CreateInert("Grandchild", child);
        harness.GetWorld().CreateInert("Second", &built);
    });
    Object* child = root->FindDescendant("Child");
    Object* grandchild = root->FindDescendant("Grandchild");
    Object* second = root->FindDescendant("Second");

    LegacyEngine::SetActiveRecursively(*root, false);
    for (Object* object : {root.Get(), child, grandchild, second}) {
        // Tests each object's own flag; ActiveInHierarchy would be false below an inactive root
        // even if the flags had been left on.
        EXPECT_FALSE(object->ActiveSelf()) << object->Name();
    }
    root->SetActive(true); // the descendants stay off until shown recursively
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    LegacyEngine::SetActiveRecursively(*root, true);
    for (Object* object : {root.Get(), child, grandchild, second}) {
        EXPECT_TRUE(object->ActiveInHierarchy()) << object->Name();
    }
}

// The warnings quote this class name, so renaming it means changing the expected messages too.
class Singleton : public Component {};
class OtherSingleton : public Component {};

TEST_F(UtilitiesTest, GlobalRootKeepsTheLatestPerTypeAndWarnsOnOverwriteOrMissingRemoval) {
    Ref<Object> holder = harness.Build("Holder", [](Object& built) {
        built.AddComponent<Singleton>();
        // Two components of one type, so that the second registration meets the first.
        built.AddComponent<Singleton>();
        built.AddComponent<OtherSingleton>();
    });
    const auto all = holder->GetComponents<Singleton>();
    Global::Root::RegisterSingleton(*all[0]);
    Global::Root::RegisterSingleton(*all[1]);
    // The later registration replaces the earlier one, with a single warning.
    EXPECT_EQ(Global::Root::Get<Singleton>(), all[1]);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Already have a singleton of type Singleton, overwriting with new instance"));
    EXPECT_EQ(Global::Root::Get<OtherSingleton>(), nullptr);

    // Registered under a named base type, found only under it.
    Global::Root::RegisterSingleton<Component>(*holder->GetComponent<OtherSingleton>());
    EXPECT_EQ(Global::Root::Get<OtherSingleton>(), nullptr);
    // The registry goes by the type named in the call, not by the object's own type, so the
    // OtherSingleton is found as Component alone.
    EXPECT_EQ(Global::Root::Get<Component>(), holder->GetComponent<OtherSingleton>());

    Global::Root::UnregisterSingleton<Singleton>();
    EXPECT_EQ(Global::Root::Get<Singleton>(), nullptr);
    // The entry was removed just above, so this second removal finds nothing and warns.
    Global::Root::UnregisterSingleton(*all[0]);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Don't have a singleton of type Singleton to remove"));

    harness.GetWorld().Destroy(holder);
    // The registration under Component was never removed; it reads as null because its object is
    // gone after this frame.
    harness.RunFrames(1);
    EXPECT_EQ(Global::Root::Get<Component>(), nullptr); // weak: a destroyed object reads as none
}

TEST_F(UtilitiesTest, SquelboLogWritesOnlyAreasSwitchedOn) {
    // No logger exists yet. The call must write nothing, which the count of zero below includes.
    SquelboLog::Log(SquelboLog::LogArea::AppFlow, "before any logger");
    harness.Build("Log", [](Object& built) { built.AddComponent<SquelboLog>(); });
    SquelboLog* logger = SquelboLog::Instance();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->ActiveLogAreas(), 0u);
    SquelboLog::Log(SquelboLog::LogArea::AppFlow, "while off");
    EXPECT_EQ(log.Count(LogLevel::Info), 0);

    logger->Toggle(SquelboLog::LogArea::Progress);
    // The areas are kept as bits of one number, and Progress alone is 16.
    EXPECT_EQ(logger->ActiveLogAreas(), 16u);
    SquelboLog::Log(SquelboLog::LogArea::Progress, "saved");
    SquelboLog::Log(SquelboLog::LogArea::Ads, "not this");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Progress]:saved"));
    EXPECT_EQ(log.Count(LogLevel::Info), 1);

    logger->SetAll();
    EXPECT_TRUE(logger->IsOn(SquelboLog::LogArea::Ads));
    // SetAll changes only the areas in memory. Load brings back the stored ones, among which Ads
    // is off.
    logger->Load();
    EXPECT_FALSE(logger->IsOn(SquelboLog::LogArea::Ads));

    harness.Build("Log2", [](Object& built) { built.AddComponent<SquelboLog>(); });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "More than 1 logger found"));
    // The first logger is no longer the instance once a second one has been built.
    EXPECT_NE(SquelboLog::Instance(), logger);
}

TEST_F(UtilitiesTest, PrintfShowsTextSinceTheLastPassAndFiveTimedMessages) {
    // Turned on so that labels are recorded, and off again at the end, since the setting is static
    // and would outlast this test.
    DebugGui::SetEnabled(true);
    // Printed before a Printf component exists, so the first pass must drop it without drawing it.
    Printf::Print("left over");
    harness.Build("Printf", [](Object& built) { built.AddComponent<Printf>(); });
    harness.RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DEBUG CLASS ONLY"));
    EXPECT_EQ(DebugGui::Find("left over"), nullptr);

    Printf::Print("a");
    Printf::Print("b");
    // There are five slots, 0 to 4, so messages 0 to 4 fill them and the sixth is dropped, not put
    // in place of an older one.
    for (int i = 0; i < 6; ++i) {
        Printf::PostMessage("message " + std::to_string(i));
    }
    EXPECT_EQ(Printf::Slots()[4].Text, "message 4"); // the sixth found no free slot
    harness.RunFrames(1);
    // Each text is drawn twice: a black shadow one pixel down-right, then the white text.
    const auto drawn = [](const std::string& text) {
        std::vector<DebugGuiLabel> labels;
        for (const DebugGuiLabel& label : DebugGui::Labels()) {
            if (label.Text == text) {
                labels.push_back(label);
            }
        }
        return labels;
    };
    // The two Print calls are joined without a separator, so they are drawn as one text.
    const auto text = drawn("ab");
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].Area, Rect(33, 73, 320, 480));
    EXPECT_EQ(text[0].Tint, Colour::Black);
    EXPECT_EQ(text[1].Area, Rect(32, 72, 320, 480));
    EXPECT_EQ(text[1].Tint, Colour::White);
    const auto message = drawn("message 1");
    ASSERT_EQ(message.size(), 2u);
    // The width leaves 32 on each side of 1280, which is 1216.
    EXPECT_EQ(message[1].Area, Rect(32, 28, 1280 - 64, 64));
    EXPECT_EQ(message[1].Align, DebugGuiAlign::UpperRight);
    EXPECT_EQ(DebugGui::Find("message 5"), nullptr);

    Printf::Print("c"); // a clear is pending from the last pass
    // The pending clear is carried out by this Print, so the text starts over; without it the
    // result would be "abc".
    EXPECT_EQ(Printf::Text(), "c");

    harness.RunSeconds(5.0);
    // After five seconds message 0 has gone and the others have moved up a slot, which leaves the
    // last one empty. They were posted together, yet only one has gone, so they run out one at a
    // time.
    EXPECT_EQ(Printf::Slots()[0].Text, "message 1");
    EXPECT_EQ(Printf::Slots()[4].Text, "");
    DebugGui::SetEnabled(false);
}

} // namespace
} // namespace squelbo
