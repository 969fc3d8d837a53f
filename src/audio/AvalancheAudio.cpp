/*
 * Turns avalanche states and the run's pause events into Play, Stop and Pause posts for one sound
 * effect. The posts name this object as parent, and OnFrame keeps moving that object to the point
 * of collapse. Subscriptions made in OnCreate drive everything but the movement.
 */
#include "audio/AvalancheAudio.h"

#include "audio/InGameAudio.h"
#include "ball/Tumbix.h"
#include "run/InGameController.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace squelbo {

void AvalancheAudio::OnCreate() {
    _subscriptions.push_back(
        HillCollapser::StateChanged.SubscribeScoped([this](HillCollapser::State state) { OnAvalancheState(state); }));
    _subscriptions.push_back(InGameController::PausedEvent.SubscribeScoped([this] { Post(engine::AudioAction::Pause); }));
    _subscriptions.push_back(InGameController::UnpausedEvent.SubscribeScoped([this] { OnUnpaused(); }));
}

// The handlers capture this, so the connections must end before the component does.
void AvalancheAudio::OnDestroy() { _subscriptions.clear(); }

void AvalancheAudio::OnFrame() {
    const HillCollapser* avalanche = HillCollapser::Instance();
    if (avalanche == nullptr) {
        return;
    }
    GetTransform().SetPosition({Tumbix::Position().x, 0, avalanche->PointOfCollapse});
}

void AvalancheAudio::OnAvalancheState(HillCollapser::State state) {
    switch (state) {
    case HillCollapser::State::WaitingToRoll:
    case HillCollapser::State::Stopped:
        Post(engine::AudioAction::Stop);
        return;
    case HillCollapser::State::Rolling:
        Post(engine::AudioAction::Play);
        return;
    // Neither state posts anything, so a rumble already playing goes on until Stopped or
    // WaitingToRoll.
    case HillCollapser::State::ConsumingTumbix:
    case HillCollapser::State::ConsumedTumbix:
        return;
    }
}

// The pause always goes out; the rumble comes back only while the avalanche still rolls.
void AvalancheAudio::OnUnpaused() {
    const HillCollapser* avalanche = HillCollapser::Instance();
    // Resuming uses Play, so without this check an unpause before the roll or after the stop would
    // start the rumble.
    if (avalanche != nullptr && avalanche->CurrentState() == HillCollapser::State::Rolling) {
        Post(engine::AudioAction::Play);
    }
}

bool AvalancheAudio::Post(engine::AudioAction action) {
    // False when the audio options refuse the action.
    return InGameAudio::PostAudioEvent(EventName, action, {}, &GetObject(), InGameAudio::AudioType::SFX);
}

} // namespace squelbo
