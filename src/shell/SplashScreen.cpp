/*
 * Plays the splash pictures through a state machine run once a frame: pause, optional fade in,
 * hold, fade out, then the next picture or the end. FrontendLoaded sets a flag that the last
 * picture needs before it may leave its hold. Opacity is read from the image when there is one and
 * from _alpha otherwise, so the sequence advances in the same way without an image. Leave ends it
 * and removes both objects.
 */
#include "shell/SplashScreen.h"

#include "frontend/FrontendController.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetImage.h"

#include <algorithm>

namespace squelbo {

void SplashScreen::OnCreate() {
    _instance.Register(*this);
    // The flag stays set once raised, so a map that loads during an early picture does not cut the
    // sequence short; it only spares the last picture a longer hold.
    _frontendLoaded = FrontendController::FrontendLoaded.SubscribeScoped([this] { _canFinnish = true; });
    _image = engine::Ref<engine::WidgetImage>(GetObject().GetComponent<engine::WidgetImage>());
    if (const engine::WidgetImage* image = _image.Get(); image != nullptr && !image->Texture.empty()) {
        const bool used = std::any_of(Screens.begin(), Screens.end(), [image](const ScreenData& screen) {
            return screen.Texture != nullptr && screen.Texture->Path() == image->Texture;
        });
        if (!used) {
            engine::LogError("Splash Screen Image initialised with unused screen sprite");
        }
    }
    if (Screens.empty()) {
        engine::LogError("Splash Screen requires screens data");
        // Nothing to show: leave at once, so the world map does not wait for a final fade.
        _instance.Clear(*this);
        Leave();
        return;
    }
    _screenCount = static_cast<int>(Screens.size());
    ShowScreen(0);
}

void SplashScreen::Leave() {
    // Stops OnFrame should it run again before the object is gone. With an empty Screens list,
    // CurrentScreen would otherwise index past the end.
    _finished = true;
    if (engine::WidgetImage* backing = Backing.Get()) {
        engine::World::Current().Destroy(&backing->GetObject());
    }
    engine::World::Current().Destroy(&GetObject());
}

void SplashScreen::OnDestroy() {
    _frontendLoaded.Disconnect();
    _instance.Clear(*this);
}

float SplashScreen::Alpha() const {
    const engine::WidgetImage* image = _image.Get();
    return image != nullptr ? image->Alpha() : _alpha;
}

void SplashScreen::SetAlpha(float alpha) {
    _alpha = alpha;
    if (engine::WidgetImage* image = _image.Get()) {
        image->SetAlpha(alpha);
    }
}

void SplashScreen::FadeBackingWithLastScreen() {
    if (engine::WidgetImage* backing = Backing.Get()) {
        backing->SetAlpha(Alpha());
    }
}

void SplashScreen::SetCurrentState(State state) {
    _currentState = state;
    // Each state measures its time from its own entry. ShowScreen does not reset the clock, so
    // moving to another picture needs a call to this as well.
    _timeInState = 0;
}

// The index must lie within Screens, because CurrentScreen does not check it. A picture without a
// texture leaves the previous one on the image.
void SplashScreen::ShowScreen(int index) {
    _currentScreenIndex = index;
    engine::WidgetImage* image = _image.Get();
    const auto& texture = CurrentScreen().Texture;
    if (image != nullptr && texture != nullptr && image->Texture != texture->Path()) {
        image->SetTexture(texture->Path());
        image->SetTextureSize(texture->Width(), texture->Height());
    }
    FitToScreen();
}

// The image and the backing span the screen; the picture's scale across then gives it back its
// own aspect, its height filling the screen's: a narrower screen crops its sides, a wider one
// shows the backing beside it.
void SplashScreen::FitToScreen() {
    const int screenWidth = engine::Application::ScreenWidth();
    const int screenHeight = engine::Application::ScreenHeight();
    const engine::WidgetCamera* camera = engine::WidgetCamera::ForObject(GetObject());
    // Leaves before the divisions below when the window has no area.
    if (screenWidth <= 0 || screenHeight <= 0 || camera == nullptr) {
        return;
    }
    const float pixelsPerUnit = camera->PixelsPerUnit();
    const float width = static_cast<float>(screenWidth) / pixelsPerUnit;
    const float height = static_cast<float>(screenHeight) / pixelsPerUnit;
    if (engine::WidgetImage* backing = Backing.Get()) {
        backing->SetSize(width, height);
    }
    engine::WidgetImage* image = _image.Get();
    const auto& texture = CurrentScreen().Texture;
    if (image == nullptr || texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) {
        return;
    }
    image->SetSize(width, height);
    const float screenAspect = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    const float textureAspect = static_cast<float>(texture->Height()) / static_cast<float>(texture->Width());
    // Both aspects are height over width. A square picture on a 1920 by 1080 screen gives 0.5625 /
    // 1, so the 1920 wide image shrinks to 1080 across and is square again.
    GetTransform().SetLocalScale(engine::Vector3(screenAspect / textureAspect, 1, 1));
}

void SplashScreen::FadeStep(float time, bool fadingIn) {
    // A zero or negative time jumps straight to the end value and avoids the division below.
    if (time <= 0) {
        SetAlpha(fadingIn ? 1.0f : 0.0f);
        return;
    }
    const float alpha = Alpha();
    // With a time of 0.5 and a frame of 0.05 seconds the step is 0.1, halved to 0.05 under 0.25
    // and doubled to 0.2 over 0.75. A whole fade therefore takes about 1.125 times the nominal
    // time: 0.5 + 0.5 + 0.125 for the three ranges.
    float step = engine::Time::DeltaTime() / time;
    // Quick through the bright end, slow through the dark end.
    if (alpha < 0.25f) {
        step *= 0.5f;
    } else if (alpha > 0.75f) {
        step *= 2.0f;
    }
    // The clamp lands exactly on 0 or 1, which OnFrame tests for to end a fade.
    SetAlpha(std::clamp(fadingIn ? alpha + step : alpha - step, 0.0f, 1.0f));
}

void SplashScreen::OnFrame() {
    if (_finished) {
        return;
    }
    _timeInState += engine::Time::DeltaTime();
    // The window may have changed size since the last frame.
    FitToScreen();
    const ScreenData& screen = CurrentScreen();
    switch (_currentState) {
    case State::PreFadeIn:
        if (_timeInState > screen.PauseBeforeFadeInTime) {
            if (screen.FadeIn) {
                SetCurrentState(State::FadingIn);
            } else {
                // Without a fade in, the picture appears at full opacity in one frame, and
                // FadeInTime goes unused.
                SetAlpha(1.0f);
                SetCurrentState(State::Held);
            }
        }
        break;
    case State::FadingIn:
        FadeStep(screen.FadeInTime, true);
        if (Alpha() >= 1.0f) {
            SetCurrentState(State::Held);
        }
        break;
    case State::Held:
        // The last picture needs both its hold time and the loaded map. With a hold of 0.5 and a
        // map that arrives after 2 seconds, it stays for 2.
        if (_timeInState >= screen.HoldTime && (!OnLastScreen() || _canFinnish)) {
            SetCurrentState(State::FadingOut);
        }
        break;
    case State::FadingOut:
        FadeStep(screen.FadeOutTime, false);
        if (OnLastScreen()) {
            // Follows FadeStep so that the backing takes this frame's opacity and the two vanish
            // together.
            FadeBackingWithLastScreen();
            if (!_finalScreenFadeOutStarted) {
                _finalScreenFadeOutStarted = true;
                FinalScreenFadeOutStarted.Raise();
            }
        }
        if (Alpha() <= 0.0f) {
            if (OnLastScreen()) {
                engine::LogInfo("Splash screen faded out");
                Leave();
            } else {
                // The next picture is put on the image while its opacity is 0, so the change of
                // texture is not seen.
                ShowScreen(_currentScreenIndex + 1);
                SetCurrentState(State::PreFadeIn);
            }
        }
        break;
    }
}

} // namespace squelbo
