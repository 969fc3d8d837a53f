/*
 * Runs Animation components in a headless world and checks the poses they write, which states
 * play, and what is logged. Tests mostly build a rig from clips that move x in a straight line,
 * start a clip, run frames of a quarter second and read x back, so an expected value is clip time
 * times slope. Later tests cover when a pose is written again, how curves find their objects and
 * properties, and an animation configured by a scene. The visibility query and the property
 * registrations are static rather than part of a rig, so tests that depend on them set them first.
 */
#include "AnimationFixture.h"

#include "engine/core/World.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

float X(Animation& animation) { return animation.GetTransform().LocalPosition().x; }

class AnimationTest : public AnimationFixture {};

TEST_F(AnimationTest, PlayingAdvancesByTheFrameDeltaAndAOnceClipEndsOnItsLastPose) {
    auto clip = MoveX("Move", 1, 0, 4);
    clip->AddCurve("", "", "localPosition.y", {{0, 0}, {1, 8}});
    Animation& animation = BuildRig({clip});
    animation.GetTransform().SetLocalPosition({0, 0, 7});

    ASSERT_TRUE(animation.Play("Move"));
    EXPECT_TRUE(animation.IsPlaying("Move")) << "playing as soon as Play returns";
    H().RunFrames(1);
    // One frame is 0.25 s, so x is 0.25 * 4 = 1 and y is 0.25 * 8 = 2.
    EXPECT_FLOAT_EQ(X(animation), 1);
    EXPECT_FLOAT_EQ(animation.GetTransform().LocalPosition().y, 2);
    EXPECT_FLOAT_EQ(animation.GetTransform().LocalPosition().z, 7) << "unanimated axes keep their value";
    EXPECT_FLOAT_EQ(animation.State("Move")->NormalizedTime(), 0.25f);

    // Three more frames reach exactly 1 s. The end pose has to be written before the state stops
    // and rewinds, or x would miss 4 or fall back to 0.
    H().RunFrames(3);
    EXPECT_FLOAT_EQ(X(animation), 4);
    EXPECT_FALSE(animation.IsPlaying("Move"));
    EXPECT_FLOAT_EQ(animation.State("Move")->Time(), 0) << "rewound when it ends";
    _log.ExpectNoErrors();
}

struct WrapCase {
    const char* Name;
    WrapMode Wrap;
    float X;       // after 1.25 s of a 1 s clip from 0 to 1
    bool Playing;
    // A script then moves x to 9: a frame later, a clip whose pose still changes has written it
    // over; one at rest (ended, or clamped at its end) leaves the script's value.
    float XAfterAScriptMove;
};

class WrapTable : public AnimationFixture, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTable, WrapModeDecidesThePoseAfterTheEnd) {
    Animation& animation = BuildRig({MoveX("Wrap", 1, 0, 1, GetParam().Wrap)});
    animation.Play("Wrap");
    H().RunFrames(5);
    EXPECT_FLOAT_EQ(X(animation), GetParam().X);
    EXPECT_EQ(animation.IsPlaying("Wrap"), GetParam().Playing);

    animation.GetTransform().SetLocalPosition({9, 0, 0});
    H().RunFrames(1);
    EXPECT_FLOAT_EQ(X(animation), GetParam().XAfterAScriptMove);
}

