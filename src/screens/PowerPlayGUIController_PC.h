/*
 * Declares the component that holds the state of a yes-or-no question together with the scene
 * objects that show it. The state leaves NotAvailable when the question is asked or a demo
 * launches, and MarkAsNoLongerAvailable brings it back and hides the panel.
 */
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

// The desktop build's power-play question: after the quest intro the run waits for a yes,
// which spends a power play, or a no.
class PowerPlayGUIController_PC final : public engine::Component {
public:
    enum class State { NotAvailable = 0, WaitingForLaunch = 1, Launched = 2, NotLaunched = 3 };

    static constexpr std::string_view QuestionOutAnimation = "LaunchQuestionOut";

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Resets the state alone and leaves the panel as it is, unlike MarkAsNoLongerAvailable.
    void OnResetForRun() { _currentState = State::NotAvailable; }
    void MarkAsNoLongerAvailable();
    // Plays no closing clip and tells the run nothing; OnFrame then puts the panel away once that
    // clip is not playing.
    void DontLaunch() { _currentState = State::NotLaunched; }

    State CurrentState() const { return _currentState; }

    engine::Ref<PowerPlayLauncher> Launcher;
    engine::Ref<engine::Object> PowerPlayPanel;
    engine::Ref<UISpriteHSVColourer> PowerPlayButtonToColour;
    engine::Ref<engine::Animation> QuestionPanelAnimations;

    template <engine::FieldListOf<PowerPlayGUIController_PC> F>
    static void Describe(F& fields) {
        // Described under an explicit key, the name the missing-launcher error also gives.
        ENGINE_FIELD_KEY(fields, Launcher, "_PowerPlayLauncher");
        ENGINE_FIELD(fields, PowerPlayPanel);
        ENGINE_FIELD(fields, PowerPlayButtonToColour);
        ENGINE_FIELD(fields, QuestionPanelAnimations);
    }

private:
    void OnStateChanged(InGameController::State state);
    void OnButtonPressed(GameButtonType button);
    void AskQuestion();
    void Launch();
    bool QuestionOutPlaying() const;

    State _currentState = State::NotAvailable;
    // Kept while the screen lives, as the touch offer keeps its button's.
    std::shared_ptr<engine::Material> _buttonSource;
    // Clearing this list is what disconnects the handlers.
    std::vector<engine::ScopedConnection> _subscriptions;
};

} // namespace squelbo
