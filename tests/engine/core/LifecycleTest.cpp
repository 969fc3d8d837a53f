/*
 * Pins down the order in which objects and components are created, enabled, started, called per
 * frame, disabled and destroyed. Recorder components write their callbacks into one shared list, a
 * test drives the world through the harness, and TakeNotes hands over what has been noted since it
 * was last called. Many tests therefore call TakeNotes just before the step they examine, to drop
 * the setup notes. Hooks let a test act from inside a callback, which is how changes made in the
 * middle of a phase or of the destruction pass are covered. Queries and cloning are checked too.
 */
#include "Recorder.h"

#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Only the disable and destroy notes, for tests of the destruction pass.
std::vector<std::string> TakeEndings() {
    std::vector<std::string> endings;
    // TakeNotes empties the shared list, so the notes filtered out here are gone as well and
    // cannot be checked afterwards.
    for (const std::string& note : TakeNotes()) {
        if (note.ends_with(":Disable") || note.ends_with(":Destroy")) {
            endings.push_back(note);
        }
    }
    return endings;
}

// Only the frame calls, for tests of the order within a phase.
std::vector<std::string> TakeFrameCalls() {
    std::vector<std::string> frames;
    for (const std::string& note : TakeNotes()) {
        if (note.ends_with(":Frame")) {
            frames.push_back(note);
        }
    }
    return frames;
}

// The note list is static and outlives a test, so it is emptied on both sides of the test body.
// The constructor body runs after the harness is built, which also drops anything noted during its
// setup.
class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { TakeNotes(); }
    ~LifecycleTest() override { TakeNotes(); }
    Harness harness;
    // Refers into the harness, so it must stay declared after it: members are initialized in
    // declaration order.
    World& world = harness.GetWorld();
};

TEST_F(LifecycleTest, CreationBatchCreatesEverythingBeforeEnablingAndBeforeReturning) {
    // Build holds the callbacks back until the lambda returns, which is why the tags set after
    // AddComponent already show in the Create notes. Then the whole tree gets Create in pre-order,
    // and only after that Enable.
    harness.Build("Root", [](Object& root) {
        root.AddComponent<Recorder>()->Tag = "A";
        root.AddComponent<Recorder>()->Tag = "B";
        Object* child = World::Current().CreateInert("Child", &root);
        child->AddComponent<Recorder>()->Tag = "C";
    });
    EXPECT_THAT(TakeNotes(), ElementsAre("A:Create", "B:Create", "C:Create", "A:Enable", "B:Enable", "C:Enable"));
}

TEST_F(LifecycleTest, EnableHandlerSeesSiblingsAndChildrenCreated) {
    std::vector<std::string> seen;
    harness.Build("Root", [&seen](Object& root) {
        root.AddComponent<Recorder>()->OnEnableHook = [&seen](Recorder& self) {
            // Recorder notes the callback before running the hook, so the notes taken here end
            // with Root:Enable. The child is already created at this point but not yet enabled.
            seen = TakeNotes();
            self.Note("checked");
        };
        World::Current().CreateInert("Child", &root)->AddComponent<Recorder>();
    });
    EXPECT_THAT(seen, ElementsAre("Root:Create", "Child:Create", "Root:Enable"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActive) {
    Ref<Object> root = harness.Build("Root", [](Object& root) {
        Object* child = World::Current().CreateInert("Child", &root);
        child->AddComponent<Recorder>();
        child->SetActive(false);
    });
    EXPECT_TRUE(TakeNotes().empty());
    harness.RunFrames(2);
    EXPECT_TRUE(TakeNotes().empty());
    // Create and Enable run inside this call, without waiting for a frame. Start is left to the
    // next frame, where it comes before the first fixed step.
    root->Child(0)->SetActive(true);
    EXPECT_THAT(TakeNotes(), ElementsAre("Child:Create", "Child:Enable"));
    harness.RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("Child:Start", "Child:Fixed", "Child:Frame", "Child:Late"));
}

TEST_F(LifecycleTest, ComponentDisabledInCreateGetsNoEnableStartOrCalls) {
    harness.Build("Root", [](Object& root) {
        // Switching off inside Create comes before the batch reaches its Enable step, so the
        // component is passed over there and never becomes due for Start.
        root.AddComponent<Recorder>()->OnCreateHook = [](Recorder& self) { self.SetEnabled(false); };
    });
    harness.RunFrames(3);
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Create"));
}

TEST_F(LifecycleTest, StartRunsOnceAfterEnableAndBeforeFirstCall) {
    harness.Build("Root", [](Object& root) { root.AddComponent<Recorder>(); });
    harness.SetNextDelta(0.01); // no fixed step this frame
    harness.RunFrames(1);
    // This frame has the default length, which is enough for a fixed step, so Fixed appears ahead
    // of the second Frame. Start does not come again.
    harness.RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Create", "Root:Enable", "Root:Start", "Root:Frame", "Root:Late",
                                         "Root:Fixed", "Root:Frame", "Root:Late"));
}