// At 1.25 s Loop has wrapped to 0.25, while PingPong is on its way back at 1 - 0.25 = 0.75; a
// frame later, at 1.5 s, both stand at 0.5 and have overwritten the 9. Once and ClampForever both
// rest at 1 and leave the 9 alone, but ClampForever still counts as playing.
INSTANTIATE_TEST_SUITE_P(Modes, WrapTable,
                         ::testing::Values(WrapCase{"Once", WrapMode::Once, 1, false, 9},
                                           WrapCase{"Loop", WrapMode::Loop, 0.25f, true, 0.5f},
                                           WrapCase{"PingPong", WrapMode::PingPong, 0.75f, true, 0.5f},
                                           WrapCase{"ClampForever", WrapMode::ClampForever, 1, true, 9}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimationTest, WrapModeOfAStateOverridesTheClips) {
    Animation& animation = BuildRig({MoveX("Wrap", 1, 0, 1)});
    // The clip itself says Once, which would have ended it at x = 1. The state's Loop takes 1.25 s
    // round to 0.25 instead.
    animation.State("Wrap")->SetWrapMode(WrapMode::Loop);
    animation.Play("Wrap");
    H().RunFrames(5);
    EXPECT_TRUE(animation.IsPlaying("Wrap"));
    EXPECT_FLOAT_EQ(X(animation), 0.25f);
}

TEST_F(AnimationTest, PlayModesStopTheLayerAllOrNone) {
    Animation& animation = BuildRig({MoveX("A", 1, 0, 1), MoveX("B", 1, 0, 1), MoveX("C", 1, 0, 1)});
    // A and B share the layer they start on, so playing B stops A but leaves C, which has moved to
    // layer 1.
    animation.State("C")->SetLayer(1);

    animation.Play("A");
    animation.Play("C");
    animation.Play("B");
    EXPECT_FALSE(animation.IsPlaying("A")) << "same layer stops";
    EXPECT_TRUE(animation.IsPlaying("C")) << "other layers play on";

    animation.Play("A", PlayMode::StopAll);
    EXPECT_FALSE(animation.IsPlaying("B"));
    EXPECT_FALSE(animation.IsPlaying("C"));

    animation.Play("B", PlayMode::KeepOthers);
    EXPECT_TRUE(animation.IsPlaying("A"));
    EXPECT_TRUE(animation.IsPlaying("B"));
}

TEST_F(AnimationTest, APlayingStateKeepsItsTimeAndAStoppedOneRestarts) {
    Animation& animation = BuildRig({MoveX("A", 2, 0, 2)});
    animation.Play("A");
    H().RunFrames(2);
    animation.Play("A");
    // Playing a state that is already playing does not rewind it: the two frames of 0.25 s still
    // count.
    EXPECT_FLOAT_EQ(animation.State("A")->Time(), 0.5f);

    animation.Stop("A");
    EXPECT_FLOAT_EQ(animation.State("A")->Time(), 0);
    // A time set on a stopped state does not survive Play, which starts it from 0. To begin
    // elsewhere, set the time after playing.
    animation.State("A")->SetTime(1.5f);
    animation.Play("A");
    EXPECT_FLOAT_EQ(animation.State("A")->Time(), 0);
}

TEST_F(AnimationTest, TheHigherLayerOverridesAndWithinALayerTheLastPlayedWins) {
    // Start and end are the same, so x tells which clip won whatever its time is. Looping over 10
    // s keeps the clips from ending during the test.
    auto constant = [](const std::string& name, float x) { return MoveX(name, 10, x, x, WrapMode::Loop); };
    Animation& animation = BuildRig({constant("One", 1), constant("Two", 2), constant("Three", 3)});

    animation.Play("Two");
    // The order of the Play calls decides within a layer, so One wins with 1 because it came after
    // Two.
    animation.Play("One", PlayMode::KeepOthers);
    H().RunFrames(1);
    EXPECT_FLOAT_EQ(X(animation), 1);

    animation.Play("Two", PlayMode::KeepOthers); // already playing: becomes the latest
    H().RunFrames(1);
    EXPECT_FLOAT_EQ(X(animation), 2);

    animation.State("Three")->SetLayer(1);
    animation.Play("Three", PlayMode::KeepOthers);
    // One is now the latest played, but it is on a lower layer than Three, so x must stay 3.
    animation.Play("One", PlayMode::KeepOthers);
    H().RunFrames(1);
    EXPECT_FLOAT_EQ(X(animation), 3);
}

TEST_F(AnimationTest, AQueuedClipStartsWhenTheClipsPlayingAtQueueTimeHaveStopped) {
    Animation& animation = BuildRig({MoveX("Open", 0.5f, 0, 1), MoveX("Hold", 1, 5, 5), MoveX("Close", 1, 1, 0)});
    animation.Play("Open");
    ASSERT_TRUE(animation.PlayQueued("Hold"));
    // Close is queued while Open plays and Hold waits, so it has to wait for both; it must not
    // start together with Hold when Open ends.
    ASSERT_TRUE(animation.PlayQueued("Close"));
    EXPECT_THAT(animation.QueuedNames(), ElementsAre("Hold", "Close"));
    EXPECT_FALSE(animation.IsPlaying("Hold"));

    H().RunFrames(2); // Open ends at 0.5 s; Hold takes its turn in the same pass
    // Hold has started, but x is still the last pose of Open: the 5 that Hold writes comes with a
    // later pass.
    EXPECT_FLOAT_EQ(X(animation), 1);
    EXPECT_TRUE(animation.IsPlaying("Hold"));
    EXPECT_FALSE(animation.IsPlaying("Close")) << "waits for the clip queued before it";

    // Four frames are the full 1 s of Hold, after which Close leaves the queue and starts.
    H().RunFrames(4);
    EXPECT_TRUE(animation.IsPlaying("Close"));
    EXPECT_TRUE(animation.QueuedNames().empty());

    // Close is still playing here; without the Stop, Open would have to wait for it instead of
    // starting at once.
    animation.Stop();
    EXPECT_TRUE(animation.PlayQueued("Open"));
    EXPECT_TRUE(animation.IsPlaying("Open")) << "nothing to wait for";
}

TEST_F(AnimationTest, StopRewindAndIsPlayingOverAllStates) {
    Animation& animation = BuildRig({MoveX("A", 2, 0, 2), MoveX("B", 2, 0, 2)});
    animation.Play("A");
    animation.Play("B", PlayMode::KeepOthers);
    animation.PlayQueued("A");
    H().RunFrames(2);

    // Rewinding by name leaves the other state at its 0.5 s. The call without a name below rewinds
    // the rest too, and neither call stops anything.
    animation.Rewind("B");
    EXPECT_FLOAT_EQ(animation.State("A")->Time(), 0.5f);
    EXPECT_FLOAT_EQ(animation.State("B")->Time(), 0);
    animation.Rewind();
    EXPECT_FLOAT_EQ(animation.State("A")->Time(), 0);
    EXPECT_TRUE(animation.IsPlaying());

    // Stop without a name also drops the queued A, which would otherwise start once nothing was
    // left to wait for.
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(animation.QueuedNames().empty());
}

TEST_F(AnimationTest, UnknownClipNamesWarnAndReturnFalse) {
    Animation& animation = BuildRig({MoveX("A", 1, 0, 1)});
    EXPECT_FALSE(animation.Play("Nope"));
    EXPECT_FALSE(animation.PlayQueued("Nope"));
    EXPECT_FALSE(animation.Stop("Nope"));
    EXPECT_FALSE(animation.Rewind("Nope"));
    EXPECT_FALSE(animation.IsPlaying("Nope"));
    EXPECT_EQ(animation.State("Nope"), nullptr);
    // The six calls above give five warnings, so one of them answers without logging. Adding a
    // warning to it, or dropping one from another, changes this count.
    EXPECT_EQ(_log.Count(LogLevel::Warning), 5);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "no clip named 'Nope'"));
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationTest, DeactivatingStopsEverythingAndReactivatingPlaysTheDefaultAtOnce) {
    auto idle = MoveX("Idle", 1, 0, 1, WrapMode::Loop);
    Animation& animation = BuildRig({MoveX("Wave", 1, 0, 1), idle}, true);
    animation.DefaultClip = idle;
    animation.Play("Wave", PlayMode::KeepOthers);
    H().RunFrames(1);

    animation.GetObject().SetActive(false);
    EXPECT_FALSE(animation.IsPlaying());
    // Reactivating starts the default clip, not what was playing before, so Wave does not come
    // back.
    animation.GetObject().SetActive(true);
    EXPECT_TRUE(animation.IsPlaying("Idle"));
    EXPECT_FALSE(animation.IsPlaying("Wave"));

    // Idle is playing at this point. Disabling the component stops it just as deactivating the
    // object did, and with automatic play off nothing starts when the component is enabled again.
    animation.SetPlayAutomatically(false);
    animation.SetEnabled(false);
    animation.SetEnabled(true);
    EXPECT_FALSE(animation.IsPlaying());
    H().RunFrames(1);
    EXPECT_FALSE(animation.IsPlaying()) << "a disabled animation is not advanced";
}

