#pragma once

#include "ui/GameButtonType.h"
#include "ui/UIEventType.h"

#include "engine/core/Event.h"

namespace engine {
class Object;
}

namespace squelbo {

// The one road from widget buttons to game code: a button sends its event kind, target and
// identity here, and listeners anywhere hear the matching static event.
class UIEvents {
public:
    UIEvents() = delete;

    static inline engine::Event<engine::Object*> PushPanel;
    static inline engine::Event<engine::Object*> PopPanel;
    static inline engine::Event<engine::Object*> ResetToPanel;
    static inline engine::Event<engine::Object*> PanelTransitionOffFinished;
    static inline engine::Event<> NextPressed;
    static inline engine::Event<GameButtonType> ButtonPressed;
    static inline engine::Event<engine::Object*> ButtonPressed_WithTarget;
    static inline engine::Event<> StartGame;
    static inline engine::Event<engine::Object*> ReturnToFrontend;
    static inline engine::Event<engine::Object*> AwardPrize;

    // Returns once every subscriber has run.
    static void SendEvent(UIEventType type, engine::Object* target, GameButtonType button);
    static void SendEvent(UIEventType type, engine::Object* target) { SendEvent(type, target, GameButtonType::None); }
};

} // namespace squelbo
