#pragma once

#include "foundation/ManagedComponent.h"
#include "frontend/FrontendWorldHillSelector.h"
#include "quib/QuibController.h"
#include "ui/GameButtonType.h"
#include "ui/UIEventType.h"
#include "ui/WidgetPanelManagerHook.h"

#include "engine/animation/Animation.h"
#include "engine/content/FieldList.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

class UIToggleButton;
struct FrontendCameraVO;

// The world map: a turntable of hill stations. It keeps the map's state, picks the 3-D button
// under the cursor each frame, turns the island from station to station, answers the map's
// widget buttons and keeps the map's ambient sound at the right volume.
class FrontendWorldController final : public ManagedComponent {
public:
    enum class State {
        Loading = 0,
        HillSelection = 1,
        Quib = 2,
        BuyingHillItem = 3,
        Story = 4,
        TransitionHillsToMenu = 5,
        Menu = 6,
        TransitionMenuToHills = 7
    };
    enum class HillButtons { All = 0, PlayOnly = 1 };

    static constexpr float MaxButtonDistance = 100.0f;
    // The panel the map and the prize machine recognise by its name.
    static constexpr std::string_view MapScreenPanelName = "MapScreenPanel";
    static constexpr std::string_view AmbientSound = "MapScreenActivate";
    static constexpr std::string_view HillSelectSound = "HillSelect";
    static constexpr std::string_view WebsitePath = "/Squelbo/";
    static constexpr std::string_view TermsOfUsePath = "/Squelbo/TermsofUse";
    static constexpr std::string_view PrivacyPolicyPath = "/Squelbo/PrivacyPolicy";

    static FrontendWorldController* Instance() { return _instance.Get(); }

    static inline engine::Event<> FirstPlayButtonShown;
    static inline engine::Event<> PlayButtonHidden;
    static inline engine::Event<> StartGamePressed;
    static inline engine::Event<State> StateChangeEvent;
    static inline engine::Event<> NewHillSelectedEvent;
    static inline engine::Event<> HillAboutToBeDeselected;

    void OnFrame() override;
    void OnDestroy() override;
    void ResetForRun() override;

    // Called back by the selected station's buttons.
    void Play();
    void SelectHillLeft();
    void SelectHillRight();
    bool IsTransitionAnimationPlaying() const;

    // The station after the selected one (the first after the last) is locked and affordable.
    bool CanUnlockNextHill() const;
    void SetActiveHillControls(bool active, HillButtons which);
    void ResetToCurrentHill();
    void ShowMenu();
    void HideMenu();

    State CurrentState() const { return _currentState; }
    // The menu and its transitions cover the world.
    bool CurrentStatePreventsWorldInteraction() const;
    int SelectedHillIndex() const { return _selectedHillIndex; }
    // None when the map has no stations.
    FrontendWorldHillSelector* SelectedHill();
    const std::string& CurrentTransitionAnim() const { return _currentTransitionAnim; }

    std::vector<FrontendWorldHillSelector> Hills;
    engine::Ref<UIToggleButton> ButtonMusic;
    engine::Ref<UIToggleButton> ButtonSFX;
    engine::Ref<UIToggleButton> ButtonTutorial;
    float AudioFullScreenVolume = 1;
    float AudioBackgroundVolume = 1;
    float CreditsScrollHoldSpeedMultiplier = 3;
    engine::Ref<engine::Animation> CreditsScrollAnimation;
    engine::Ref<engine::Object> StorySkipButton;
    engine::Ref<engine::Object> ClayCounter;
    engine::Ref<engine::Object> FreeClayButton;

    template <engine::FieldListOf<FrontendWorldController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Hills);
        ENGINE_FIELD(fields, ButtonMusic);
        ENGINE_FIELD(fields, ButtonSFX);
        ENGINE_FIELD(fields, ButtonTutorial);
        ENGINE_FIELD(fields, AudioFullScreenVolume);
        ENGINE_FIELD(fields, AudioBackgroundVolume);
        ENGINE_FIELD(fields, CreditsScrollHoldSpeedMultiplier);
        ENGINE_FIELD(fields, CreditsScrollAnimation);
        ENGINE_FIELD(fields, StorySkipButton);
        ENGINE_FIELD(fields, ClayCounter);
        ENGINE_FIELD(fields, FreeClayButton);
    }

protected:
    void OnAwake() override;
    bool DoInitialise() override;
    void OnRunStarted() override;

private:
    void ReportDuplicateStations() const;
    void SetState(State state);
    void Subscribe();
    void SetToggleHandlers(bool set);
    void UpdateCreditsScrollSpeed();
    void SetCreditsScrollSpeed(float speed);
    void CheckButtonPresses();
    void FinishMenuTransition(engine::Object* panel, State next);
    void SelectHill(int newIndex);
    bool PlayClip(const std::string& name);
    void OnButtonPressed(GameButtonType button);
    void OnBack();
    void SwitchToBowserAndOpenURL(std::string_view path);
    void OpenURL();
    void OpenAtOnce(std::string_view path);
    // The build's web host and the path; empty, after a warning, when the build names no host.
    static std::string WebPage(std::string_view path);
    void ToggleMusicButton(bool on);
    void ToggleSFXButton(bool on);
    void ToggleTutorialButton(bool on);
    void OnQuibStateChange(QuibController::State state);
    void SetAudioForQuibActivate(bool background);
    void OnCameraReady(const FrontendCameraVO& preset);
    void OnStoryStarted();
    void ShowStorySkipButton();
    void OnStoryFinished();
    void OnPanelActivated(engine::Object* panel);
    void OnPanelClose(engine::Object* panel);
    static void SendPanelEvent(UIEventType type, engine::Object* panel);

    bool _readyToShowHillUpgradingAnimations = false;
    State _currentState = State::Loading;
    std::string _currentTransitionAnim;
    int _selectedHillIndex = 0;
    // No operation sets it; it would give a page time to leave full screen.
    bool _temporarilySwitchedFromFullScreen = false;
    std::string _urlToCall;
    // The missing credits animation is said once per entry into the map, not every frame.
    bool _reportedMissingCreditsScroll = false;
    engine::Ref<engine::Animation> _mapAnimation;
    std::vector<engine::ScopedConnection> _subscriptions;
    WidgetPanelManagerHook<>::Token _preventsWorldInteraction;

    static inline engine::InstanceSlot<FrontendWorldController> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More tahn one FronbtendWorldContolelr"}};
};

} // namespace squelbo
