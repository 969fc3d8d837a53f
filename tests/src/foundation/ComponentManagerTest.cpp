/*
 * Drives the component managers with probe components that count their lifecycle calls. A manager
 * gathers its components when its tree is created, then takes them through initialise, reset, run
 * and close down, and the tests compare the counts after each stage. Run needs a finished
 * initialise first, while a later reset and run can follow a close down without initialising
 * again. A second, typed fixture checks that the scene managers share the same rules for their
 * single instance.
 */
#include "foundation/ComponentManager.h"
#include "foundation/FrontendComponentManager.h"
#include "foundation/HillComponentManager.h"
#include "foundation/InGameComponentManager.h"
#include "foundation/ManagedComponent.h"
#include "foundation/QuibComponentManager.h"

#include "engine/content/TypeList.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace squelbo {
namespace {

using namespace engine;

// Counts every lifecycle call and, when started, notes which of its peers were enabled.
class Probe : public ManagedComponent {
public:
    // How many more DoInitialise calls answer false before one succeeds. With 2, the component
    // needs three calls.
    int FalseReturnsLeft = 0;
    int Awakes = 0;
    int Initialises = 0;
    int Resets = 0;
    int Starts = 0;
    int Frames = 0;
    bool AwakeWasDisabled = false;
    // Empty unless a test fills it, in which case OnRunStarted records one flag per peer in the
    // same order.
    std::vector<Probe*> Peers;
    std::vector<bool> PeersEnabledAtStart;

    void ResetForRun() override { ++Resets; }
    void OnFrame() override { ++Frames; }

protected:
    void OnAwake() override {
        ++Awakes;
        AwakeWasDisabled = !Enabled();
    }
    bool DoInitialise() override {
        ++Initialises;
        if (FalseReturnsLeft > 0) {
            --FalseReturnsLeft;
            return false;
        }
        return true;
    }
    void OnRunStarted() override {
        ++Starts;
        // Keeps only the latest start, so a second run doesn't append to the first one's flags.
        PeersEnabledAtStart.clear();
        for (const Probe* peer : Peers) {
            PeersEnabledAtStart.push_back(peer->Enabled());
        }
    }
};

class ComponentManagerTest : public ::testing::Test {
protected:
    // The harness member already exists when this body runs, and the types are registered before
    // any test builds its tree.
    ComponentManagerTest() { engine::TypeList::RegisterAll(); }

    // Root (manager + probe) -> A (two probes), B (inactive, probe), C (probe) -> D (probe).
    void BuildTree() {
        harness.Build("Root", [this](Object& root) {
            World& world = harness.GetWorld();
            rootProbe = root.AddComponent<Probe>().Get();
            manager = root.AddComponent<HillComponentManager>().Get();
            Object* a = world.CreateInert("A", &root);
            aFirst = a->AddComponent<Probe>().Get();
            aSecond = a->AddComponent<Probe>().Get();
            Object* b = world.CreateInert("B", &root);
            // Switched off while the tree is still being built, so the manager finds B inactive
            // when it gathers.
            b->SetActive(false);
            inactive = b->AddComponent<Probe>().Get();
            Object* c = world.CreateInert("C", &root);
            cProbe = c->AddComponent<Probe>().Get();
            dProbe = world.CreateInert("D", c)->AddComponent<Probe>().Get();
        });
    }

    // The probes the manager is expected to drive, in its order: aSecond is left out as the second
    // on its object, and B's probe because B is inactive. Call it after BuildTree, since the
    // pointers are null until then.
    std::vector<Probe*> Driven() const { return {rootProbe, aFirst, cProbe, dProbe}; }

