/*
 * Shows a padlock as closed, opening or gone. The first two go through Show, which starts the
 * model's clip and the face's flip-book together, while SetUnlocked hides the whole model and
 * plays nothing.
 */
#include "frontend/FrontendWorldPadlock.h"

#include "audio/InGameAudio.h"
#include "foundation/LegacyEngine.h"
#include "ui/AnimatedSprite.h"

#include "engine/core/Object.h"

namespace squelbo {

// The fanfare belongs to the unlocking, whether or not the station has a padlock to show it.
void FrontendWorldPadlock::Unlock() {
    InGameAudio::PostAudioEvent("Trumpet", InGameAudio::AudioType::SFX);
    Show("PadlockOpen", "PadlockOpen");
}

void FrontendWorldPadlock::SetLocked() { Show("Default", "PadlockClosed"); }

void FrontendWorldPadlock::SetUnlocked() {
    if (engine::Animation* model = ModelAnimation.Get()) {
        LegacyEngine::SetActiveRecursively(model->GetObject(), false);
    }
}

void FrontendWorldPadlock::Show(std::string_view clip, std::string_view flipBook) {
    engine::Animation* model = ModelAnimation.Get();
    if (model == nullptr) {
        return;
    }
    // SetUnlocked may have switched the model off, so it is switched on again before its clip
    // starts.
    LegacyEngine::SetActiveRecursively(model->GetObject(), true);
    model->Play(clip);
    if (AnimatedSprite* sprite = SpriteAnimation.Get()) {
        sprite->Play(flipBook);
    }
}

} // namespace squelbo