// Sets its tag in the constructor because AddComponent on an active object runs Create and Enable
// before it returns. A tag set by the caller would come too late for those two notes.
struct Newcomer : Recorder {
    Newcomer() { Tag = "New"; }
};

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsAtTheLateFlushOfThatFrame) {
    harness.Build("Root", [](Object& root) {
        root.AddComponent<Recorder>()->OnFrameHook = [](Recorder& self) {
            self.OnFrameHook = nullptr;
            self.GetObject().AddComponent<Newcomer>();
        };
    });
    harness.SetNextDelta(0.01);
    TakeNotes();
    harness.RunFrames(1);
    // New is created and enabled inside Root's frame call, then started before the late phase
    // begins. It gets Late in this frame but no Frame call until the next one.
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Start", "Root:Frame", "New:Create", "New:Enable", "New:Start",
                                         "Root:Late", "New:Late"));
}

TEST_F(LifecycleTest, NeverEnabledComponentNeverStarts) {
    // Switched off before the batch runs: Create still happens, but without Enable there is no
    // Start either.
    harness.Build("Root", [](Object& root) { root.AddComponent<Recorder>()->SetEnabled(false); });
    harness.RunFrames(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Create"));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    Ref<Object> root = harness.Build("Root", [](Object& root) {
        root.AddComponent<Recorder>();
        World::Current().CreateInert("Child", &root)->AddComponent<Recorder>();
    });
    // Taken while the tree is intact, to show later that destroying the root also frees the
    // components of its children.
    Ref<Recorder> child = Ref<Recorder>(root->Child(0)->GetComponent<Recorder>());
    harness.RunFrames(1);
    TakeNotes();
    world.Destroy(root.Get());
    EXPECT_TRUE(root);
    EXPECT_TRUE(root->IsPendingDestroy());
    world.Destroy(root.Get()); // a second request is a no-op
    harness.SetNextDelta(0.01);
    harness.RunFrames(1);
    // Pending objects are skipped by the frame calls; disable then destroy, both pre-order.
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Disable", "Child:Disable", "Root:Destroy", "Child:Destroy"));
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_TRUE(root == nullptr);
    EXPECT_EQ(world.Find("Root"), nullptr);
}

TEST_F(LifecycleTest, DestroyRequestedDuringThePassJoinsIt) {
    Ref<Object> other = world.Create("Other");
    other->AddComponent<Recorder>();
    Ref<Object> first = world.Create("First");
    // Destroying Other from First's destroy callback adds it to the pass already running, so it is
    // gone in the same frame. It goes through its own disable and destroy after First has finished
    // both, unlike a child, whose disable comes before its parent's destroy.
    first->AddComponent<Recorder>()->OnDestroyHook = [other](Recorder&) { World::Current().Destroy(other.Get()); };
    harness.RunFrames(1);
    TakeNotes();
    world.Destroy(first.Get());
    harness.RunFrames(1);
    EXPECT_FALSE(other);
    EXPECT_THAT(TakeEndings(), ElementsAre("First:Disable", "First:Destroy", "Other:Disable", "Other:Destroy"));
}

