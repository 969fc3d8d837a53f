/*
 * Checks how FrontendController goes from loading through the reset to running, and what becomes
 * of a play press on the way. StartGamePressed sets PlayRequested, and in a later frame the
 * request is passed on as PlayPressedEvent, held back by a tutorial, or dropped when the device is
 * offline. The WorldMapFixture tests start from a map already built, while FrontendLoadingTest has
 * StartUp load the scene itself. The last test needs no map: it calls the static
 * MakeObjectInteractive and probes the result with rays.
 */
#include "WorldMapFixture.h"

#include "foundation/FeaturesEnabled.h"
#include "services/OfflineChecker.h"
#include "shell/SplashScreen.h"
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Texture.h"
#include "engine/test/FakeDialog.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetImage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::LogLevel;
using FrontState = FrontendController::State;

// Dereferences the instance unchecked, so a controller must exist before the call.
FrontendController& Frontend() { return *FrontendController::Instance(); }

class FrontendControllerTest : public WorldMapFixture {};

TEST_F(FrontendControllerTest, TheResetLastsAtLeastItsTimeAndWaitsForTheStory) {
    // The order matters: the manager is initialised before LateStory is built, which leaves that
    // story's reset to the test.
    FrontendComponentManager::Instance()->Initialise();
    // A story controller that no manager resets holds the map back until it is done.
    StoryController* story = nullptr;
    harness.Build("LateStory", [&story](engine::Object& root) { story = root.AddComponent<StoryController>().Get(); });
    const float start = engine::Time::Now();
    Frontend().StartUp();
    EXPECT_EQ(Frontend().CurrentState(), FrontState::ResettingForRun);
    EXPECT_FALSE(Frontend().Loaded()) << "a loaded scene is not loaded again";
    harness.RunSeconds(2.0);
    EXPECT_EQ(Frontend().CurrentState(), FrontState::ResettingForRun);
    // One frame after the story's reset is enough, so the minimum time had already run out during
    // the two seconds and the story alone was holding the map.
    story->ResetForRun();
    harness.RunFrames(1);
    EXPECT_EQ(Frontend().CurrentState(), FrontState::Running);

    // With the story done, time alone decides the second reset. It must end no earlier than
    // ResetForRunTime and less than 0.05 seconds after it, which leaves room for the frame in
    // which the end is noticed.
    const float again = engine::Time::Now();
    Frontend().StartUp();
    ASSERT_TRUE(harness.RunUntil([] { return Frontend().CurrentState() == FrontState::Running; }, 120));
    EXPECT_GE(engine::Time::Now() - again, FrontendController::ResetForRunTime);
    EXPECT_LT(engine::Time::Now() - again, FrontendController::ResetForRunTime + 0.05f);
    EXPECT_GT(again - start, 2.0f);
}

TEST_F(FrontendControllerTest, PlayPressedTwiceBeforeTheGateRaisesOneEvent) {
    EnterMap();
    int passed = 0;
    const auto play = FrontendController::PlayPressedEvent.SubscribeScoped([&] { ++passed; });
    // Both presses come before a frame has run. The request is a flag and not a count, so the
    // second press finds it set and adds nothing.
    FrontendWorldController::StartGamePressed.Raise();
    FrontendWorldController::StartGamePressed.Raise();
    EXPECT_TRUE(Frontend().PlayRequested);
    harness.RunFrames(2);
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(Frontend().PlayRequested);
}

// A tutorial on screen holds the request until its popup has gone.
TEST_F(FrontendControllerTest, APlayRequestWaitsWhileATutorialShows) {
    EnterMap();
    ASSERT_NE(TutorialDatabase::Instance(), nullptr);
    ASSERT_FALSE(TutorialDatabase::Instance()->Tutorials().empty());
    Tutorial& tutorial = *TutorialDatabase::Instance()->Tutorials().front();
    const engine::Ref<engine::Object> popup = harness.Build("ShownPopup", [](engine::Object&) {});
    // The popup object is what makes the tutorial count as showing, as the assertion below
    // confirms before the press is made.
    tutorial.PopupObject = popup;
    ASSERT_TRUE(tutorial.IsShowing());
    int passed = 0;
    const auto play = FrontendController::PlayPressedEvent.SubscribeScoped([&] { ++passed; });
    FrontendWorldController::StartGamePressed.Raise();
    harness.RunFrames(5);
    EXPECT_EQ(passed, 0);
    EXPECT_TRUE(Frontend().PlayRequested) << "kept, not dropped";

    // Deactivating the popup is enough to release the request; the tutorial still refers to it and
    // no second press is needed.
    popup->SetActive(false);
    harness.RunFrames(2);
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(Frontend().PlayRequested);
}

