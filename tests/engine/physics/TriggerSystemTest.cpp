#include "engine/physics/TriggerSystem.h"

#include "PhysicsFixture.h"
#include "engine/test/LogCapture.h"
#include "engine/test/TriggerRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class TriggerSystemTest : public PhysicsFixture {
protected:
    // The ball: a body at the origin, radius 0.5.
    TriggerSystemTest() : _ball(MakeObject("Ball", {0, 0, 0})) {
        _ballCapsule = &AddCapsule(_ball, 0.5f, 1, false, true);
        _ballLog = &*_ball.AddComponent<TriggerRecorder>();
    }

    // A trigger capsule of radius 0.5 whose centre is distance x along +x from the ball.
    CapsuleCollider& AddTrigger(const std::string& name, float x) {
        Object& object = MakeObject(name, {x, 0, 0});
        object.AddComponent<TriggerRecorder>();
        return AddCapsule(object, 0.5f, 1, true, false);
    }

    static TriggerRecorder& LogOf(Collider& collider) { return *collider.GetComponent<TriggerRecorder>(); }

    Object& _ball;
    CapsuleCollider* _ballCapsule = nullptr;
    TriggerRecorder* _ballLog = nullptr;
};

TEST_F(TriggerSystemTest, ReportsAnOverlapOnceToBothSidesUntilItEnds) {
    CapsuleCollider& boss = AddTrigger("Boss", 0.8f);
    Step();
    EXPECT_THAT(_ballLog->OtherNames(), ElementsAre("Boss"));
    EXPECT_THAT(LogOf(boss).OtherNames(), ElementsAre("Ball"));
    EXPECT_EQ(_ballLog->Entries()[0].Other.Get(), &boss);
    EXPECT_EQ(LogOf(boss).Entries()[0].Other.Get(), _ballCapsule);

    Step(3);
    EXPECT_EQ(_ballLog->Count(), 1);
    EXPECT_EQ(_triggers->OverlapCount(), 1u);

    boss.GetTransform().SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(_triggers->OverlapCount(), 0u);
    boss.GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(_ballLog->Count(), 2);
    EXPECT_EQ(LogOf(boss).Count(), 2);
}

TEST_F(TriggerSystemTest, EveryComponentHearsItEnabledOrNot) {
    AddTrigger("Boss", 0.5f);
    TriggerRecorder& disabled = *_ball.AddComponent<TriggerRecorder>();
    disabled.SetEnabled(false);
    _ballCapsule->SetEnabled(true);
    Step();
    EXPECT_EQ(_ballLog->Count(), 1);
    EXPECT_EQ(disabled.Count(), 1);
}

TEST_F(TriggerSystemTest, OnlyTriggersMeetBodies) {
    // Plain colliders, bodies among themselves and triggers among themselves never report.
    Object& wall = MakeObject("Wall", {0.5f, 0, 0});
    AddCapsule(wall, 0.5f, 1, false, false);
    Object& other = MakeObject("OtherBody", {-0.5f, 0, 0});
    AddCapsule(other, 0.5f, 1, false, true);
    CapsuleCollider& lone = AddTrigger("Lone", 10);
    Object& partner = MakeObject("Partner", {10.5f, 0, 0});
    AddCapsule(partner, 0.5f, 1, true, false);
    // Mesh colliders take no part in overlaps.
    Object& floor = MakeObject("Floor", {0, 0, 0});
    floor.AddComponent<MeshCollider>()->SetMesh(MakeSquare());
    floor.GetComponent<MeshCollider>()->SetIsTrigger(true);
    Step();
    EXPECT_EQ(_ballLog->Count(), 0);
    EXPECT_EQ(LogOf(lone).Count(), 0);
    EXPECT_EQ(_triggers->OverlapCount(), 0u);
}

TEST_F(TriggerSystemTest, ColliderThatIsBothMeetsAnotherOnce) {
    _ballCapsule->SetIsTrigger(true);
    Object& twin = MakeObject("Twin", {0.5f, 0, 0});
    AddCapsule(twin, 0.5f, 1, true, true);
    Step();
    EXPECT_EQ(_ballLog->Count(), 1);
}

TEST_F(TriggerSystemTest, ShapesOfEveryKindEnter) {
    // A sphere (height below twice the radius) and a turned box, each just touching the ball.
    Object& sphere = MakeObject("Sphere", {0, 1.4f, 0});
    AddCapsule(sphere, 1, 0.5f, true, false);
    Object& gate = MakeObject("Gate", {0, 0, 1.25f});
    gate.GetTransform().SetEulerAngles({0, 45, 0});
    BoxCollider& box = *gate.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({1, 1, 1});
    Step();
    EXPECT_THAT(_ballLog->OtherNames(), ElementsAre("Sphere"));
    // The turned box's corner reaches 0.707 towards the ball.
    gate.GetTransform().SetPosition({0, 0, 1.15f});
    Step();
    EXPECT_THAT(_ballLog->OtherNames(), ElementsAre("Sphere", "Gate"));
}

