/*
 * Shows a reward message on a panel and slides it out again after a delay. Showing fills in the
 * text, activates the panel, plays the slide-in and starts a routine that waits and then calls
 * HidePanel. An empty reference skips its own step and the rest still runs.
 */
#include "frontend/FreeClayComponent.h"

#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"

#include <limits>

namespace squelbo {

void FreeClayComponent::OnStart() {
    if (engine::Object* panel = Panel.Get()) {
        panel->SetActive(false);
    }
}

void FreeClayComponent::HidePanel() {
    if (_isHiding) {
        return;
    }
    // Stays set until the next reward, so further calls do not restart the slide-out.
    _isHiding = true;
    PlayPanelClip(ServerTransOutAnim);
}

void FreeClayComponent::ShowRewardMessagePanel(int amount) {
    if (LocalisableText* text = PurchasedCompleteText.Get()) {
        const std::string punctuated =
            Localization::PunctuatedNumber(static_cast<float>(amount), std::numeric_limits<int>::max());
        text->SetText(Localization::GetFor3DText(RewardMessageKey, punctuated));
        text->Activate(true);
    }
    // OnStart leaves the panel inactive, so it is activated before its clip plays.
    if (engine::Object* panel = Panel.Get()) {
        panel->SetActive(true);
    }
    PlayPanelClip(ServerTransInAnim);
    _isHiding = false;
    StartRoutine(HideAfterAWhile());
}

engine::Routine FreeClayComponent::HideAfterAWhile() {
    co_await engine::Seconds(RewardMessageSeconds);
    HidePanel();
}

void FreeClayComponent::PlayPanelClip(std::string_view clip) {
    if (engine::Animation* animation = PanelAnim.Get()) {
        animation->Play(clip);
    }
}

} // namespace squelbo
