#include "gouge/GougeCollider.h"

#include "camera/CameraDirector.h"
#include "gouge/Gouge.h"
#include "gouge/GougeManager.h"
#include "gouge/GougeSectionCollider.h"
#include "gouge/GougeSpline.h"
#include "src/ball/BallFixture.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"
#include "engine/test/TriggerRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::Vector3;

// Where gouges sit: on the ground's x and z, just above it.
constexpr float GougeHeight = 0.05f;

class GougeColliderTest : public ::testing::Test {
protected:
    // A gouge object with its spline and capsules, updated once as a new gouge is.
    GougeCollider& NewGouge(Vector3 at) {
        spline = std::make_shared<GougeSpline>(at, true);
        GougeCollider* made = nullptr;
        harness.Build("Gouge", [&](engine::Object& root) {
            root.GetTransform().SetPosition({at.x, GougeHeight, at.z});
            made = root.AddComponent<GougeCollider>().Get();
            made->SetSpline(spline);
        });
        made->OnFrame();
        return *made;
    }

    Vector3 SampleWorld(const GougeCollider& collider, int index) const {
        return collider.GetObject().GetTransform().Position() + spline->Samples()[index].Position;
    }
    Vector3 EndWorld(const GougeCollider& collider) const {
        return collider.GetObject().GetTransform().Position() + spline->EndSample().Position;
    }

    // A capsule from a sample to a later one, or to the spline's end: placed, turned, sized and
    // linked.
    void ExpectSection(const GougeSectionCollider& section, const GougeCollider& collider, int startSample,
                       int endSample, bool atEnd, const GougeSectionCollider* previous,
                       const GougeSectionCollider* next) const {
        const Vector3 start = SampleWorld(collider, startSample);
        const Vector3 end = atEnd ? EndWorld(collider) : SampleWorld(collider, endSample);
        EXPECT_EQ(section.StartSample, startSample);
        EXPECT_EQ(section.EndSample, endSample);
        EXPECT_EQ(section.StartPos, start);
        EXPECT_EQ(section.EndPos, end);
        EXPECT_EQ(section.Previous.Get(), previous);
        EXPECT_EQ(section.Next.Get(), next);
        EXPECT_EQ(section.Spline, spline);

        const engine::Object& object = section.GetObject();
        EXPECT_EQ(object.Name(), "GougeSection");
        EXPECT_EQ(object.GetTransform().Parent(), &collider.GetTransform());
        EXPECT_EQ(object.Layer(), 0);
        EXPECT_EQ(object.GetTransform().Position(), (start + end) / 2.0f);
        if ((end - start).Length() > 1e-3f) {
            EXPECT_EQ(object.GetTransform().Forward(), (end - start).Normalized()) << "local z looks at the end";
        }
        // A little longer than its ends are apart, so that neighbours overlap.
        EXPECT_NEAR(section.Length(), (end - start).Length() + 0.05f, 1e-5f);
        const auto* capsule = object.GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_TRUE(capsule->IsTrigger());
        EXPECT_EQ(capsule->Direction(), 2);
        EXPECT_EQ(capsule->Height(), section.Length());
        EXPECT_EQ(section.Radius(), 0.5f) << "half the finger-print scale, 1 without a camera director";
    }

    engine::test::Harness harness;
    std::shared_ptr<GougeSpline> spline;
};