TEST_F(TriggerSystemTest, ChangesThatBringATriggerOntoTheBodyCountAsEntries) {
    struct Case {
        const char* Name;
        std::function<void(CapsuleCollider&)> Change;
    };
    const Case cases[] = {
        {"moved", [](CapsuleCollider& c) { c.GetTransform().SetPosition({0.9f, 0, 0}); }},
        {"grown", [](CapsuleCollider& c) { c.SetRadius(1.2f); }},
        {"rotated long axis", [](CapsuleCollider& c) {
             c.SetHeight(4);
             c.GetTransform().SetEulerAngles({0, 0, 90});
         }},
        {"centre shifted", [](CapsuleCollider& c) { c.SetCenter({-1, 0, 0}); }},
        {"scaled", [](CapsuleCollider& c) { c.GetTransform().SetLocalScale({2, 2, 2}); }},
    };
    for (const Case& c : cases) {
        CapsuleCollider& trigger = AddTrigger(c.Name, 1.5f);
        Step();
        c.Change(trigger);
        Step();
        EXPECT_EQ(LogOf(trigger).Count(), 1) << c.Name;
        GetWorld().Destroy(&trigger.GetObject());
        Step();
    }
    EXPECT_EQ(_ballLog->Count(), 5);
}

TEST_F(TriggerSystemTest, BecomingATriggerOnTheBodyEnters) {
    CapsuleCollider& plain = AddTrigger("Plain", 0.5f);
    plain.SetIsTrigger(false);
    Step();
    EXPECT_EQ(LogOf(plain).Count(), 0);
    plain.SetIsTrigger(true);
    Step();
    EXPECT_EQ(LogOf(plain).Count(), 1);
}

TEST_F(TriggerSystemTest, CreatedOntoTheBodyEntersInTheNextPass) {
    Step();
    CapsuleCollider& spawned = AddTrigger("Spawned", 0);
    Step();
    EXPECT_EQ(LogOf(spawned).Count(), 1);
}

TEST_F(TriggerSystemTest, LeavingTheLiveSetForgetsTheOverlap) {
    CapsuleCollider& boss = AddTrigger("Boss", 0.5f);
    Object& parent = MakeObject("Parent", {0, 0, 0});
    boss.GetObject().SetParent(&parent);
    Step();
    ASSERT_EQ(_ballLog->Count(), 1);

    // Between two passes, even with no pass seeing the gap.
    struct Case {
        const char* Name;
        std::function<void()> Leave;
        std::function<void()> Return;
    };
    const Case cases[] = {
        {"trigger disabled", [&] { boss.SetEnabled(false); }, [&] { boss.SetEnabled(true); }},
        {"body disabled", [&] { _ballCapsule->SetEnabled(false); }, [&] { _ballCapsule->SetEnabled(true); }},
        {"trigger's parent inactive", [&] { parent.SetActive(false); }, [&] { parent.SetActive(true); }},
        {"body inactive", [&] { _ball.SetActive(false); }, [&] { _ball.SetActive(true); }},
    };
    int expected = 1;
    for (const Case& c : cases) {
        c.Leave();
        c.Return();
        Step();
        EXPECT_EQ(_ballLog->Count(), ++expected) << c.Name;
        EXPECT_EQ(LogOf(boss).Count(), expected) << c.Name;
    }

    // The pass of the frame that asks for the destruction still sees the trigger.
    GetWorld().Destroy(&boss.GetObject());
    Step(2);
    EXPECT_EQ(_triggers->OverlapCount(), 0u);
    AddTrigger("Replacement", 0.5f);
    Step();
    EXPECT_EQ(_ballLog->Count(), expected + 1);
}

// Disables the other side as soon as it is touched, as a pickup would.
class Consumer : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(TriggerSystemTest, ASideDisabledByAReceiverHearsNoMoreEntries) {
    CapsuleCollider& first = AddTrigger("First", 0.5f);
    first.GetObject().AddComponent<Consumer>();
    CapsuleCollider& second = AddTrigger("Second", -0.5f);
    Step();
    EXPECT_THAT(_ballLog->OtherNames(), ElementsAre("First"));
    EXPECT_THAT(LogOf(first).OtherNames(), ElementsAre("Ball"));
    EXPECT_EQ(LogOf(second).Count(), 0);
}

