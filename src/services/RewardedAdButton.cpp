/*
 * Polls RewardedAds each frame and switches the button's visuals, collider and text together to
 * match. OnEnable hides them and asks for an advert where the build offers one; OnFrame does the
 * rest.
 */
#include "services/RewardedAdButton.h"

#include "foundation/LegacyEngine.h"
#include "services/RewardedAds.h"

namespace squelbo {

void RewardedAdButton::OnEnable() {
    SetShown(false);
    if (!RewardedAds::ShouldEverShow()) {
        return;
    }
    if (RewardedAds* ads = RewardedAds::Instance()) {
        ads->LoadAd();
    }
}

void RewardedAdButton::OnFrame() {
    const RewardedAds* ads = RewardedAds::Instance();
    if (ads != nullptr && ads->HasAdToShow()) {
        // Showing tests for all parts on and hiding for any part on, so a half-shown button is put
        // right either way and a settled one is not touched.
        if (!IsShown()) {
            SetShown(true);
        }
        return;
    }
    if (AnyPartShown()) {
        SetShown(false);
    }
}

bool RewardedAdButton::IsShown() const {
    return _buttonVisuals && _buttonVisuals->Enabled() && _buttonCollider && _buttonCollider->Enabled() && _buttonText &&
           _buttonText->ActiveSelf();
}

bool RewardedAdButton::AnyPartShown() const {
    return (_buttonVisuals && _buttonVisuals->Enabled()) || (_buttonCollider && _buttonCollider->Enabled()) ||
           (_buttonText && _buttonText->ActiveSelf());
}

// An unset or lost reference is skipped, and the other parts still switch.
void RewardedAdButton::SetShown(bool shown) {
    if (engine::Widget* visuals = _buttonVisuals.Get()) {
        visuals->SetEnabled(shown);
    }
    if (engine::BoxCollider* collider = _buttonCollider.Get()) {
        collider->SetEnabled(shown);
    }
    LegacyEngine::SetActiveRecursively(_buttonText, shown);
}

} // namespace squelbo
