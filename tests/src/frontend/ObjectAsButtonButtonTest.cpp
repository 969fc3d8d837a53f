/*
 * Drives one button by hand: a test hands UpdateState the name of the object under the cursor,
 * while a scripted cursor supplies the release. What the button did is then read from its state,
 * its sprite's current flip-book and the recorded sounds. The fixture takes only the records and
 * helpers of StationFixture, builds its own button object and never builds the station. Sounds
 * pile up in the recorder, so they are cleared before the part a test wants to count.
 */
#include "src/frontend/StationFixture.h"

#include "engine/physics/Collider.h"

#include <gmock/gmock.h>

namespace squelbo {
namespace {

// A button with the flip-books "In" (three frames, ending at rest), "Out" (one) and the idle
// pulse "Active", on a scripted cursor.
class ObjectAsButtonButtonTest : public test::StationFixture {
protected:
    using State = ObjectAsButtonButton::State;

    // The collider starts as a trigger so that a test can see Initialise turn that off. Initialise
    // comes after the sprite and collider are in place, and the recorder is cleared last, so each
    // test counts only its own sounds.
    void SetUp() override {
        StartRecords();
        harness.Build("Input", [](engine::Object& root) { root.AddComponent<SquelboInput>(); });
        harness.Build("Hill1PlayButton", [this](engine::Object& root) {
            root.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
            sprite = root.AddComponent<AnimatedSprite>().Get();
            sprite->Anims = {Flip("Out", 1), Flip("In", 3), Flip("Active", 4, SpriteAnimationType::Loop)};
            button.ButtonObject = &root;
        });
        button.Initialise(PhysicsLayers::Frontend);
        audio->Clear();
    }

    // The frame after a press: the cursor button is up during it.
    void ReleaseCursor() {
        // The press needs a frame of its own, so that the next frame sees the button go from down
        // to up. The caller must update the button before another frame runs, or the release is
        // over.
        script->Press();
        harness.RunFrames(1);
        script->Release();
        harness.RunFrames(1);
    }

    // Meant for flip-books that play once, such as the three frames of "In". The limit of 60 keeps
    // one that does not end from hanging the test.
    void PlayUntilFinished() {
        ASSERT_TRUE(harness.RunUntil([this] { return sprite->Finished(); }, 60));
    }

