#pragma once

#include "ball/PowerPlayLauncher.h"
#include "content/UISpriteHSVColourer.h"
#include "run/InGameController.h"

#include "engine/animation/Animation.h"
#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

namespace squelbo {

enum class GameButtonType;

// The touch build's power-play offer: once the ball rolls, a panel slides across the screen,
// and a press on its button before the slide ends spends a power play. A pause holds the panel
// half-way.
class PowerPlayGUIController final : public engine::Component {
public:
    enum class State { NotAvailable = 0, WaitingForLaunch = 1, Launched = 2, Spawned = 3 };

    // Carries the panel across and times the offer.
    static constexpr std::string_view PowerPlayTransAnim = "PPTransIn";
    static constexpr float PausedHoldTime = 0.5f;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    State CurrentState() const { return _currentState; }

    // The launcher and the offer's button in the current hill's power-play colour; the desktop
    // question colours its own the same way.
    static void TakeHillColours(PowerPlayLauncher* launcher, UISpriteHSVColourer* button);
    // As a screen first comes on, before the release that ends the run's loading: the launcher
    // takes the hill's colour now, so the pill's shared material goes with that release, and the
    // material the button's colour will be copied from is returned, for the screen to keep while
    // it lives, so that the first offer loads nothing in the middle of a run.
    static std::shared_ptr<engine::Material> PrepareHillColours(PowerPlayLauncher* launcher, UISpriteHSVColourer* button);

    engine::Ref<PowerPlayLauncher> Launcher;
    engine::Ref<engine::Object> PowerPlayPanel;
    engine::Ref<UISpriteHSVColourer> PowerPlayButtonToColour;
    engine::Ref<engine::Animation> PanelAnim;

    template <engine::FieldListOf<PowerPlayGUIController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_KEY(fields, Launcher, "_PowerPlayLauncher");
        ENGINE_FIELD(fields, PowerPlayPanel);
        ENGINE_FIELD(fields, PowerPlayButtonToColour);
        ENGINE_FIELD(fields, PanelAnim);
    }

private:
    void OnStateChanged(InGameController::State state);
    void OnButtonPressed(GameButtonType button);
    void ResetForRun();
    void Offer();
    void UpdateOffer();
    void RestoreSlide();
    void Launch();
    void EndOffer();
    engine::AnimationState* Slide() const;

    float _launchAnimTime = 0;
    State _currentState = State::NotAvailable;
    // Switched on again mid-offer (back from the pause menu): the slide restarted by its
    // automatic play is put back where it was at the next frame.
    bool _restoreSlide = false;
    std::shared_ptr<engine::Material> _buttonSource;
    std::vector<engine::ScopedConnection> _subscriptions;
};

} // namespace squelbo