TEST_F(LifecycleTest, DestroyingOwnObjectInCreateIsAllowed) {
    Ref<Object> root = harness.Build("Root", [](Object& root) {
        root.AddComponent<Recorder>()->OnCreateHook = [](Recorder& self) { World::Current().Destroy(&self.GetObject()); };
    });
    harness.RunFrames(1);
    EXPECT_FALSE(root);
    // The object was never enabled, so there is no Disable to match; Create is still paired with
    // Destroy.
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Create", "Root:Destroy"));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    Ref<Object> root = world.Create("Root");
    Ref<Recorder> doomed = root->AddComponent<Recorder>();
    doomed->Tag = "Doomed";
    root->AddComponent<Recorder>()->Tag = "Kept";
    harness.RunFrames(1);
    TakeNotes();
    // Passing a component rather than an object frees just that component, at the end of the frame
    // as well.
    world.Destroy(doomed.Get());
    harness.RunFrames(1);
    EXPECT_FALSE(doomed);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Components().size(), 1u);
    EXPECT_THAT(TakeEndings(), ElementsAre("Doomed:Disable", "Doomed:Destroy"));
}

TEST_F(LifecycleTest, SetActiveIsSynchronousInPreOrder) {
    Ref<Object> root = harness.Build("Root", [](Object& root) {
        root.AddComponent<Recorder>();
        Object* child = World::Current().CreateInert("Child", &root);
        child->AddComponent<Recorder>();
        World::Current().CreateInert("Grandchild", child)->AddComponent<Recorder>();
    });
    TakeNotes();
    root->SetActive(false);
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Disable", "Child:Disable", "Grandchild:Disable"));
    // The child's own flag stays true, but activity in the hierarchy also needs every ancestor to
    // be active. Keeping the two apart lets the root's return bring the child back.
    EXPECT_FALSE(root->Child(0)->ActiveInHierarchy());
    EXPECT_TRUE(root->Child(0)->ActiveSelf());
    root->SetActive(true);
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Enable", "Child:Enable", "Grandchild:Enable"));
}

TEST_F(LifecycleTest, ReentrantActivationIsRecheckedPerObject) {
    Ref<Object> root = harness.Build("Root", [](Object& root) {
        root.AddComponent<Recorder>();
        World::Current().CreateInert("Child", &root)->AddComponent<Recorder>();
    });
    // Runs inside the outer SetActive(false), when the root has been disabled and the child has
    // not been visited. The nested call enables the root again, and the outer walk then looks at
    // the child's current state instead of the one it started with.
    root->GetComponent<Recorder>()->OnDisableHook = [](Recorder& self) { self.GetObject().SetActive(true); };
    TakeNotes();
    root->SetActive(false);
    // The root re-activated itself before the child's turn: the child stays enabled.
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Disable", "Root:Enable"));
    EXPECT_TRUE(root->Child(0)->ActiveInHierarchy());
}

TEST_F(LifecycleTest, EnabledSetterCallsBackAtOnce) {
    Ref<Object> root = world.Create("Root");
    Ref<Recorder> recorder = root->AddComponent<Recorder>();
    TakeNotes();
    recorder->SetEnabled(false);
    // Setting the value it already has calls nothing back, so only one Disable is noted.
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Disable", "Root:Enable"));
}

TEST_F(LifecycleTest, HandlesReadNoneAfterTheirTargetIsFreedEvenWhenTheSlotIsReused) {
    Ref<Object> first = world.Create("First");
    world.Destroy(first.Get());
    harness.RunFrames(1);
    // Made after the first object was freed, so it may take over the same slot. The old handle
    // must neither read as live again nor compare equal to the new one.
    Ref<Object> second = world.Create("Second");
    EXPECT_FALSE(first);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_TRUE(second);
    EXPECT_FALSE(first == second);
    // Going through an empty handle throws rather than touching freed storage.
    EXPECT_THROW(first->Name(), std::logic_error);
}