// With interstitial adverts on, a device the connectivity check finds offline starts no run:
// the request is dropped, not kept until the device is back.
TEST_F(FrontendControllerTest, APlayRequestWhileOfflineRaisesNothing) {
    const auto dialog = engine::test::FakeDialog::Install();
    FeaturesEnabled::OverrideInterstitialAdsForTests(true);
    // Without build settings both endpoints are empty and fail at once.
    OfflineChecker* checker = OfflineChecker::Instance();
    // An instance may already exist from the global scene, so one is built only when there is
    // none.
    if (checker == nullptr) {
        harness.Build("OfflineChecker", [&checker](engine::Object& root) { checker = root.AddComponent<OfflineChecker>().Get(); });
    }
    checker->SetEnabled(true); // the global scene's own switched itself off on its first frame
    EnterMap();
    // Guards the rest of the test: if the checker were online here, the press would pass and the
    // zero below would say nothing about being offline.
    ASSERT_TRUE(checker->IsOffline());
    int passed = 0;
    const auto play = FrontendController::PlayPressedEvent.SubscribeScoped([&] { ++passed; });
    FrontendWorldController::StartGamePressed.Raise();
    harness.RunFrames(2);
    EXPECT_EQ(passed, 0);
    EXPECT_FALSE(Frontend().PlayRequested);

    // Turning the adverts off also ends the offline state. The count staying at 0 over these two
    // frames shows that the earlier request was dropped, and the new press below shows that the
    // gate is open again.
    FeaturesEnabled::OverrideInterstitialAdsForTests(false);
    harness.RunFrames(2);
    EXPECT_FALSE(checker->IsOffline());
    EXPECT_EQ(passed, 0);
    FrontendWorldController::StartGamePressed.Raise();
    harness.RunFrames(2);
    EXPECT_EQ(passed, 1);
}

// Loading the shipped world-map scene: FrontendLoaded once, and the reset when the splash lets
// the map show.
class FrontendLoadingTest : public SaveFixture {
protected:
    // The ways the map may meet the splash: no splash at all, one that announces its final fade,
    // and one destroyed without ever announcing it.
    enum class Splash { None, Fading, GoneWithoutFading };

    FrontendLoadingTest() {
        Start();
        harness.Build("Build", [](engine::Object& root) { root.AddComponent<BuildDetails>(); });
    }

    // Builds a splash with a single screen. The same texture object goes into the content store
    // and into the screen data, so its name and the picture agree.
    engine::Ref<engine::Object> MakeSplash() {
        auto texture = std::make_shared<engine::Texture>("Splash/A", 64, 32);
        engine::ContentStore::Instance().AddItem("Splash/A", texture);
        return harness.Build("Splash", [&](engine::Object& root) {
            root.AddComponent<engine::WidgetCamera>()->VirtualHeight = 720;
            root.AddComponent<engine::WidgetImage>();
            SplashScreen::ScreenData screen;
            screen.Texture = texture;
            root.AddComponent<SplashScreen>()->Screens = {screen};
        });
    }
};

TEST_F(FrontendLoadingTest, TheMapIsLoadedOnceAndResetWhenTheSplashLetsItShow) {
    // The three passes share one harness, so each must close the frontend down and remove its
    // splash before the next one calls StartUp.
    for (const Splash kind : {Splash::None, Splash::Fading, Splash::GoneWithoutFading}) {
        SCOPED_TRACE(static_cast<int>(kind));
        engine::Ref<engine::Object> splash = kind == Splash::None ? engine::Ref<engine::Object>() : MakeSplash();
        int loaded = 0;
        // Subscribed before StartUp, so the count covers the whole load, and scoped to the pass,
        // so an earlier pass's counter is not raised again.
        const auto counted = FrontendController::FrontendLoaded.SubscribeScoped([&] { ++loaded; });
        Frontend().StartUp();
        ASSERT_TRUE(harness.RunUntil([] { return Frontend().Loaded(); }, 100));
        EXPECT_EQ(loaded, 1);
        if (kind == Splash::None) {
            // No frame is run between the load and this check, so without a splash the reset has
            // to begin in the same frame.
            EXPECT_EQ(Frontend().CurrentState(), FrontState::ResettingForRun) << "in the frame the load completed";
        } else {
            // Five further frames show that the splash holds the state back, and not a delay of a
            // frame or two after the load.
            harness.RunFrames(5);
            EXPECT_EQ(Frontend().CurrentState(), FrontState::Loading) << "waiting for the splash";
            if (kind == Splash::Fading) {
                // The event alone releases the map; the splash object is still alive and is
                // removed at the end of the pass.
                splash->GetComponent<SplashScreen>()->FinalScreenFadeOutStarted.Raise();
            } else {
                harness.GetWorld().Destroy(splash);
                // Gives the destruction a frame to take effect, before the frame below in which
                // the controller reacts to the missing splash.
                harness.RunFrames(1);
            }
            harness.RunFrames(1);
            EXPECT_EQ(Frontend().CurrentState(), FrontState::ResettingForRun);
        }
        // Counted again after the reset has begun, so an event raised late or a second time would
        // be caught.
        harness.RunFrames(5);
        EXPECT_EQ(loaded, 1);
        ASSERT_TRUE(harness.RunUntil([] { return Frontend().CurrentState() == FrontState::Running; }, 120));
        Frontend().CloseDown();
        harness.RunFrames(2);
        if (splash) {
            harness.GetWorld().Destroy(splash);
            harness.RunFrames(1);
        }
    }
}

