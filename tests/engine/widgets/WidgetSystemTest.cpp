/*
 * Plays pointer presses and releases into the widget system a frame at a time and compares the
 * messages that recorder components noted, in order. A note reads object:tag:message. The
 * recorders share one list, which TakeNotes drains, so an expectation covers only what came since
 * the last call. Pressed() is checked beside the notes as the system's own record of the object
 * being held.
 */
#include "engine/widgets/WidgetSystem.h"

#include "WidgetFixture.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WidgetSystemTest : public WidgetFixture {
protected:
    // Drops notes left in the shared list before the test's own actions begin.
    WidgetSystemTest() { WidgetMessageRecorder::TakeNotes(); }

    void Press(Vector3 at) {
        _pointer.Press(Over(at));
        // The system acts on the pointer change only when a frame runs.
        _harness.RunFrames(1);
    }
    void Release(Vector3 at) {
        _pointer.Release(Over(at));
        _harness.RunFrames(1);
    }
};

TEST_F(WidgetSystemTest, PressAndReleaseOnTheSameObjectClicksEveryComponentEnabledOrNot) {
    Object& button = Button("Play", {0, 0, 0});
    auto second = button.AddComponent<WidgetMessageRecorder>();
    second->Tag = "Off";
    second->SetEnabled(false);

    // Press and release land on different points of the button, because a click depends on the
    // object and not on the position.
    Press({10, -10, 0});
    EXPECT_THAT(WidgetMessageRecorder::TakeNotes(), ElementsAre("Play:R:Press(1)", "Play:Off:Press(1)"));
    EXPECT_EQ(_system->Pressed(), &button);

    _harness.RunFrames(2); // held: nothing more
    EXPECT_THAT(WidgetMessageRecorder::TakeNotes(), IsEmpty());

    Release({-40, 40, 0});
    // A message reaches both components before the next one starts, so both releases precede both
    // clicks.
    EXPECT_THAT(WidgetMessageRecorder::TakeNotes(),
                ElementsAre("Play:R:Press(0)", "Play:Off:Press(0)", "Play:R:Click", "Play:Off:Click"));
    EXPECT_EQ(_system->Pressed(), nullptr);
}

TEST_F(WidgetSystemTest, ReleasingElsewhereEndsThePressWithoutAClick) {
    Button("A", {0, 0, 0});
    Button("B", {300, 0, 0});

    Press({0, 0, 0});
    // The release goes to A, which holds the press, though the pointer is now over B.
    Release({300, 0, 0});
    EXPECT_THAT(WidgetMessageRecorder::TakeNotes(), ElementsAre("A:R:Press(1)", "A:R:Press(0)"));

    // Pressing on nothing and releasing on a button does nothing either.
    Press({0, 200, 0});
    Release({300, 0, 0});
    EXPECT_THAT(WidgetMessageRecorder::TakeNotes(), IsEmpty());
}

TEST_F(WidgetSystemTest, APressAndReleaseInOneFrameIsAClick) {
    Button("A", {0, 0, 0});
    _pointer.Press(Over({0, 0, 0}));
    _pointer.Release(Over({0, 0, 0}));
    _harness.RunFrames(1);
    EXPECT_THAT(WidgetMessageRecorder::TakeNotes(), ElementsAre("A:R:Press(1)", "A:R:Press(0)", "A:R:Click"));
}

TEST_F(WidgetSystemTest, APressedObjectThatGoesAwayGetsNoRelease) {
    Object& hidden = Button("Hidden", {0, 0, 0});
    Press({0, 0, 0});
    hidden.SetActive(false);
    _harness.RunFrames(1);
    // Active again before the release, so the silence shows that the press was dropped while
    // hidden, not just held back.
    hidden.SetActive(true);
    Release({0, 0, 0});

    Object& destroyed = Button("Destroyed", {300, 0, 0});
    Press({300, 0, 0});
    World::Current().Destroy(&destroyed);
    Release({300, 0, 0});

    EXPECT_THAT(WidgetMessageRecorder::TakeNotes(), ElementsAre("Hidden:R:Press(1)", "Destroyed:R:Press(1)"));
}

TEST_F(WidgetSystemTest, DispatchComesBeforeTheFrameCallsOfTheSameFrame) {
    struct Reader : Component {
        WidgetSystem* System = nullptr;
        bool SawPressed = false;
        void OnFrame() override { SawPressed = System->Pressed() != nullptr; }
    };
    Button("A", {0, 0, 0});
    auto reader = World::Current().Create("Reader")->AddComponent<Reader>();
    // Must be set before the first frame, since OnFrame dereferences it.
    reader->System = _system.get();

    Press({0, 0, 0});
    EXPECT_TRUE(reader->SawPressed);
}

TEST_F(WidgetSystemTest, AHandlerMayDestroyItsOwnObject) {
    struct SelfDestroyer : Component {
        void OnPress(bool pressed) override {
            if (!pressed) {
                World::Current().Destroy(&GetObject());
            }
        }
    };
    Object& button = Button("Closer", {0, 0, 0});
    // Added after the recorder, which therefore still notes the release before this component
    // destroys the object.
    button.AddComponent<SelfDestroyer>();

    Press({0, 0, 0});
    Release({0, 0, 0});
    // The destroy request comes before the click, so the click is not delivered.
    EXPECT_THAT(WidgetMessageRecorder::TakeNotes(), ElementsAre("Closer:R:Press(1)", "Closer:R:Press(0)"));
    _log.ExpectNoErrors();
}

// Builds its own harness, since the fixture would bring a pointer with it.
TEST(WidgetSystemNoPointer, WithoutAPointerSourceNothingHappens) {
    Harness harness;
    RegisterWidgetTypes();
    auto system = std::make_shared<WidgetSystem>();
    harness.GetEngine().AddSystem(system);
    World::Current().Create("Camera")->AddComponent<WidgetCamera>();
    harness.RunFrames(2);
    EXPECT_EQ(system->Pressed(), nullptr);
}

} // namespace
} // namespace engine::test
