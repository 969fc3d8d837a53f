/*
 * Steps a splash screen frame by frame through its pause, fade in, hold and fade out, and checks
 * state, alpha, sizing and removal at chosen frames. A test builds its pictures first, hands them
 * to the fixture, which assembles a backing and a splash in the harness world, then runs frames
 * until a state is reached. The last picture leaves its hold only after FrontendLoaded has been
 * raised, so tests choose whether that comes before or during the hold. The splash removes itself
 * when done, so code that may outlive it asks SplashScreen::Instance() and not the reference it
 * was given.
 */
#include "frontend/FrontendController.h"
#include "shell/SplashScreen.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/core/Application.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using Screen = SplashScreen::ScreenData;
using SplashState = SplashScreen::State;

// A picture of 64x32 pixels on the test screen of 1280x720.
std::shared_ptr<engine::Texture> Picture(const char* path) {
    auto texture = std::make_shared<engine::Texture>(path, 64, 32);
    // Registers the texture under its own path, the same string the image's Texture field is later
    // compared with.
    engine::ContentStore::Instance().AddItem(path, texture);
    return texture;
}

Screen Timed(std::shared_ptr<engine::Texture> texture, float hold, bool fadeIn = true) {
    // Pause and fade times keep their defaults here; a test that measures fading overrides them on
    // the returned screen.
    Screen screen;
    screen.Texture = std::move(texture);
    screen.HoldTime = hold;
    screen.FadeIn = fadeIn;
    return screen;
}

// Holds one splash and its backing at a time: a second MakeSplash call repoints _object and
// _backing and resets the fade-out count, while the earlier objects stay in the world until they
// are destroyed.
class SplashScreenTest : public ::testing::Test {
protected:
    // The splash as the first scene has it: its picture under a widget camera of 720 units'
    // height, and an opaque backing.
    SplashScreen& MakeSplash(std::vector<Screen> screens, const std::function<void(engine::WidgetImage&)>& image = {}) {
        // Built before the splash, because the splash is given a reference to this widget while it
        // is being put together.
        _backing = harness.Build("Backing", [](engine::Object& root) { root.AddComponent<engine::WidgetImage>(); });
        engine::WidgetImage* backing = _backing->GetComponent<engine::WidgetImage>();
        _object = harness.Build("Splash", [&](engine::Object& root) {
            root.AddComponent<engine::WidgetCamera>()->VirtualHeight = 720;
            auto widget = root.AddComponent<engine::WidgetImage>();
            widget->SetAlpha(0);
            if (image) {
                // Runs before the SplashScreen component is added, so the splash meets whatever
                // picture the test left on the image.
                image(*widget);
            }
            auto splash = root.AddComponent<SplashScreen>();
            splash->Screens = std::move(screens);
            splash->Backing = engine::Ref<engine::WidgetImage>(backing);
        });
        // The component can still be fetched here even if the splash has already given up for lack
        // of pictures; its object goes only with the next frame.
        SplashScreen* splash = _object->GetComponent<SplashScreen>();
        fadeOutsStarted = 0;
        // The event lives on the splash and goes with it.
        splash->FinalScreenFadeOutStarted.Subscribe([this] {
            ++fadeOutsStarted;
            // Read inside the handler, so it records the state at the moment of the event and not
            // at the end of that frame.
            stateWhenFinalFadeStarted = SplashScreen::Instance()->CurrentState();
        });
        return *splash;
    }

    // Runs frames until the splash is in the state; false when it never got there.
    bool RunUntilState(SplashState state, int maxFrames = 300) {
        // The null check lets the wait run on to false, without a crash, when the splash removes
        // itself before reaching the state.
        return harness.RunUntil(
            [state] { return SplashScreen::Instance() != nullptr && SplashScreen::Instance()->CurrentState() == state; },
            maxFrames);
    }

    float BackingAlpha() const { return _backing->GetComponent<engine::WidgetImage>()->Alpha(); }

    // Declared before the harness, so it is constructed first and destroyed last and outlives the
    // world it listens to.
    engine::test::LogCapture log;
    engine::test::Harness harness;
    engine::Ref<engine::Object> _object;
    engine::Ref<engine::Object> _backing;
    int fadeOutsStarted = 0;
    SplashState stateWhenFinalFadeStarted = SplashState::PreFadeIn;
};