TEST_F(LifecycleTest, ReparentingIntoAnInactiveParentDisables) {
    Ref<Object> hidden = world.Create("Hidden");
    hidden->SetActive(false);
    Ref<Object> mover = world.Create("Mover");
    mover->AddComponent<Recorder>();
    TakeNotes();
    // Moving under an inactive parent changes the mover's activity in the hierarchy, though its
    // own flag is untouched, so the callback runs at once. Moving back out reverses it.
    mover->SetParent(hidden.Get());
    EXPECT_THAT(TakeNotes(), ElementsAre("Mover:Disable"));
    mover->SetParent(nullptr);
    EXPECT_THAT(TakeNotes(), ElementsAre("Mover:Enable"));
    EXPECT_EQ(world.Roots().back(), mover.Get());
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheLoopGoesOn) {
    // With rethrowing off, an exception from a callback is logged and the frame carries on; left
    // on, it would leave RunFrames and end the test.
    world.SetRethrow(false);
    Ref<Object> root = world.Create("Root");
    root->AddComponent<Recorder>()->OnFrameHook = [](Recorder&) { throw std::runtime_error("boom"); };
    root->AddComponent<Recorder>()->Tag = "Second";
    LogCapture capture;
    harness.RunFrames(2);
    // One error for each of the two frames: a component that throws is not switched off and is
    // called again in the next frame.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    const auto notes = TakeNotes();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Second:Frame"), 2);
}

TEST_F(LifecycleTest, TeardownDestroysEverythingWithCallbacks) {
    world.Create("Root")->AddComponent<Recorder>();
    TakeNotes();
    harness.Teardown();
    EXPECT_THAT(TakeNotes(), ElementsAre("Root:Disable", "Root:Destroy"));
}

// Priority belongs to the component type, so these two exist to be ordered against each other
// without changing Recorder itself.
struct Early : Recorder {};
struct Late : Recorder {};

TEST_F(LifecycleTest, PhaseOrderFollowsTypePriorityThenCreation) {
    ComponentTypeOf<Early>().Priority = -10;
    ComponentTypeOf<Late>().Priority = 0;
    Ref<Object> root = world.Create("Root");
    root->AddComponent<Late>()->Tag = "L1";
    root->AddComponent<Early>()->Tag = "E1";
    root->AddComponent<Late>()->Tag = "L2";
    root->AddComponent<Early>()->Tag = "E2";
    harness.SetNextDelta(0.01);
    harness.RunFrames(1);
    // Creation order was L1, E1, L2, E2. The lower priority, -10, brings both Early components to
    // the front, and within one type creation order remains.
    EXPECT_THAT(TakeFrameCalls(), ElementsAre("E1:Frame", "E2:Frame", "L1:Frame", "L2:Frame"));
    // The priority is kept with the type and not with the world, so it has to be put back or later
    // tests would run with it.
    ComponentTypeOf<Early>().Priority = 0;
}

// A component made during a phase lands in the phase's list ahead of the one running (a lower
// priority goes first); the phase still calls each component it began with exactly once, and a
// second one made in the same phase shifts nothing either.
TEST_F(LifecycleTest, AComponentMadeAheadOfTheRunningOneDuringAPhaseShiftsNoCall) {
    struct Case {
        std::vector<std::string> Made;
        std::vector<std::string> FrameCalls;
    };
    // Each expected list spans two frames. With one component made, the first frame calls Maker
    // and After only; the second calls Made first, because its priority of -10 puts it ahead of
    // both.
    const Case cases[] = {
        {{"Made"}, {"Maker:Frame", "After:Frame", "Made:Frame", "Maker:Frame", "After:Frame"}},
        {{"Made", "Made2"},
         {"Maker:Frame", "After:Frame", "Made:Frame", "Made2:Frame", "Maker:Frame", "After:Frame"}},
    };
    ComponentTypeOf<Early>().Priority = -10;
    for (const Case& c : cases) {
        Ref<Object> root = world.Create("Root");
        Recorder* maker = root->AddComponent<Recorder>().Get();
        maker->Tag = "Maker";
        root->AddComponent<Recorder>()->Tag = "After";
        harness.SetNextDelta(0.01);
        // Lets both components start and have one frame before the measured ones, so that Maker
        // adds to a list already in use.
        harness.RunFrames(1);
        TakeNotes();
        maker->OnFrameHook = [&c](Recorder& self) {
            self.OnFrameHook = nullptr;
            for (const std::string& tag : c.Made) {
                // Create and Enable have already been noted under the object's name when the tag
                // is set. That does no harm here, as only the Frame notes are compared.
                self.GetObject().AddComponent<Early>()->Tag = tag;
            }
        };
        harness.SetNextDelta(0.01);
        harness.RunFrames(2);
        EXPECT_EQ(TakeFrameCalls(), c.FrameCalls) << c.Made.size() << " made";
        // Frees this case's components before the next case, since leftovers would add their own
        // calls to its list.
        world.Destroy(root.Get());
        harness.RunFrames(1);
        TakeNotes();
    }
    ComponentTypeOf<Early>().Priority = 0;
}