    engine::test::LogCapture log;
    engine::test::Harness harness;
    HillComponentManager* manager = nullptr;
    Probe* rootProbe = nullptr;
    Probe* aFirst = nullptr;
    Probe* aSecond = nullptr;
    Probe* inactive = nullptr;
    Probe* cProbe = nullptr;
    Probe* dProbe = nullptr;
};

TEST_F(ComponentManagerTest, GathersFirstManagedComponentOfEachActiveObjectInDepthFirstOrder) {
    BuildTree();
    std::vector<ManagedComponent*> gathered;
    for (const auto& handle : manager->Components()) {
        gathered.push_back(handle.Get());
    }
    EXPECT_EQ(gathered, (std::vector<ManagedComponent*>{rootProbe, aFirst, cProbe, dProbe}));
    EXPECT_FALSE(manager->Initialised());
    // aSecond is checked here too: it wakes, and wakes disabled, although the manager didn't
    // gather it.
    for (Probe* probe : {rootProbe, aFirst, aSecond, cProbe, dProbe}) {
        EXPECT_EQ(probe->Awakes, 1);
        EXPECT_TRUE(probe->AwakeWasDisabled);
        EXPECT_FALSE(probe->Enabled());
        EXPECT_FALSE(probe->Initialised());
    }
    EXPECT_EQ(inactive->Awakes, 0); // creation waits for activation
    log.ExpectNoErrors();
}

TEST_F(ComponentManagerTest, LeftOutComponentsStayUndriven) {
    BuildTree();
    // Activation lets the probe wake, hence the one Awake expected below, but the list was fixed
    // at creation and doesn't grow.
    inactive->GetObject().SetActive(true); // activated after gathering
    manager->Initialise();
    manager->ResetForRun();
    manager->Run();
    harness.RunFrames(2);
    for (Probe* probe : {inactive, aSecond}) {
        EXPECT_EQ(probe->Initialises, 0);
        EXPECT_EQ(probe->Resets, 0);
        EXPECT_EQ(probe->Starts, 0);
        EXPECT_FALSE(probe->Enabled());
        EXPECT_EQ(probe->Frames, 0);
    }
    EXPECT_EQ(inactive->Awakes, 1);
}

TEST_F(ComponentManagerTest, InitialiseRepeatsEachComponentUntilDoneAndOnlyOnce) {
    BuildTree();
    aFirst->FalseReturnsLeft = 2;
    EXPECT_TRUE(manager->Initialise());
    EXPECT_TRUE(manager->Initialised());
    // Two false answers and then a true one, all within the single Initialise call above.
    EXPECT_EQ(aFirst->Initialises, 3);
    for (Probe* probe : Driven()) {
        EXPECT_TRUE(probe->Initialised());
    }
    // A repeated call still reports success but reaches no component, so the counts stay as they
    // were.
    EXPECT_TRUE(manager->Initialise());
    EXPECT_EQ(aFirst->Initialises, 3);
    EXPECT_EQ(rootProbe->Initialises, 1);
}

TEST_F(ComponentManagerTest, IncrementalInitialiseMakesOneCallPerStepAndReportsDoneAfterwards) {
    BuildTree();
    aFirst->FalseReturnsLeft = 1;
    int steps = 0;
    // The step that finishes the last component still returns false; only the next call returns
    // true. Here five calls return false and the sixth ends the loop.
    while (!manager->IncrementalInitialise()) {
        ++steps;
        ASSERT_FALSE(manager->Initialised());
        // Stops the test if the manager never reports that it is done, instead of looping forever.
        ASSERT_LT(steps, 10);
    }
    EXPECT_EQ(steps, 5); // root, A twice, C, D
    EXPECT_TRUE(manager->Initialised());
    EXPECT_EQ(aFirst->Initialises, 2);
}

TEST_F(ComponentManagerTest, RunBeforeInitialiseLogsAndTouchesNothing) {
    BuildTree();
    manager->Run();
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Run called early on ComponentManger - Make sure Initialse() returns true first"));
    harness.RunFrames(1);
    for (Probe* probe : Driven()) {
        EXPECT_FALSE(probe->Enabled());
        EXPECT_EQ(probe->Starts, 0);
        EXPECT_EQ(probe->Frames, 0);
    }
}

TEST_F(ComponentManagerTest, RunEnablesAndStartsOneComponentAtATimeInListOrder) {
    BuildTree();
    const std::vector<Probe*> driven = Driven();
    for (Probe* probe : driven) {
        // Each probe's peers include itself, so the flags also show whether it was enabled before
        // its own start call.
        probe->Peers = driven;
    }
    manager->Initialise();
    manager->Run();
    for (std::size_t i = 0; i < driven.size(); ++i) {
        ASSERT_EQ(driven[i]->Starts, 1);
        for (std::size_t j = 0; j < driven.size(); ++j) {
            // When probe i starts, it and those before it are enabled and the later ones are not.
            // For i = 1 the flags are true, true, false, false.
            EXPECT_EQ(driven[i]->PeersEnabledAtStart[j], j <= i) << "start " << i << ", peer " << j;
        }
    }
    harness.RunFrames(2);
    EXPECT_EQ(dProbe->Frames, 2);
}

TEST_F(ComponentManagerTest, CloseDownThenResetAndRunAgainReenablesWithoutInitialising) {
    BuildTree();
    manager->Initialise();
    manager->ResetForRun();
    manager->Run();
    // Closed before any frame has run, so the frame counts below must stay at zero.
    manager->CloseDown();
    harness.RunFrames(1);
    EXPECT_TRUE(manager->Initialised());
    for (Probe* probe : Driven()) {
        EXPECT_FALSE(probe->Enabled());
        EXPECT_EQ(probe->Frames, 0);
    }
    manager->ResetForRun();
    manager->Run();
    for (Probe* probe : Driven()) {
        EXPECT_TRUE(probe->Enabled());
        // Initialising happens once in a component's life, while resets and starts are counted per
        // run and reach two.
        EXPECT_EQ(probe->Initialises, 1);
        EXPECT_EQ(probe->Resets, 2);
        EXPECT_EQ(probe->Starts, 2);
    }
    log.ExpectNoErrors();
}

TEST_F(ComponentManagerTest, DestroyedComponentsAreSkipped) {
    BuildTree();
    harness.GetWorld().Destroy(&cProbe->GetObject()); // takes D with it
    harness.RunFrames(1);
    manager->Initialise();
    manager->ResetForRun();
    manager->Run();
    manager->CloseDown();
    EXPECT_EQ(rootProbe->Starts, 1);
    EXPECT_EQ(aFirst->Starts, 1);
    // The handles of C and D stay in the list after their objects are gone. Code that walks the
    // list must therefore check each handle before using it.
    EXPECT_EQ(manager->Components().size(), 4u);
}

TEST_F(ComponentManagerTest, UnloadDestroysTheTreeAndClearsTheInstance) {
    BuildTree();
    ASSERT_EQ(HillComponentManager::Instance(), manager);
    // This reference doesn't keep the object alive: it turns false once the object is destroyed,
    // which a raw pointer couldn't show.
    Ref<Object> child(&aFirst->GetObject());
    manager->Unload();
    harness.RunFrames(1);
    EXPECT_EQ(HillComponentManager::Instance(), nullptr);
    EXPECT_FALSE(child);
}

// Each test of this fixture runs once per manager type, with a new log and harness every time.
template <class T>
class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() { engine::TypeList::RegisterAll(); }