TEST_F(SplashScreenTest, OnePictureHeldUntilTheWorldMapHasLoaded) {
    SplashScreen& splash = MakeSplash({Timed(Picture("Splash/A"), 0.5f)});
    ASSERT_TRUE(RunUntilState(SplashState::Held));
    EXPECT_FLOAT_EQ(splash.Alpha(), 1.0f);
    // Four times the hold time, so the hold alone would have ended long before.
    harness.RunSeconds(2.0);
    EXPECT_EQ(splash.CurrentState(), SplashState::Held) << "the last picture waits for the map";
    EXPECT_EQ(fadeOutsStarted, 0);

    FrontendController::FrontendLoaded.Raise();
    // This frame only switches the state; the fading, and the event with it, begins in the next
    // one.
    harness.RunFrames(1);
    EXPECT_EQ(splash.CurrentState(), SplashState::FadingOut);
    EXPECT_EQ(fadeOutsStarted, 0);
    harness.RunFrames(1);
    EXPECT_EQ(fadeOutsStarted, 1) << "raised in the first frame of fading work";
    EXPECT_EQ(stateWhenFinalFadeStarted, SplashState::FadingOut);
    EXPECT_LT(splash.Alpha(), 1.0f);

    // From here on the splash reference must not be used. The instance pointer clears first and
    // the object follows a frame later.
    ASSERT_TRUE(harness.RunUntil([] { return SplashScreen::Instance() == nullptr; }, 120));
    EXPECT_EQ(fadeOutsStarted, 1);
    harness.RunFrames(1);
    EXPECT_FALSE(_object) << "the splash object removes itself";
    log.ExpectNoErrors();
}

TEST_F(SplashScreenTest, WorldMapLoadedEarlyFadesOutWhenTheHoldEnds) {
    SplashScreen& splash = MakeSplash({Timed(Picture("Splash/A"), 0.5f)});
    // Raised before the hold begins, so the splash has to remember it; the fade then starts on the
    // hold time alone.
    FrontendController::FrontendLoaded.Raise();
    ASSERT_TRUE(RunUntilState(SplashState::Held));
    const float heldFrom = engine::Time::Now();
    ASSERT_TRUE(RunUntilState(SplashState::FadingOut));
    // The allowance is one and a half frames at 60 a second, 0.025 s, since state changes are only
    // seen at frame ends.
    EXPECT_NEAR(engine::Time::Now() - heldFrom, 0.5f, 1.5f / 60.0f);
    harness.RunFrames(1);
    EXPECT_EQ(fadeOutsStarted, 1);
    EXPECT_LT(splash.Alpha(), 1.0f);
}

