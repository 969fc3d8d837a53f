#pragma once

#include "foundation/ManagedComponent.h"
#include "frontend/FrontendWorldHillSelector.h"

#include "engine/animation/Animation.h"
#include "engine/content/FieldList.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace squelbo {

class UIToggleButton;

// The world map. Until the map's hills and stations exist it offers one 3-D play button: each
// frame it picks the world-map object under the cursor, and a release over "PlayButton" is the
// request to play.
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

    static constexpr std::string_view PlayButtonName = "PlayButton";
    static constexpr float MaxButtonDistance = 100.0f;

    static FrontendWorldController* Instance() { return _instance.Get(); }

    static inline engine::Event<> FirstPlayButtonShown;
    static inline engine::Event<> PlayButtonHidden;
    static inline engine::Event<> StartGamePressed;
    static inline engine::Event<State> StateChangeEvent;
    static inline engine::Event<> NewHillSelectedEvent;
    static inline engine::Event<> HillAboutToBeDeselected;

    void OnFrame() override;
    void OnDestroy() override;

    // Called back by the selected station's buttons.
    void Play();
    void SelectHillLeft();
    void SelectHillRight();
    bool IsTransitionAnimationPlaying() const;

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
    void OnAwake() override { _instance.Register(*this); }

private:
    void CheckButtonPresses();

    static inline engine::InstanceSlot<FrontendWorldController> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More tahn one FronbtendWorldContolelr"}};
};

} // namespace squelbo