// The middle component of three switches components off and on from inside its frame call. A
// phase calls whatever is enabled when it reaches it, once; what it has passed waits for the
// next frame, wherever the switching moves the components it still has to call.
TEST_F(LifecycleTest, SwitchingComponentsDuringAPhaseCallsEachAtMostOnceInOrder) {
    struct Switch {
        const char* Tag;
        bool Enabled;
    };
    struct Case {
        const char* Name;
        std::vector<std::string> OffBefore; // switched off before the frame
        std::vector<Switch> Switches;        // done by B in its frame call
        std::vector<std::string> FrameCalls;
    };
    // B does the switching, so A has been passed and C is still to come. C switched on by B is
    // called in the same frame; A switched on by B is not, which leaves B and C. Switching a
    // component off and on again must neither skip C nor call A or B a second time.
    const Case cases[] = {
        {"a later one off", {}, {{"C", false}}, {"A:Frame", "B:Frame"}},
        {"a later one on again", {"C"}, {{"C", true}}, {"A:Frame", "B:Frame", "C:Frame"}},
        {"a later one off and on", {}, {{"C", false}, {"C", true}}, {"A:Frame", "B:Frame", "C:Frame"}},
        {"itself off and on", {}, {{"B", false}, {"B", true}}, {"A:Frame", "B:Frame", "C:Frame"}},
        {"itself off", {}, {{"B", false}}, {"A:Frame", "B:Frame", "C:Frame"}},
        {"an earlier one off", {}, {{"A", false}}, {"A:Frame", "B:Frame", "C:Frame"}},
        {"an earlier one on again", {"A"}, {{"A", true}}, {"B:Frame", "C:Frame"}},
        {"itself and an earlier one off, then both on", {}, {{"A", false}, {"B", false}, {"A", true}, {"B", true}},
         {"A:Frame", "B:Frame", "C:Frame"}},
    };
    for (const Case& c : cases) {
        Ref<Object> root = world.Create("Root");
        std::map<std::string, Recorder*> byTag;
        for (const char* tag : {"A", "B", "C"}) {
            Recorder* recorder = root->AddComponent<Recorder>().Get();
            recorder->Tag = tag;
            byTag[tag] = recorder;
        }
        harness.SetNextDelta(0.01);
        harness.RunFrames(1);
        // Done after the warm-up frame, so these components have been started and switching them
        // on again brings only their frame calls back.
        for (const std::string& tag : c.OffBefore) {
            byTag[tag]->SetEnabled(false);
        }
        byTag["B"]->OnFrameHook = [&c, &byTag](Recorder& self) {
            self.OnFrameHook = nullptr;
            for (const Switch& change : c.Switches) {
                byTag[change.Tag]->SetEnabled(change.Enabled);
            }
        };
        TakeNotes();
        harness.RunFrames(1);
        EXPECT_EQ(TakeFrameCalls(), c.FrameCalls) << c.Name;
        // The next frame calls whatever ended enabled, in creation order.
        std::vector<std::string> next;
        // Built from the state after the switching: for "an earlier one off" it is B and C, and
        // for "an earlier one on again" it is all three, since A has only been waiting.
        for (const char* tag : {"A", "B", "C"}) {
            if (byTag[tag]->Enabled()) {
                next.push_back(std::string(tag) + ":Frame");
            }
        }
        harness.RunFrames(1);
        EXPECT_EQ(TakeFrameCalls(), next) << c.Name << ", the next frame";
        world.Destroy(root.Get());
        harness.RunFrames(1);
        TakeNotes();
    }
}