    // Attached while the fixture is constructed, so the scripted cursor is there before SetUp
    // builds the input object.
    std::shared_ptr<engine::test::ScriptedInput> script = engine::test::ScriptedInput::Attach(harness.GetEngine());
    ObjectAsButtonButton button;
    AnimatedSprite* sprite = nullptr;
};

TEST_F(ObjectAsButtonButtonTest, InitialisingMakesTheObjectPickableAtRest) {
    const engine::Object& object = *button.ButtonObject;
    EXPECT_EQ(object.Layer(), PhysicsLayers::Frontend);
    EXPECT_FALSE(object.GetComponent<engine::Collider>()->IsTrigger());
    EXPECT_EQ(button.CurrentState, State::Out);
    EXPECT_EQ(FlipBook(*sprite), "Out");
    EXPECT_TRUE(audio->Posts().empty());

    // Activate switches the collider, which decides whether the button can be picked at all.
    button.Activate(false);
    EXPECT_FALSE(object.GetComponent<engine::Collider>()->Enabled());
    button.Activate(true);
    EXPECT_TRUE(object.GetComponent<engine::Collider>()->Enabled());
}

TEST_F(ObjectAsButtonButtonTest, EveryStateAnswersTheCursorOverItOrNotReleasedOrNot) {
    // One case: the starting state and cursor, then the expected return value, state, sound and
    // flip-book. A null Sound means that none may be posted.
    struct Row {
        State From;
        bool Over;
        bool Released;
        bool Reports;
        State To;
        const char* Sound;
        const char* FlipBook;
    };
    // Four states times over or off times released or not give 16 rows. From Out with the cursor
    // over it, a release leads to In and reports true, while no release leads to Highlight and
    // reports false; both post "ButtonIn" and play "In". From Highlight a release also leads to
    // In, but silently, so "Active" remains.
    const Row rows[] = {
        {State::Out, true, true, true, State::In, "ButtonIn", "In"},
        {State::Idle, true, true, true, State::In, "ButtonIn", "In"},
        {State::Highlight, true, true, true, State::In, nullptr, "Active"},
        {State::In, true, true, true, State::In, nullptr, "Active"},
        {State::Out, true, false, false, State::Highlight, "ButtonIn", "In"},
        {State::Idle, true, false, false, State::Highlight, "ButtonIn", "In"},
        {State::Highlight, true, false, false, State::Highlight, nullptr, "Active"},
        {State::In, true, false, false, State::In, nullptr, "Active"},
        {State::Out, false, true, false, State::Out, nullptr, "Active"},
        {State::Idle, false, true, false, State::Idle, nullptr, "Active"},
        {State::Highlight, false, true, false, State::Out, "ButtonOut", "Out"},
        {State::In, false, true, false, State::In, nullptr, "Active"},
        {State::Out, false, false, false, State::Out, nullptr, "Active"},
        {State::Idle, false, false, false, State::Idle, nullptr, "Active"},
        {State::Highlight, false, false, false, State::Out, "ButtonOut", "Out"},
        {State::In, false, false, false, State::In, nullptr, "Active"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "from " << static_cast<int>(row.From) << (row.Over ? ", over" : ", off")
                                          << (row.Released ? ", released" : ""));
        // A marker animation shows whether the button played anything.
        sprite->ForcePlay("Active");
        // Written directly, so each row starts from its own state whatever the row before it ended
        // in.
        button.CurrentState = row.From;
        if (row.Released) {
            ReleaseCursor();
        } else {
            // A frame without a press lets the release of an earlier row pass, which this row
            // would otherwise still see.
            harness.RunFrames(1);
        }
        // Cleared right before the update, so the count below covers that single call.
        audio->Clear();

        // The name "none" stands for any object other than the button's.
        EXPECT_EQ(button.UpdateState(row.Over ? "Hill1PlayButton" : "none"), row.Reports);

        EXPECT_EQ(button.CurrentState, row.To);
        EXPECT_EQ(FlipBook(*sprite), row.FlipBook);
        // Fatal, because front() on an empty list would be undefined.
        ASSERT_EQ(audio->Posts().size(), row.Sound != nullptr ? 1u : 0u);
        if (row.Sound != nullptr) {
            EXPECT_EQ(audio->Posts().front().Event, row.Sound);
        }
    }
}

TEST_F(ObjectAsButtonButtonTest, TheIdlePulseStartsOnceTheButtonIsAtRestAndItsFlipBookHasFinished) {
    // With "In" still running, the first update leaves the state at Out. Once it has finished, the
    // same call moves to Idle and starts "Active", so the pulse never cuts off a running
    // flip-book.
    button.ShouldPlayIdleAnim(true);
    sprite->ForcePlay("In");
    button.UpdateState("none");
    EXPECT_EQ(button.CurrentState, State::Out);
    EXPECT_EQ(FlipBook(*sprite), "In");

    PlayUntilFinished();
    button.UpdateState("none");
    EXPECT_EQ(button.CurrentState, State::Idle);
    EXPECT_EQ(FlipBook(*sprite), "Active");

    // The cursor does not wait for the looping pulse to end: "In" replaces it at once.
    button.UpdateState("Hill1PlayButton");
    EXPECT_EQ(button.CurrentState, State::Highlight);
    EXPECT_EQ(FlipBook(*sprite), "In");

    // Switched off, the button rests on its first frame and pulses no more.
    button.ShouldPlayIdleAnim(false);
    EXPECT_EQ(button.CurrentState, State::Out);
    // Ten frames are more than the three of "In", so a flip-book still running would have left
    // frame 0 by now.
    harness.RunFrames(10);
    EXPECT_EQ(sprite->CurrentFrame(), 0);
    // The same call that began the pulse earlier now leaves the state at Out.
    button.UpdateState("none");
    EXPECT_EQ(button.CurrentState, State::Out);
}

// Five calls leave two sounds. The first PopOut finds the button already out, and the second PopIn
// and the last PopOut repeat the state before them, so only one change in each direction is heard.
TEST_F(ObjectAsButtonButtonTest, PoppingInAndOutAnimatesOnlyAChange) {
    button.PopOut();
    EXPECT_TRUE(audio->Posts().empty());
    button.PopIn();
    EXPECT_TRUE(button.IsIn());
    button.PopIn();
    button.PopOut();
    button.PopOut();
    ASSERT_EQ(audio->Posts().size(), 2u);
    EXPECT_EQ(audio->Posts()[0].Event, "ButtonIn");
    EXPECT_EQ(audio->Posts()[1].Event, "ButtonOut");
    EXPECT_EQ(FlipBook(*sprite), "Out");
}

TEST_F(ObjectAsButtonButtonTest, AFlipBookTemplateIsClonedUnderTheButtonAndDrawsWithItsMaterial) {
    // Registered under the same path that Load uses below. The arrow's own object gets no
    // AnimatedSprite, so its flip-books can come only from this template.
    engine::ContentStore::Instance().AddTemplate("Buttons/ArrowFlipBook", [this](engine::Object& root) {
        root.AddComponent<AnimatedSprite>()->Anims = {Flip("Out", 1), Flip("In", 3)};
    });
    engine::MeshRenderer* renderer = nullptr;
    ObjectAsButtonButton arrow;
    harness.Build("Hill1LeftArrow", [&](engine::Object& root) {
        root.AddComponent<engine::BoxCollider>();
        renderer = root.AddComponent<engine::MeshRenderer>().Get();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>("Arrow", "Unlit/Texture"));
        arrow.ButtonObject = &root;
    });
    arrow.AnimTemplate = engine::ContentStore::Instance().Load<engine::Template>("Buttons/ArrowFlipBook");

    arrow.Initialise(PhysicsLayers::Frontend);

    // Fatal, as Child(0) below relies on the clone being there.
    ASSERT_EQ(arrow.ButtonObject->ChildCount(), 1);
    const AnimatedSprite* clone = arrow.ButtonObject->Child(0)->GetComponent<AnimatedSprite>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Material(), renderer->Material());
    EXPECT_EQ(FlipBook(*clone), "Out");
    // Hovering must animate the clone, which shows that the button took it as its sprite.
    arrow.UpdateState("Hill1LeftArrow");
    EXPECT_EQ(FlipBook(*clone), "In");
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