TEST_F(AnimationTest, CulledAnimationsKeepTheirTimeButPoseNothingWhileUnseen) {
    Animation& animation = BuildRig({MoveX("A", 2, 0, 2)});
    animation.CullingType = CullingType::BasedOnRenderers;
    bool visible = false;
    // The query reads the local flag by reference, so changing visible below takes effect at the
    // next pass.
    Animation::SetVisibilityQuery([&visible](const Object&) { return visible; });
    animation.Play("A");

    H().RunFrames(2);
    EXPECT_FLOAT_EQ(animation.State("A")->Time(), 0.5f);
    EXPECT_FLOAT_EQ(X(animation), 0);

    visible = true;
    H().RunFrames(1);
    // The time spent unseen counts: the first pose after 0.5 s hidden is the one for 0.75 s, not
    // for 0.25 s.
    EXPECT_FLOAT_EQ(X(animation), 0.75f);
}

TEST_F(AnimationTest, SampleAppliesAPoseNowAndAPosedClipHoldsIt) {
    Animation& animation = BuildRig({MoveX("A", 2, 0, 2)});
    AnimationState& state = *animation.State("A");
    // The state is enabled directly, without Play, and speed 0 keeps the time where it is set.
    // Sample then writes the pose for that time without waiting for a frame.
    state.SetEnabled(true);
    state.SetSpeed(0);
    state.SetTime(2); // snap to the end
    animation.Sample();
    EXPECT_FLOAT_EQ(X(animation), 2);

    H().RunFrames(3);
    EXPECT_TRUE(animation.IsPlaying("A")) << "a posed clip does not pass its end";
    EXPECT_FLOAT_EQ(X(animation), 2);
}

