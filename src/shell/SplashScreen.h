#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetImage.h"

#include <memory>
#include <vector>

namespace engine {
class Texture;
} // namespace engine

namespace squelbo {

// The start-up pictures, faded in and out one after another on the full-screen image of its
// object while the world map loads. They fade over an opaque backing that hides whatever loads
// behind them; the backing fades with the last picture, so the world map appears as it goes.
// The last one holds until the map has loaded; when it has faded out the splash removes itself
// and its backing.
class SplashScreen final : public engine::Component {
public:
    enum class State { PreFadeIn = 0, FadingIn = 1, Held = 2, FadingOut = 3 };

    struct ScreenData {
        float PauseBeforeFadeInTime = 0.1f;
        float FadeInTime = 0.5f;
        float HoldTime = 0.5f;
        float FadeOutTime = 0.5f;
        bool FadeIn = false;
        bool FadeOut = false; // every picture fades out; kept for the content
        std::shared_ptr<engine::Texture> Texture;

        template <engine::FieldListOf<ScreenData> F>
        static void Describe(F& fields) {
            ENGINE_FIELD(fields, PauseBeforeFadeInTime);
            ENGINE_FIELD(fields, FadeInTime);
            ENGINE_FIELD(fields, HoldTime);
            ENGINE_FIELD(fields, FadeOutTime);
            ENGINE_FIELD(fields, FadeIn);
            ENGINE_FIELD(fields, FadeOut);
            ENGINE_FIELD(fields, Texture);
        }
    };

    static SplashScreen* Instance() { return _instance.Get(); }

    // The last picture starts fading out; raised once.
    engine::Event<> FinalScreenFadeOutStarted;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    State CurrentState() const { return _currentState; }
    const ScreenData& CurrentScreen() const { return Screens[static_cast<std::size_t>(_currentScreenIndex)]; }
    int CurrentScreenIndex() const { return _currentScreenIndex; }
    float Alpha() const;
    bool CanFinish() const { return _canFinnish; }

    std::vector<ScreenData> Screens;
    // Covers the whole screen until the last picture fades out; none leaves the screen uncovered.
    engine::Ref<engine::WidgetImage> Backing;

    template <engine::FieldListOf<SplashScreen> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Screens);
        ENGINE_FIELD(fields, Backing);
    }

private:
    void SetCurrentState(State state);
    void ShowScreen(int index);
    void FitToScreen();
    void SetAlpha(float alpha);
    void FadeBackingWithLastScreen();
    // Removes the splash and its backing.
    void Leave();
    // Moves the alpha towards 1 (in) or 0 (out) over a nominal time.
    void FadeStep(float time, bool fadingIn);
    bool OnLastScreen() const { return _currentScreenIndex == _screenCount - 1; }

    engine::Ref<engine::WidgetImage> _image;
    int _screenCount = 1;
    int _currentScreenIndex = 0;
    float _timeInState = 0;
    bool _canFinnish = false;
    bool _finalScreenFadeOutStarted = false;
    bool _finished = false;
    float _alpha = 0; // used when the object has no image
    State _currentState = State::PreFadeIn;
    engine::ScopedConnection _frontendLoaded;

    static inline engine::InstanceSlot<SplashScreen> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one SplashScreen instance"}};
};

} // namespace squelbo