// Three-D buttons are made pickable on the layer asked for; an object with nothing to hit says so.
TEST(MakeObjectInteractiveTest, GivesTheObjectASolidColliderOnTheLayer) {
    engine::test::LogCapture log;
    engine::test::Harness harness(ShippedGameConfig());
    // What the object is given to be hit by. FilterWithoutMesh differs from Nothing in having the
    // component but no mesh in it, so finding a filter is not enough.
    enum class Has { TriggerBox, MeshOnly, Nothing, FilterWithoutMesh };
    struct Case {
        const char* Name;
        Has What;
        bool Pickable;
    };
    const std::vector<Case> cases{{"trigger box", Has::TriggerBox, true},
                                  {"mesh filter only", Has::MeshOnly, true},
                                  {"neither", Has::Nothing, false},
                                  {"filter without mesh", Has::FilterWithoutMesh, false}};
    // Each object stands 10 further along z and its ray starts 5 in front of it. The third is at
    // 30 with its ray from 25, so the second, at 20, lies behind the ray and cannot be hit in its
    // place.
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        z += 10;
        engine::Object* child = nullptr;
        engine::Ref<engine::Object> object = harness.Build(c.Name, [&](engine::Object& root) {
            root.GetTransform().SetLocalPosition({0, 0, z});
            // The child gets nothing to hit; it is there to show that the layer is not passed
            // down.
            child = harness.GetWorld().CreateInert("Child", &root);
            if (c.What == Has::TriggerBox) {
                root.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
            } else if (c.What == Has::MeshOnly) {
                root.AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshPrimitives::Get("Box"));
            } else if (c.What == Has::FilterWithoutMesh) {
                root.AddComponent<engine::MeshFilter>();
            }
        });
        FrontendController::MakeObjectInteractive(*object, PhysicsLayers::Frontend);
        const engine::Ray ray({0, 0, z - 5}, {0, 0, 1});
        const auto hit = engine::Physics::Raycast(ray, 100, PhysicsLayerMasks::Frontend);
        EXPECT_EQ(hit.has_value(), c.Pickable);
        // A refused object keeps layer 0: the layer is not changed when no collider can be had.
        EXPECT_EQ(object->Layer(), c.Pickable ? PhysicsLayers::Frontend : 0);
        EXPECT_EQ(child->Layer(), 0) << "only the object's own layer";
        if (c.Pickable) {
            EXPECT_EQ(hit->Object, object.Get());
            // The trigger box case started with IsTrigger set, so this shows the existing collider
            // was turned solid.
            EXPECT_FALSE(hit->Collider->IsTrigger());
        }
        if (c.What == Has::MeshOnly) {
            // The ray starts 5 before the object's centre and hits after 4.5, so the face lies 0.5
            // in front of the centre.
            EXPECT_NEAR(hit->Distance, 4.5f, 1e-4f) << "the mesh's own front face";
            EXPECT_NE(object->GetComponent<engine::MeshCollider>(), nullptr);
        }
        // The message holds the object's name, which is the case's name, so an error logged for
        // one case does not count for the next.
        EXPECT_EQ(log.Contains(LogLevel::Error, std::string("Can't make ") + c.Name + " interactive without a collider or mesh"),
                  !c.Pickable);
    }
}

} // namespace
} // namespace squelbo::test