// A pose that cannot have changed is not written again, so a script's move stands; anything
// that may change what the pose would be writes it at the next pass.
TEST_F(AnimationTest, APoseAtRestIsWrittenAgainOnlyWhenSomethingChangesIt) {
    // Start brings the rig to the situation under test. After a script's move to 9, Change does
    // the one thing that may call for a new pose; an X of 9 means that nothing was written.
    struct Case {
        const char* What;
        void (*Start)(Animation& animation);
        void (*Change)(Animation& animation, bool& visible); // after a script moved x to 9
        float X;                                              // a frame after the change
    };
    const Case cases[] = {
        {"a clip holding one value rests", [](Animation& a) { a.Play("Hold"); }, [](Animation&, bool&) {}, 9},
        {"a posed clip rests until its time is set",
         [](Animation& a) {
             // Play has to come first, because it starts a stopped state from 0. With speed 0 the
             // pose then rests at x = 1, until setting the time to 2 makes the next pass write 2.
             a.Play("Posed");
             a.State("Posed")->SetSpeed(0);
             a.State("Posed")->SetTime(1);
         },
         [](Animation& a, bool&) { a.State("Posed")->SetTime(2); }, 2},
        {"playing a resting clip again poses it", [](Animation& a) { a.Play("Clamp"); },
         [](Animation& a, bool&) { a.Play("Clamp"); }, 1},
        {"stopping the clip above it poses the one below",
         [](Animation& a) {
             // Hold on layer 1 covers Clamp with its 5. Stopping it has to bring back 1, although
             // nothing about Clamp itself has changed.
             a.State("Hold")->SetLayer(1);
             a.Play("Clamp");
             a.Play("Hold", PlayMode::KeepOthers);
         },
         [](Animation& a, bool&) { a.Stop("Hold"); }, 1},
        {"a layer change poses again",
         [](Animation& a) {
             // Clamp was played last and wins with 1 while both are on one layer. Moving Hold to
             // layer 1 makes its 5 win without either clip's time mattering.
             a.Play("Hold");
             a.Play("Clamp", PlayMode::KeepOthers);
         },
         [](Animation& a, bool&) { a.State("Hold")->SetLayer(1); }, 5},
        {"a pass culled poses again once seen", [](Animation& a) { a.Play("Clamp"); },
         [](Animation& a, bool& visible) {
             // One pass is stepped by hand while the rig is hidden. The next frame sees it again
             // and must write the 1 of Clamp, although that value is the same as before the rig
             // was hidden.
             visible = false;
             a.Step(0.25f);
             visible = true;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        bool visible = true;
        Animation::SetVisibilityQuery([&visible](const Object&) { return visible; });
        Animation& animation = BuildRig({MoveX("Clamp", 1, 0, 1, WrapMode::ClampForever),
                                         MoveX("Hold", 1, 5, 5, WrapMode::Loop), MoveX("Posed", 2, 0, 2)});
        animation.CullingType = CullingType::BasedOnRenderers;
        c.Start(animation);
        // Five frames are 1.25 s, so Clamp is past its 1 s end. Hold has one value and Posed has
        // speed 0, so by now no case has a pose that still changes with time.
        H().RunFrames(5);
        animation.GetTransform().SetLocalPosition({9, 0, 0});
        H().RunFrames(1);
        c.Change(animation, visible);
        H().RunFrames(1);
        EXPECT_FLOAT_EQ(X(animation), c.X);
        H().GetWorld().Destroy(&animation.GetObject());
        H().RunFrames(1);
    }
}

// The pass visits the animations that have something to play in the order they were enabled:
// one that an earlier animation's pose starts plays in that same pass, one enabled before the
// animation that starts it waits for the next, as when every enabled animation was visited.
TEST_F(AnimationTest, AClipStartedByAnotherAnimationsPosePlaysInThePassWhenItComesLater) {
    // Being static, the pointer can be used by the setter without a capture, and it stays valid if
    // the registration outlives this test. It is null between cases, when the setter does nothing.
    static Animation* cued = nullptr;
    AnimatedProperties::RegisterBool("TestLamp", "cue", [](Component&, bool on) {
        if (on && cued != nullptr) {
            cued->Play(cued->States().front()->Name());
        }
    });
    struct Case {
        const char* What;
        bool CuedEnabledFirst;
        float X; // of the cued animation after the pass
    };
    const Case cases[] = {{"enabled after the one that cues it", false, 0.25f},
                          {"enabled before the one that cues it", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string suffix = c.CuedEnabledFirst ? "First" : "Later";
        auto cue = AddClip("Cue" + suffix, 1);
        // The single key holds the cue on from time 0, so the first pose of the cuer already
        // triggers it.
        cue->AddCurve("Panel", "TestLamp", "cue", {{0, 1}}, Interpolation::Step);
        // BuildRig returns a rig that is already enabled, so building the target before or after
        // the cuer decides its place in the pass.
        Animation* target = c.CuedEnabledFirst ? &BuildRig({MoveX("Move" + suffix, 1, 0, 1)}, false, "Target") : nullptr;
        Animation& cuer = BuildRig({cue}, false, "Cuer");
        // The lamp arrives after the rig is made, so the cue curve cannot bind at creation and is
        // bound at the first pose.
        cuer.GetObject().FindDescendant("Panel")->AddComponent<TestLamp>();
        if (target == nullptr) {
            target = &BuildRig({MoveX("Move" + suffix, 1, 0, 1)}, false, "Target");
        }
        cued = target;
        cuer.Play(cue->ClipName());
        H().RunFrames(1);
        EXPECT_TRUE(target->IsPlaying());
        // A target visited after the cuer already advances 0.25 s in this pass. One visited before
        // it has had its turn, so it is playing but still at x = 0.
        EXPECT_FLOAT_EQ(X(*target), c.X);
        H().RunFrames(1);
        EXPECT_FLOAT_EQ(X(*target), c.X + 0.25f) << "and plays on from then";
        // Cleared before the target is destroyed, so that the setter cannot reach a destroyed
        // animation.
        cued = nullptr;
        H().GetWorld().Destroy(&target->GetObject());
        H().GetWorld().Destroy(&cuer.GetObject());
        H().RunFrames(1);
    }
    _log.ExpectNoErrors();
}

TEST_F(AnimationTest, CurvesDriveDescendantsActiveFlagsAndRegisteredProperties) {
    auto clip = AddClip("Show", 1, WrapMode::Once);
    clip->AddCurve("Panel/Glow", "", "active", {{0, 0}, {0.5f, 1}}, Interpolation::Step);
    clip->AddCurve("Panel", "", "localEulerAngles.y", {{0, 0}, {1, 90}});
    clip->AddCurve("Panel", "TestLamp", "intensity", {{0, 0}, {1, 4}});
    clip->AddCurve("Panel", "TestLamp", "enabled", {{0, 1}, {0.75f, 0}}, Interpolation::Step);
    clip->AddCurve("Panel", "TestLamp", "material._Glow", {{0, 0}, {1, 1}});
    AnimationCurve tint;
    tint.Path = "Panel";
    tint.Component = "TestLamp";
    tint.Property = "tint";
    tint.Dimension = 3; // a colour without alpha keeps alpha 1
    tint.Keys = {Keyframe{0, {0, 0, 0, 0}, {}, {}}, Keyframe{1, {1, 0.5f, 0, 0}, {}, {}}};
    clip->AddCurve(tint);

    Animation& animation = BuildRig({clip});
    Object& panel = *animation.GetObject().FindDescendant("Panel");
    Object& glow = *animation.GetObject().FindDescendant("Glow");
    // The object starts switched off, so finding it active later proves that the curve switched it
    // on at 0.5 s.
    glow.SetActive(false);
    TestLamp& lamp = *panel.AddComponent<TestLamp>();
    animation.Play("Show");

    // Two frames are 0.5 s, halfway through the clip: the angle is 45, the intensity 2 and the
    // tint half of (1, 0.5, 0). The enabled curve steps to 0 at 0.75 s, so the lamp is still on.
    H().RunFrames(2);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_NEAR(panel.GetTransform().LocalEulerAngles().y, 45, 1e-3);
    EXPECT_FLOAT_EQ(lamp.Intensity, 2);
    EXPECT_TRUE(lamp.Enabled());
    EXPECT_EQ(lamp.Tint, Colour(0.5f, 0.25f, 0, 1));
    // There is one write per frame, at 0.25 s and 0.5 s. The setter gets the name without its
    // "material." prefix, and the number before the colon is the property kind as an integer.
    EXPECT_THAT(lamp.MaterialWrites, ElementsAre("_Glow=0:0.250000", "_Glow=0:0.500000"));

    // The third frame reaches 0.75 s, where the step curve switches the lamp off.
    H().RunFrames(1);
    EXPECT_FALSE(lamp.Enabled());
    _log.ExpectNoErrors();
}

TEST_F(AnimationTest, AnUnboundCurveIsReportedOnceAndTheRestStillPlays) {
    auto clip = MoveX("Faulty", 1, 0, 4);
    // This curve and the three after it each fail in a different way: no such object, no such
    // property, no such component, and a wrong number of channels. The x curve from MoveX is the
    // one that can play.
    clip->AddCurve("Missing/Child", "", "localPosition.y", {{0, 0}, {1, 1}});
    clip->AddCurve("Panel", "", "wobble", {{0, 0}, {1, 1}});
    clip->AddCurve("Panel", "TestLamp", "intensity", {{0, 0}, {1, 1}}); // Panel has no lamp
    AnimationCurve wrongKind;
    wrongKind.Path = "";
    wrongKind.Property = "localScale.x";
    wrongKind.Dimension = 3;
    wrongKind.Keys = {Keyframe{}};
    clip->AddCurve(wrongKind);

    Animation& first = BuildRig({clip}, false, "First");
    Animation& second = BuildRig({clip}, false, "Second");
    first.Play("Faulty");
    second.Play("Faulty");
    H().RunFrames(3);

    // Three frames are 0.75 s, and 0.75 * 4 = 3 on both rigs: the curves that fail do not hold
    // back the one that binds.
    EXPECT_FLOAT_EQ(X(first), 3);
    EXPECT_FLOAT_EQ(X(second), 3);
    // Four bad curves give four errors, although two rigs play the clip for three frames.
    // Reporting per rig would give eight, and reporting per frame even more.
    EXPECT_EQ(_log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Clip 'Faulty': path 'Missing/Child' property 'localPosition.y'"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "path 'Panel' property 'wobble' skipped: no such property"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "property 'TestLamp.intensity' skipped: the object has no TestLamp"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "takes a float, the curve has 3 channels"));
}

// Bindings are taken as the animation is made, so that a first play in the middle of a run
// finds nothing; what the rig lacks then is looked for again at the first pose, and only a
// binding missing then is reported.
TEST_F(AnimationTest, BindingsAreTakenAtCreationAndWhatIsMissingAtTheFirstPose) {
    struct Case {
        const char* What;
        const char* Path;
        void (*Change)(Harness& harness, Object& rig); // after creation, before the first play
        const char* Animated; // the object whose y the clip moves, or null
        int Errors;
    };
    const Case cases[] = {
        {"a child renamed after creation is still the one animated", "Panel",
         [](Harness&, Object& rig) { rig.FindDescendant("Panel")->SetName("Renamed"); }, "Renamed", 0},
        {"a child added after creation is found at the first pose", "Late",
         [](Harness& harness, Object& rig) { harness.GetWorld().Create("Late", &rig); }, "Late", 0},
        {"a child missing at both is reported at the first pose", "Never", [](Harness&, Object&) {}, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        _log.Clear();
        auto clip = AddClip(std::string("Rise") + c.Path, 1);
        clip->AddCurve(c.Path, "", "localPosition.y", {{0, 0}, {1, 4}});
        Animation& animation = BuildRig({clip});
        Object& rig = animation.GetObject();
        // Nothing plays in this frame, so no pose is written and a missing binding is not reported
        // yet. The change then comes after creation but before the first pose.
        H().RunFrames(1);
        c.Change(H(), rig);
        EXPECT_EQ(_log.Count(LogLevel::Error), 0) << "nothing is reported before the first pose";

        animation.Play(clip->ClipName());
        H().RunFrames(2);
        EXPECT_EQ(_log.Count(LogLevel::Error), c.Errors);
        // After 0.5 s y is 2, so any value above 0 shows that the curve was bound. The renamed
        // child is looked up by its new name, which shows that the binding follows the object and
        // not the path.
        if (c.Animated != nullptr) {
            EXPECT_GT(rig.FindDescendant(c.Animated)->GetTransform().LocalPosition().y, 0);
        }
        H().GetWorld().Destroy(&rig);
        H().RunFrames(1);
    }
}

// The player keeps each animated object's transform beside its handle; once the object is gone
// its curves pose nothing and the rest play on.
TEST_F(AnimationTest, ACurvesObjectDestroyedMidPlayIsLeftAloneAndTheRestPlayOn) {
    auto clip = MoveX("Slide", 2, 0, 8);
    clip->AddCurve("Panel", "", "localPosition.y", {{0, 0}, {2, 4}});
    Animation& animation = BuildRig({clip});
    animation.Play("Slide");
    H().RunFrames(2);
    // Both curves were bound and playing for 0.5 s before the object of one is taken away.
    H().GetWorld().Destroy(animation.GetObject().FindDescendant("Panel"));
    H().RunFrames(3);
    // Five frames in all are 1.25 s, and x gains 4 a second, so it is 5: the clip has lost no time
    // to the destroyed object.
    EXPECT_FLOAT_EQ(X(animation), 5);
    EXPECT_EQ(animation.GetObject().FindDescendant("Panel"), nullptr);
    _log.ExpectNoErrors();
}

TEST_F(AnimationTest, AClipCurveThatDeactivatesTheAnimatedObjectStopsTheAnimation) {
    auto clip = AddClip("Vanish", 1, WrapMode::Loop);
    clip->AddCurve("", "", "active", {{0, 1}, {0.25f, 0}}, Interpolation::Step);
    Animation& animation = BuildRig({clip});
    animation.Play("Vanish");
    // The first frame reaches 0.25 s, where the clip switches off the very object it plays on in
    // the middle of the pass. The clip loops, so it could not have ended by itself; the second
    // frame shows that nothing carries on afterwards.
    H().RunFrames(2);
    EXPECT_FALSE(animation.GetObject().ActiveSelf());
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationTest, FinishClipJumpsToTheEndPose) {
    Animation& animation = BuildRig({MoveX("A", 3, 0, 6), MoveX("B", 1, 7, 7)});
    animation.Play("A");
    animation.PlayQueued("B");
    // Played by frames, A would need twelve of them to end. Here its end pose of 6 is in place at
    // once and A is stopped, while the queued B has started after one further pass.
    FinishClip(animation, "A");
    EXPECT_FLOAT_EQ(X(animation), 6);
    EXPECT_FALSE(animation.IsPlaying("A"));
    H().RunFrames(1);
    EXPECT_TRUE(animation.IsPlaying("B"));
    EXPECT_TRUE(InspectStates(animation)[1].Enabled);
}

TEST_F(AnimationTest, ContentConfiguresClipsDefaultAndCulling) {
    // The door's animation is culled by its renderers, so the query has to report it visible
    // before any pose is written.
    Animation::SetVisibilityQuery([](const Object&) { return true; });
    const AsyncOp<Scene> load = H().LoadScene("Doorway");
    ASSERT_TRUE(load.IsDone() && !load.Failed());
    Object* door = H().GetWorld().Find("Door");
    ASSERT_NE(door, nullptr);
    Animation& animation = *door->GetComponent<Animation>();

    EXPECT_EQ(animation.ClipCount(), 2);
    std::vector<std::string> names;
    for (const auto& state : animation.States()) {
        names.push_back(state->Name());
    }
    EXPECT_THAT(names, ElementsAre("Slide", "Spin"));
    EXPECT_EQ(animation.CullingType, CullingType::BasedOnRenderers);
    // Nothing here calls Play for Spin: the loaded content alone has started it.
    EXPECT_TRUE(animation.IsPlaying("Spin"));

    H().RunFrames(2);
    // Spin turns a full circle in 4 s.
    EXPECT_NEAR(door->GetTransform().LocalEulerAngles().y, animation.State("Spin")->Time() * 90, 1e-3);

    // Spin has to stop so that Slide plays alone. Four frames take Slide to 1 s, which the
    // position and scale below belong to.
    animation.Play("Slide", PlayMode::StopAll);
    H().RunFrames(4);
    Object& panel = *door->FindDescendant("Panel");
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 2);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().y, 1.5f);
    EXPECT_TRUE(door->FindDescendant("Glow")->ActiveSelf());
    _log.ExpectNoErrors();
}

} // namespace
} // namespace engine::test