// One fixed capsule per five samples, each from where the last ended, however many one update
// finds; the end capsule from the last of them to the spline's end; one chain from start to end.
TEST_F(GougeColliderTest, CapsulesFollowTheSamplesInOneChain) {
    const struct {
        float Length;
        int Samples;
        std::vector<int> FixedEnds;
    } cases[] = {
        {0, 2, {}},         {1.1f, 5, {}},        {1.3f, 6, {5}},
        {2.6f, 11, {5, 10}}, {2.74f, 11, {5, 10}}, {12, 40, {5, 10, 15, 20, 25, 30, 35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Length);
        const Vector3 start{3, 0, 4};
        GougeCollider& collider = NewGouge(start);
        if (c.Length > 0) {
            // From the new gouge's two samples to all of them in one update.
            spline->AddPoint(start + Vector3(0.6f, 0, 0.8f) * c.Length);
            harness.RunFrames(1);
        }
        ASSERT_EQ(spline->NumSamples(), c.Samples);
        ASSERT_EQ(collider.Colliders.size(), c.FixedEnds.size());
        const GougeSectionCollider* end = collider.EndCollider.Get();
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(collider.GetFirstCollider(), end);
        int from = 0;
        for (std::size_t i = 0; i < c.FixedEnds.size(); ++i) {
            SCOPED_TRACE(i);
            const GougeSectionCollider* next = i + 1 < c.FixedEnds.size() ? collider.Colliders[i + 1].Get() : end;
            ExpectSection(*collider.Colliders[i], collider, from, c.FixedEnds[i], false,
                          i == 0 ? nullptr : collider.Colliders[i - 1].Get(), next);
            from = c.FixedEnds[i];
        }
        SCOPED_TRACE("end capsule");
        ExpectSection(*end, collider, from, c.Samples - 1, true,
                      collider.Colliders.empty() ? nullptr : collider.Colliders.back().Get(), nullptr);
        EXPECT_EQ(collider.GetObject().ChildCount(), static_cast<int>(c.FixedEnds.size()) + 1);
        engine::World::Current().Destroy(&collider.GetObject());
        harness.RunFrames(1);
    }
}

TEST_F(GougeColliderTest, AnUpdateWithTheSplineUnchangedDoesNothing) {
    GougeCollider& collider = NewGouge({0, 0, 0});
    spline->AddPoint({0, 0, 1});
    harness.RunFrames(1);
    GougeSectionCollider& end = *collider.EndCollider;
    ASSERT_EQ(end.EndSample, 4);

    // Marks that a redone update would overwrite.
    end.EndSample = 99;
    end.GetTransform().SetPosition({50, 0, 50});
    harness.RunFrames(1);
    collider.OnFrame();
    EXPECT_EQ(end.EndSample, 99);
    EXPECT_EQ(end.GetTransform().Position(), Vector3(50, 0, 50));
    EXPECT_TRUE(collider.Colliders.empty());

    spline->AddPoint({0, 0, 1.5f});
    harness.RunFrames(1);
    EXPECT_EQ(end.EndSample, 6);
    EXPECT_EQ(end.GetTransform().Position(), (end.StartPos + end.EndPos) / 2.0f);
}

TEST_F(GougeColliderTest, SectionsTouchThemselvesAndTheirNeighbours) {
    GougeCollider& collider = NewGouge({0, 0, 0});
    spline->AddPoint({0, 0, 12});
    harness.RunFrames(1);
    const GougeCollider& other = NewGouge({5, 0, 0});
    ASSERT_EQ(collider.Colliders.size(), 7u);
    const GougeSectionCollider* first = collider.Colliders[0].Get();
    const GougeSectionCollider* second = collider.Colliders[1].Get();
    const GougeSectionCollider* third = collider.Colliders[2].Get();
    const GougeSectionCollider* last = collider.Colliders[6].Get();
    const GougeSectionCollider* end = collider.EndCollider.Get();
    const struct {
        const char* Name;
        const GougeSectionCollider* Section;
        const GougeSectionCollider* Other;
        bool Touches;
    } cases[] = {
        {"none", second, nullptr, false},
        {"itself", second, second, true},
        {"the one before", second, first, true},
        {"the one after", second, third, true},
        {"two along", first, third, false},
        {"the end capsule and the last fixed one", end, last, true},
        {"the last fixed one and the end capsule", last, end, true},
        {"the first has no previous", first, nullptr, false},
        {"another gouge's", end, other.EndCollider.Get(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Section->Touches(c.Other), c.Touches);
    }
}

TEST_F(GougeColliderTest, DyingRemovesTheFixedCapsulesAndDisablesTheEndOne) {
    GougeCollider& collider = NewGouge({0, 0, 0});
    spline->AddPoint({0, 0, 3});
    harness.RunFrames(1);
    ASSERT_EQ(collider.Colliders.size(), 2u);
    const engine::Ref<GougeSectionCollider> fixed = collider.Colliders[0];

    collider.Die();
    harness.RunFrames(1);
    EXPECT_TRUE(collider.Colliders.empty());
    EXPECT_FALSE(fixed);
    ASSERT_TRUE(collider.EndCollider);
    EXPECT_FALSE(collider.EndCollider->GetObject().ActiveInHierarchy());
    EXPECT_EQ(collider.GetObject().ChildCount(), 1);
}

// A capsule's radius is half the finger-print scale when it is made, and stays so when the
// camera zooms out and widens new grooves.
TEST_F(GougeColliderTest, ACapsuleKeepsTheRadiusItWasMadeWith) {
    CameraDirector* director = nullptr;
    harness.Build("CameraRig", [&director](engine::Object& rig) {
        engine::Object* camera = engine::World::Current().CreateInert("MainCamera", &rig);
        camera->AddComponent<engine::Camera>()->SetMain(true);
        director = camera->AddComponent<CameraDirector>().Get();
        const CameraFollow preset{{50, 0, 0}, {0, 0, -9}, 45, true};
        director->HillTopCams = {preset, {{50, 0, 0}, {0, 0, -21}, 45, true}};
        director->HorizonCams = {preset};
        director->FinalMomentsCams = {preset};
        director->FlyingSideCams = {preset};
        director->ShowResultsCams = {preset};
        director->MinFingerPrintScale = 0.8f;
        director->MaxFingerPrintScale = 1.6f;
    });
    director->OnStateChanged(InGameController::State::ResettingForRun);
    ASSERT_FLOAT_EQ(director->FingerPrintScale(), 0.8f);

    GougeCollider& collider = NewGouge({0, 0, 0});
    EXPECT_FLOAT_EQ(collider.EndCollider->Radius(), 0.4f);

    director->OnZoomLevelChanged(1, true);
    ASSERT_FLOAT_EQ(director->FingerPrintScale(), 1.6f);
    spline->AddPoint({0, 0, 1.3f});
    harness.RunFrames(1);
    ASSERT_EQ(collider.Colliders.size(), 1u);
    EXPECT_FLOAT_EQ(collider.Colliders[0]->Radius(), 0.8f);
    EXPECT_FLOAT_EQ(collider.EndCollider->Radius(), 0.4f) << "moved and resized, not remade";
}

// Real gouges and the trigger pass, the ball standing still (the run not rolling) wherever the
// test puts it.
class GougeHandoverTest : public test::BallFixture {
protected:
    GougeHandoverTest() {
        harness.Build("Gouges", [](engine::Object& root) { root.AddComponent<GougeManager>(); });
    }

    static Gouge& StartGouge(Vector3 at) { return *GougeManager::Instance()->StartNewGouge(at, true); }

    // Puts the ball in the middle of a capsule and runs the step whose trigger pass sees it.
    // It is put there, so it has not passed the capsules between.
    void BallInto(const GougeSectionCollider& section) {
        BallTransform().SetPosition(section.GetTransform().Position());
        Ball().GetObject().GetComponent<engine::Collider>()->Teleported();
        Steps(1);
    }

    static const GougeSpline* Riding() { return Ball().SplineWalker.Spline(); }
};

TEST_F(GougeHandoverTest, CapsulesHandTheBallOnByTheirLinksAndTheirGougesAge) {
    // Four fixed capsules 1.25 m long, far enough apart that the ball in the middle of one
    // touches no other.
    Gouge& older = StartGouge({-4, 0, 10});
    older.AddPoint({-4, 0, 15.2f});
    Gouge& newer = StartGouge({4, 0, 10});
    Steps(1);
    ASSERT_LT(older.Spline()->Order, newer.Spline()->Order);
    const GougeCollider& olderCapsules = *older.Collider();
    ASSERT_EQ(olderCapsules.Colliders.size(), 4u);
    GougeSectionCollider& first = *olderCapsules.Colliders[0];
    GougeSectionCollider& second = *olderCapsules.Colliders[1];
    GougeSectionCollider& third = *olderCapsules.Colliders[2];
    GougeSectionCollider& olderEnd = *olderCapsules.EndCollider;
    GougeSectionCollider& newerEnd = *newer.GetFirstCollider();
    EXPECT_EQ(Riding(), nullptr);

    BallInto(second);
    EXPECT_TRUE(Ball().InGouge()) << "riding none, any gouge catches the ball";
    EXPECT_EQ(Riding(), older.Spline().get());
    EXPECT_EQ(Ball().LastHitGougeSection(), &second);

    BallInto(newerEnd);
    EXPECT_EQ(Riding(), newer.Spline().get()) << "a newer gouge takes the ball";
    EXPECT_EQ(Ball().LastHitGougeSection(), &newerEnd);

    BallInto(third);
    EXPECT_EQ(Riding(), newer.Spline().get()) << "an older gouge never does";
    EXPECT_EQ(Ball().LastHitGougeSection(), &third);

    // Out of the gouge, a neighbour of the last capsule hit is only noted; another catches.
    Ball().LeaveGougeSpline(*newer.Spline());
    BallInto(second);
    EXPECT_FALSE(Ball().InGouge());
    EXPECT_EQ(Ball().LastHitGougeSection(), &second);
    BallInto(first);
    EXPECT_FALSE(Ball().InGouge());
    BallInto(third);
    EXPECT_TRUE(Ball().InGouge());
    EXPECT_EQ(Riding(), older.Spline().get());

    // A dying gouge's end capsule no longer reports the ball.
    older.Collider()->Die();
    Steps(1);
    BallInto(newerEnd);
    BallInto(olderEnd);
    EXPECT_EQ(Ball().LastHitGougeSection(), &newerEnd);
}

// The ball enters a new gouge's end capsule as the gouge starts; the trigger pass then reports
// that capsule, which touches itself, so the ride is not started again.
TEST_F(GougeHandoverTest, ANewGougeUnderTheBallIsEnteredOnce) {
    const Vector3 at = Tumbix::Position();
    Gouge& gouge = StartGouge(at);
    Ball().NewGougeStarted(gouge);
    EXPECT_EQ(Riding(), gouge.Spline().get());
    EXPECT_EQ(Ball().LastHitGougeSection(), gouge.GetFirstCollider());
    Ball().SplineWalker.T = 0.2f;
    audio->Clear();
    const auto* entries = Ball().GetObject().AddComponent<engine::test::TriggerRecorder>().Get();

    Steps(1);
    EXPECT_EQ(entries->OtherNames(), std::vector<std::string>{"GougeSection"});
    EXPECT_EQ(Ball().SplineWalker.T, 0.2f);
    EXPECT_TRUE(audio->Posts(Tumbix::AudioEventTumbixRoll).empty());
    EXPECT_EQ(Ball().LastHitGougeSection(), gouge.GetFirstCollider());
}

} // namespace
} // namespace squelbo