    T* Make(const char* name) {
        T* made = nullptr;
        harness.Build(name, [&made](Object& root) { made = root.AddComponent<T>().Get(); });
        return made;
    }

    engine::test::LogCapture log;
    engine::test::Harness harness;
};

// Declared without a general body, so a manager type added to the list below won't build until it
// has its own specialisation.
template <class T>
std::string DuplicateMessage();
template <>
std::string DuplicateMessage<FrontendComponentManager>() {
    return "More than one FrontendComponentManager instance";
}
template <>
std::string DuplicateMessage<QuibComponentManager>() {
    return "More than one QuibComponentManager instance";
}
template <>
std::string DuplicateMessage<InGameComponentManager>() {
    // This text doesn't follow the class name, which is why the messages are spelled out per type
    // and not built from it.
    return "More than one InGameComponent instance";
}
template <>
std::string DuplicateMessage<HillComponentManager>() {
    return "More than one HillComponentManager instance";
}

using SceneManagers =
    ::testing::Types<FrontendComponentManager, QuibComponentManager, InGameComponentManager, HillComponentManager>;
TYPED_TEST_SUITE(SceneManagerTest, SceneManagers);

TYPED_TEST(SceneManagerTest, SecondManagerLogsReplacesAndDestroyingTheOlderKeepsTheNewer) {
    // The base class depends on the type parameter, so its members have to be reached through
    // "this->".
    TypeParam* older = this->Make("Old");
    EXPECT_EQ(TypeParam::Instance(), older);
    // With the log still free of errors here, the single error counted below must come from the
    // second manager.
    this->log.ExpectNoErrors();
    TypeParam* newer = this->Make("New");
    const auto entries = this->log.Entries();
    ASSERT_EQ(this->log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(this->log.Contains(LogLevel::Error, DuplicateMessage<TypeParam>()));
    EXPECT_EQ(entries.back().Context, "New");
    EXPECT_EQ(TypeParam::Instance(), newer);

    // The older manager must not clear the instance on its way out, because by now it belongs to
    // the newer one. Only destroying the current holder sets it back to null.
    this->harness.GetWorld().Destroy(&older->GetObject());
    this->harness.RunFrames(1);
    EXPECT_EQ(TypeParam::Instance(), newer);
    this->harness.GetWorld().Destroy(&newer->GetObject());
    this->harness.RunFrames(1);
    EXPECT_EQ(TypeParam::Instance(), nullptr);
}

} // namespace
} // namespace squelbo
