/*
 * Checks that the debug labels belong to one frame and that the global switch stops them. The
 * Overlay component issues a label from OnDebugGui, the DebugGuiSystem added by the fixture lets
 * frames collect it, and the tests read the list after RunFrames returns.
 */
#include "engine/debug/DebugGui.h"

#include "engine/core/Object.h"
#include "engine/debug/DebugGuiSystem.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class Overlay : public Component {
public:
    std::string Text = "fps";
    void OnDebugGui() override {
        const float width = 200;
        DebugGui::Label(Rect(DebugGui::ScreenWidth() - width, 0, width, 20), Text, Colour::Yellow,
                        DebugGuiAlign::UpperRight);
    }
};

class DebugGuiTest : public ::testing::Test {
protected:
    // The system can be added here although Engine is declared below, because members are built
    // before the constructor's body runs.
    DebugGuiTest() { Engine.GetEngine().AddSystem(std::make_shared<DebugGuiSystem>()); }
    Harness Engine;
};

TEST_F(DebugGuiTest, RecordsOnlyTheCurrentFramesLabels) {
    Ref<Overlay> overlay = Engine.GetWorld().Create("Overlay")->AddComponent<Overlay>();
    Engine.RunFrames(3);
    // Three frames ran but one label remains, so each frame starts the list anew.
    ASSERT_EQ(DebugGui::Labels().size(), 1u);
    const DebugGuiLabel& label = DebugGui::Labels().front();
    EXPECT_EQ(label.Text, "fps");
    EXPECT_EQ(label.Area, Rect(1280 - 200, 0, 200, 20));
    EXPECT_EQ(label.Tint, Colour::Yellow);
    EXPECT_EQ(label.Align, DebugGuiAlign::UpperRight);
    // Part of the text is enough to match, and the result points at the recorded label itself.
    EXPECT_EQ(DebugGui::Find("fp"), &label);
    EXPECT_EQ(DebugGui::Find("missing"), nullptr);

    overlay->SetEnabled(false);
    Engine.RunFrames(1);
    EXPECT_TRUE(DebugGui::Labels().empty());
}

TEST_F(DebugGuiTest, DisabledGuiRecordsNothing) {
    Engine.GetWorld().Create("Overlay")->AddComponent<Overlay>();
    DebugGui::SetEnabled(false);
    Engine.RunFrames(1);
    EXPECT_TRUE(DebugGui::Labels().empty());
    // Teardown restores the build's default.
    Engine.Teardown();
    EXPECT_TRUE(DebugGui::Enabled());
}

} // namespace
} // namespace engine::test