// The fade is slow at the dark end and quick at the bright end.
TEST_F(SplashScreenTest, FadesInQuickerThroughTheBrightEnd) {
    Screen screen = Timed(Picture("Splash/A"), 0.5f);
    screen.PauseBeforeFadeInTime = 0;
    screen.FadeInTime = 1.0f;
    SplashScreen& splash = MakeSplash({screen});
    ASSERT_TRUE(RunUntilState(SplashState::FadingIn));
    std::vector<float> steps;
    float last = splash.Alpha();
    while (splash.CurrentState() == SplashState::FadingIn) {
        harness.RunFrames(1);
        steps.push_back(splash.Alpha() - last);
        last = splash.Alpha();
    }
    ASSERT_GE(steps.size(), 3u);
    // With a fade time of 1 s the alpha climbs at 0.5 a second at first, about 0.0083 a frame, and
    // at 2 a second near the end, about 0.033 a frame.
    EXPECT_NEAR(steps.front(), 0.5f / 60.0f, 1e-4f);
    // The last step is left out because it stops at full alpha and may be shorter; at least three
    // steps keep this entry apart from the first.
    EXPECT_NEAR(steps[steps.size() - 2], 2.0f / 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(splash.Alpha(), 1.0f);
}

TEST_F(SplashScreenTest, PictureWithoutFadeInCutsInAfterItsPause) {
    SplashScreen& splash = MakeSplash({Timed(Picture("Splash/A"), 0.5f, false)});
    EXPECT_FLOAT_EQ(splash.Alpha(), 0.0f);
    // Waits for any state other than PreFadeIn, so a stray pass through FadingIn would be caught
    // by the next check.
    ASSERT_TRUE(harness.RunUntil([&] { return splash.CurrentState() != SplashState::PreFadeIn; }, 60));
    EXPECT_EQ(splash.CurrentState(), SplashState::Held);
    EXPECT_FLOAT_EQ(splash.Alpha(), 1.0f);
}

TEST_F(SplashScreenTest, ZeroFadeTimesAreInstant) {
    Screen screen = Timed(Picture("Splash/A"), 0.0f);
    screen.FadeInTime = 0;
    screen.FadeOutTime = 0;
    SplashScreen& splash = MakeSplash({screen});
    FrontendController::FrontendLoaded.Raise();
    ASSERT_TRUE(RunUntilState(SplashState::FadingIn));
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(splash.Alpha(), 1.0f);
    EXPECT_EQ(splash.CurrentState(), SplashState::Held);
    // One frame to leave the hold of zero length and one to fade completely; the final fade event
    // is still raised once on the way.
    harness.RunFrames(2);
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(fadeOutsStarted, 1);
}

TEST_F(SplashScreenTest, PicturesFollowEachOtherAndEachIsFittedToTheScreen) {
    auto first = Picture("Splash/A");
    auto second = std::make_shared<engine::Texture>("Splash/B", 32, 32);
    SplashScreen& splash = MakeSplash({Timed(first, 0.2f), Timed(second, 0.2f)});
    engine::WidgetImage& image = *_object->GetComponent<engine::WidgetImage>();
    EXPECT_EQ(image.Texture, "Splash/A");
    EXPECT_EQ(image.TextureWidth(), 64);
    // The image spans the screen, 1280 x 720 units; (720 / 1280) / (32 / 64) across gives the
    // picture back its 2:1.
    EXPECT_FLOAT_EQ(image.Width, 1280.0f);
    EXPECT_FLOAT_EQ(image.Height, 720.0f);
    EXPECT_FLOAT_EQ(_object->GetTransform().LocalScale().x, 1.125f);

    // FrontendLoaded is never raised in this test, so reaching the second picture shows that the
    // first does not wait for the map.
    ASSERT_TRUE(harness.RunUntil([&] { return splash.CurrentScreenIndex() == 1; }, 300));
    EXPECT_EQ(fadeOutsStarted, 0) << "only the last picture raises the final fade";
    EXPECT_EQ(splash.CurrentState(), SplashState::PreFadeIn);
    EXPECT_EQ(image.Texture, "Splash/B");
    // A square picture needs (720 / 1280) / (32 / 32) = 0.5625 across, which makes 1280 units show
    // as 720, as wide as it is high.
    EXPECT_FLOAT_EQ(_object->GetTransform().LocalScale().x, 720.0f / 1280.0f);
    harness.RunSeconds(2.0);
    EXPECT_EQ(splash.CurrentState(), SplashState::Held);
}

// Nothing to show: the splash and its backing go at once so the world map is neither kept
// waiting nor hidden.
TEST_F(SplashScreenTest, WithoutPicturesItRemovesItselfAtOnce) {
    MakeSplash({});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Splash Screen requires screens data"));
    // Already cleared before a frame has run; the two objects need the next frame to go.
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    harness.RunFrames(1);
    EXPECT_FALSE(_object);
    EXPECT_FALSE(_backing);
}

// The backing hides what loads behind the pictures, between them too, and fades out with the
// last one, so the world map shows through only then.
TEST_F(SplashScreenTest, BackingStaysOpaqueUntilTheLastPictureFadesAndGoesWithTheSplash) {
    SplashScreen& splash = MakeSplash({Timed(Picture("Splash/A"), 0.2f), Timed(Picture("Splash/B"), 0.2f)});
    FrontendController::FrontendLoaded.Raise();
    float dimmest = 1;
    bool sawFirstFadeOut = false;
    ASSERT_TRUE(harness.RunUntil(
        [&] {
            // Tested before the sampling below, so the last picture's own fade never counts
            // towards the dimmest value.
            if (splash.CurrentScreenIndex() == 1 && splash.CurrentState() == SplashState::FadingOut) {
                return true;
            }
            sawFirstFadeOut |= splash.CurrentState() == SplashState::FadingOut;
            dimmest = std::min(dimmest, BackingAlpha());
            return false;
        },
        300));
    EXPECT_TRUE(sawFirstFadeOut);
    EXPECT_EQ(dimmest, 1.0f) << "opaque through the first picture and the gap after it";
    // More than one frame, because the first after the switch to FadingOut is where the alpha
    // starts to drop.
    harness.RunFrames(3);
    EXPECT_LT(splash.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(BackingAlpha(), splash.Alpha());

    ASSERT_TRUE(harness.RunUntil([] { return SplashScreen::Instance() == nullptr; }, 120));
    harness.RunFrames(1);
    EXPECT_FALSE(_object);
    EXPECT_FALSE(_backing);
}

// The picture is as high as the screen at its own aspect, centred: a narrower screen crops its
// sides, a wider one shows the backing beside it; the backing always spans the screen.
TEST_F(SplashScreenTest, PictureKeepsItsAspectAndTheBackingFillsAnyScreen) {
    struct Case {
        int Width;
        int Height;
    };
    for (const Case screen : {Case{1280, 720}, Case{1024, 768}, Case{2560, 1080}, Case{720, 1280}}) {
        SCOPED_TRACE(std::to_string(screen.Width) + " x " + std::to_string(screen.Height));
        // Set before the splash is built, so that it is laid out for this screen from the start.
        engine::Application::SetScreen(screen.Width, screen.Height, 0);
        auto texture = std::make_shared<engine::Texture>("Splash/Wide", 160, 90);
        MakeSplash({Timed(texture, 0.5f)});
        harness.RunFrames(1);
        const engine::WidgetImage& image = *_object->GetComponent<engine::WidgetImage>();
        const engine::WidgetImage& backing = *_backing->GetComponent<engine::WidgetImage>();
        // The widget camera shows 720 units from top to bottom: at 2560 x 1080 a unit is 1.5
        // pixels, the picture is 1920 pixels wide, and the backing shows for 320 pixels on either
        // side.
        const float pixelsPerUnit = static_cast<float>(screen.Height) / 720.0f;
        const float shownWidth = image.Width * _object->GetTransform().LocalScale().x * pixelsPerUnit;
        const float shownHeight = image.Height * _object->GetTransform().LocalScale().y * pixelsPerUnit;
        EXPECT_NEAR(shownHeight, static_cast<float>(screen.Height), 0.01f);
        EXPECT_NEAR(shownWidth / shownHeight, 16.0f / 9.0f, 1e-4f);
        EXPECT_NEAR(backing.Width * pixelsPerUnit, static_cast<float>(screen.Width), 0.01f);
        EXPECT_NEAR(backing.Height * pixelsPerUnit, static_cast<float>(screen.Height), 0.01f);
        // Clears the pair away before the next case, so that its splash does not find an earlier
        // one still registered.
        harness.GetWorld().Destroy(_object);
        harness.GetWorld().Destroy(_backing);
        harness.RunFrames(1);
    }
}

TEST_F(SplashScreenTest, ImageShowingAPictureOfNoScreenIsReported) {
    MakeSplash({Timed(Picture("Splash/A"), 0.5f)}, [](engine::WidgetImage& image) { image.SetTexture("Splash/Old"); });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Splash Screen Image initialised with unused screen sprite"));
    // The error does not stop the splash: the first screen's picture replaces the stale one.
    EXPECT_EQ(_object->GetComponent<engine::WidgetImage>()->Texture, "Splash/A");
}

TEST_F(SplashScreenTest, SecondSplashTakesOverAndTheFirstLeavingKeepsIt) {
    MakeSplash({Timed(Picture("Splash/A"), 0.5f)});
    // Kept aside because the next MakeSplash call overwrites _object.
    engine::Ref<engine::Object> first = _object;
    SplashScreen& second = MakeSplash({Timed(Picture("Splash/A"), 0.5f)});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "More than one SplashScreen instance"));
    EXPECT_EQ(SplashScreen::Instance(), &second);
    harness.GetWorld().Destroy(first);
    harness.RunFrames(1);
    // A leaving splash may clear the instance pointer only if it is the one registered; otherwise
    // the newer splash would be lost here.
    EXPECT_EQ(SplashScreen::Instance(), &second);
}

} // namespace
} // namespace squelbo