TEST_F(LifecycleTest, QueriesFollowActiveRules) {
    Ref<Object> root = harness.Build("Root", [](Object& root) {
        Object* off = World::Current().CreateInert("Off", &root);
        off->AddComponent<Recorder>()->Tag = "Hidden";
        off->SetActive(false);
        World::Current().CreateInert("On", &root)->AddComponent<Early>()->Tag = "Shown";
    });
    // Off is the first child, yet its component is skipped because inactive objects count only
    // when true is passed. With true, the walk reaches Hidden first.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->Tag, "Shown"); // derived types match
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->Tag, "Hidden");
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // Looks at the object itself and not at its children.
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    // FindDescendant also finds inactive objects, whereas a search by name through the world does
    // not.
    EXPECT_NE(root->FindDescendant("Off"), nullptr);
    EXPECT_EQ(world.Find("Off"), nullptr);
    EXPECT_EQ(world.Find("On"), root->Child(1));
}

// One walk for many names finds what a Find for each would: the first active live object in
// creation order, none for a hidden, inert, destroyed or missing name, the same for a name twice,
// long names too.
TEST_F(LifecycleTest, FindEachAgreesWithFindForEveryName) {
    Ref<Object> root = harness.Build("Root", [](Object& root) {
        World::Current().CreateInert("Off", &root)->SetActive(false);
        World::Current().CreateInert("Twin", &root);
        World::Current().CreateInert("Twin", &root);
        World::Current().CreateInert("Gone", &root);
        World::Current().CreateInert(std::string(70, 'L'), &root);
    });
    world.CreateInert("Inert");
    // No frame runs after this, so Gone still exists and is only pending; a search must already
    // leave it out.
    world.Destroy(root->Child(3));
    const std::vector<std::string> names = {"Twin", "Off", "Missing", "Root", "Twin", "Inert", "Gone", "", std::string(70, 'L')};
    const std::vector<Object*> found = world.FindEach(names);
    ASSERT_EQ(found.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(found[i], world.Find(names[i])) << names[i];
    }
    // Both requests for Twin give the earlier of the two twins, child 1. A repeated name does not
    // move on to the next match.
    EXPECT_EQ(found[0], root->Child(1));
    EXPECT_EQ(found[4], root->Child(1));
    EXPECT_EQ(found[3], root.Get());
    EXPECT_EQ(found[8], root->Child(4));
    EXPECT_TRUE(world.FindEach({}).empty());
}

TEST_F(LifecycleTest, CloneIsNamedCopiedAndSetUpBeforeItReturns) {
    Ref<Object> source = world.Create("Source");
    source->GetTransform().SetLocalPosition(Vector3(1, 2, 3));
    source->SetLayer(8);
    Object* child = world.Create("Part", source.Get()).Get();
    // Switched off on the source so that the copy can show that the enabled state is carried over:
    // cloning then notes a Create but no Enable.
    child->AddComponent<Recorder>()->SetEnabled(false);
    TakeNotes();
    Ref<Object> copy = world.Clone(*source);
    EXPECT_THAT(TakeNotes(), ElementsAre("Part:Create"));
    // Only the root of the copy gets the suffix; the child keeps its name.
    EXPECT_EQ(copy->Name(), "Source(Clone)");
    EXPECT_EQ(copy->Child(0)->Name(), "Part");
    EXPECT_EQ(copy->Layer(), 8);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_FALSE(copy->Child(0)->GetComponent<Recorder>()->Enabled());
    // A position given to Clone replaces the source's (1, 2, 3).
    Ref<Object> placed = world.Clone(*source, nullptr, Vector3(5, 0, 0));
    EXPECT_EQ(placed->GetTransform().Position(), Vector3(5, 0, 0));
}

} // namespace
} // namespace engine::test