// Moves its trigger onto the ball during the fixed step, as a swing of the gouge would.
class Swing : public Component {
public:
    void OnFixedStep() override {
        if (Time::FrameCount() == SwingFrame) {
            GetTransform().SetPosition({0.5f, 0, 0});
        }
    }
    int SwingFrame = 0;
};

TEST_F(TriggerSystemTest, PassRunsAfterTheFixedStepCalls) {
    CapsuleCollider& gouge = AddTrigger("Gouge", 5);
    Swing& swing = *gouge.GetObject().AddComponent<Swing>();
    Step();
    swing.SwingFrame = Time::FrameCount() + 1;
    Step();
    ASSERT_EQ(LogOf(gouge).Count(), 1);
    EXPECT_EQ(LogOf(gouge).Entries()[0].Frame, swing.SwingFrame);
}

// Carries its object along +z by a fixed distance each fixed step, as a fast ball rolls.
class Mover : public Component {
public:
    void OnFixedStep() override {
        Vector3 position = GetTransform().Position();
        position.z += Step;
        GetTransform().SetPosition(position);
    }
    float Step = 0;
};

TEST_F(TriggerSystemTest, AFastBodyEntersAThinTriggerItPassesBetweenPasses) {
    // The game's ball (radius 0.25) through the boss's trigger, 1.5 m deep at z 10: the ball
    // touches it from z 9 to 11. Each run's last pass before it sees the ball just short of 9,
    // so from 150 m/s (3 m a fixed step) the next pass sees it beyond.
    _ballCapsule->SetRadius(0.25f);
    _ballCapsule->SetHeight(0.5f);
    const float speeds[] = {5, 50, 100, 150};
    for (const float speed : speeds) {
        Object& gate = MakeObject("Gate", {0, 0, 10});
        BoxCollider& box = *gate.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({4, 3, 1.5f});
        gate.AddComponent<TriggerRecorder>();
        const float step = speed * 0.02f;
        _ball.GetTransform().SetPosition({0, 0, 8.99f - 4 * step});
        _ballCapsule->Teleported();
        Step();
        Mover& mover = *_ball.AddComponent<Mover>();
        mover.Step = step;
        Step(static_cast<int>(4 / step) + 8);
        EXPECT_EQ(LogOf(box).Count(), 1) << speed << " m/s";
        EXPECT_EQ(_triggers->OverlapCount(), 0u) << speed << " m/s";
        GetWorld().Destroy(&mover);
        GetWorld().Destroy(&gate);
        Step();
    }
    EXPECT_EQ(_ballLog->Count(), 4);
}

TEST_F(TriggerSystemTest, SweepsFollowOnlyRealMoves) {
    Object& gate = MakeObject("Gate", {0, 0, 5});
    BoxCollider& box = *gate.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({4, 3, 1.5f});
    gate.AddComponent<TriggerRecorder>();
    Step();
    // A jump across the hill is a teleport, not a path.
    _ball.GetTransform().SetPosition({0, 0, TriggerSystem::MaxSweepDistance + 5});
    Step();
    EXPECT_EQ(LogOf(box).Count(), 0);
    // Nor is a short one its collider calls a teleport.
    _ballCapsule->Teleported();
    _ball.GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(LogOf(box).Count(), 0);
    _ball.GetTransform().SetPosition({0, 0, TriggerSystem::MaxSweepDistance + 5});
    _ballCapsule->Teleported();
    Step();
    EXPECT_EQ(LogOf(box).Count(), 0);
    // A body that comes back to life has no path from where it was.
    _ballCapsule->SetEnabled(false);
    Step();
    _ballCapsule->SetEnabled(true);
    _ball.GetTransform().SetPosition({0, 0, 8});
    Step();
    EXPECT_EQ(LogOf(box).Count(), 0);

    // A long capsule lying across its path, moved past a thin post, is swept as a slab.
    Object& plank = MakeObject("Plank", {50, 0, 0});
    AddCapsule(plank, 0.5f, 6, false, true).SetDirection(0);
    Object& post = MakeObject("Post", {52, 0, 2});
    CapsuleCollider& postCapsule = AddCapsule(post, 0.1f, 0.2f, true, false);
    post.AddComponent<TriggerRecorder>();
    Step();
    plank.GetTransform().SetPosition({50, 0, 3.5f});
    Step();
    EXPECT_EQ(LogOf(postCapsule).Count(), 1);
    EXPECT_EQ(LogOf(box).Count(), 0);
}

class Faulty : public Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(TriggerSystemTest, AFailingReceiverIsLogged) {
    LogCapture log;
    _ball.AddComponent<Faulty>();
    AddTrigger("Boss", 0.5f);
    // The harness rethrows so that tests fail loudly; the error is logged first.
    EXPECT_THROW(Step(), std::runtime_error);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnTriggerEnter of"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

} // namespace
} // namespace engine::test
