/*
 * Shows one of two panels: the power-up toggles while the hill's record has power plays left, or a
 * purchase panel when it has none. TurnOn chooses between them, and Buy moves from the second to
 * the first once a purchase succeeds. Each panel's colliders are gathered once at creation and
 * then switched along with the panel. Presses arrive through one event, connected only while the
 * component is enabled, and are ignored while the run is rolling.
 */
#include "screens/PowerUpPickerGUIController.h"

#include "data/HillData.h"
#include "data/ProgressFlags.h"
#include "data/SaveData.h"
#include "data/TutorialCollection.h"
#include "foundation/BuildDetails.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"
#include "screens/PowerupToggle.h"
#include "ui/UIEvents.h"
#include "ui/UISpriteAnimationOnEvent.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/text/Format.h"

#include <limits>
#include <string_view>

namespace squelbo {

namespace {

constexpr std::string_view PowerPlayTutorial = "tutorial_powerplay";
constexpr std::string_view BuyKey = "POWERPLAY_PICKER_buy";
constexpr std::string_view CostKey = "POWERPLAY_PICKER_cost";

// Null when there is no current hill as well as when the hill has no record, so callers need only
// one check.
HillData* CurrentRecord() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->ProgressData() : nullptr;
}

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* target = object.Get()) {
        target->SetActive(active);
    }
}

// Asks about the whole hierarchy, so a button under a hidden panel counts as inactive.
bool IsActive(const engine::Ref<engine::Object>& object) {
    const engine::Object* target = object.Get();
    return target != nullptr && target->ActiveInHierarchy();
}

} // namespace

// The panels are switched on only to gather their buttons; the intro card shows them.
void PowerUpPickerGUIController::OnCreate() {
    // A wrong count is only logged; the loops below go by the list's real size and skip empty
    // references.
    if (PowerupToggles.size() != static_cast<std::size_t>(ToggleCount)) {
        engine::LogError(engine::Format("PowerUpPickerGUIController on {0} has {1} _PowerupToggles, not {2}",
                                        GetObject().Name(), PowerupToggles.size(), ToggleCount));
    }
    for (engine::Object* panel : {BuyPanel.Get(), PickerPanel.Get()}) {
        if (panel == nullptr) {
            continue;
        }
        panel->SetActive(true);
        (panel == BuyPanel.Get() ? _buyPanelButtons : _pickerPanelButtons) = CollidersBelow(panel);
        panel->SetActive(false);
    }
    if (engine::Object* button = BuyButton.Get()) {
        _buyButtonAnim = button->GetComponent<UISpriteAnimationOnEvent>();
    }
    for (const engine::Ref<PowerupToggle>& toggle : PowerupToggles) {
        if (const PowerupToggle* made = toggle.Get()) {
            _iconSources.push_back(made->IconSourceMaterial());
        }
    }
}

void PowerUpPickerGUIController::OnEnable() {
    _pressed = UIEvents::ButtonPressed_WithTarget.SubscribeScoped([this](engine::Object* pressed) { OnObjectPressed(pressed); });
}

void PowerUpPickerGUIController::OnDisable() { _pressed.Disconnect(); }

// The checks run from the strongest reason down: a demo never shows the picker, and a missing save
// or tutorials switched off always does. Otherwise the tutorial's play count decides: 0 hides the
// picker and 1 shows it, while a tutorial with no data also shows it.
bool PowerUpPickerGUIController::ShouldShow() const {
    if (BuildDetails::DemoBuild()) {
        return false;
    }
    SaveData* save = SaveData::Instance();
    if (save == nullptr || !save->Progress._optionTutorialsOn.Set) {
        return true;
    }
    const TutorialData* tutorial = save->Tutorials.GetTutorialData(PowerPlayTutorial);
    return tutorial == nullptr || tutorial->NumPlays > 0;
}

void PowerUpPickerGUIController::TurnOn() {
    if (!ShouldShow()) {
        TurnOff();
        return;
    }
    // The parent must come on before the buy panel, because UpdateBuyButtonAffordability returns
    // early while the button is inactive in the hierarchy.
    SetActive(ParentPanel, true);
    const HillData* hill = CurrentRecord();
    // A missing record is treated like 0 power plays left; the buy panel then shows a price of 0
    // and cannot be pressed.
    if (hill == nullptr || hill->PowerPlaysRemaining <= 0) {
        ShowPickerPanel(false, false);
        ShowBuyPanel(true);
        return;
    }
    const SaveData* save = SaveData::Instance();
    // Without save data the player counts as new and gets the hint.
    const bool neverUsed = save == nullptr || !save->Progress._hasUsedPowerPlayPicker.Set;
    ShowPickerPanel(true, neverUsed);
    ShowBuyPanel(false);
}

void PowerUpPickerGUIController::TurnOff() {
    SetActive(ParentPanel, false);
    ShowPickerPanel(false, false);
    ShowBuyPanel(false);
    // Needed separately, since ShowPickerPanel enables the toggles when it opens but does not
    // disable them when it closes.
    EnableToggles(false);
}

void PowerUpPickerGUIController::EnableToggles(bool enable) {
    for (const engine::Ref<PowerupToggle>& toggle : PowerupToggles) {
        if (PowerupToggle* shown = toggle.Get()) {
            shown->SetEnabled(enable);
        }
    }
}

// The hint (the panel's default clip, every power-up shown available) greets a player who has
// never used the picker.
void PowerUpPickerGUIController::ShowPickerPanel(bool on, bool withHint) {
    SetActive(PickerPanel, on);
    if (on) {
        EnableToggles(true);
        for (const engine::Ref<PowerupToggle>& toggle : PowerupToggles) {
            if (PowerupToggle* shown = toggle.Get()) {
                withHint ? shown->TurnOn() : shown->ShowUserSetting();
            }
        }
        engine::Animation* hint = PickerPanel ? PickerPanel->GetComponent<engine::Animation>() : nullptr;
        if (withHint && hint != nullptr) {
            hint->Play();
        }
    }
    EnableColliders(_pickerPanelButtons, on);
}

void PowerUpPickerGUIController::ShowBuyPanel(bool on) {
    SetActive(BuyPanel, on);
    if (LocalisableText* text = BuyText.Get()) {
        text->SetText(Localization::Get(BuyKey));
    }
    if (engine::WidgetLabel* cost = BuyCostText.Get()) {
        const HillData* hill = CurrentRecord();
        const float price = hill != nullptr ? hill->CostOfPowerPack(PackIndex) : 0.0f;
        cost->SetText(engine::Format(Localization::Get(CostKey),
                                     Localization::PunctuatedNumber(price, std::numeric_limits<int>::max())));
    }
    // An empty value differs from both true and false, so the next affordability check sets the
    // button's look afresh.
    _shownAffordable.reset();
    if (on) {
        UpdateBuyButtonAffordability();
    } else {
        // Done directly, because the affordability check does nothing once the button is hidden.
        EnableColliders(_buyPanelButtons, false);
    }
}

// Called every frame of the intro: the button's look is switched only when the answer changes,
// so a look of several frames can play.
void PowerUpPickerGUIController::UpdateBuyButtonAffordability() {
    if (!IsActive(BuyButton)) {
        return;
    }
    const HillData* hill = CurrentRecord();
    const bool affordable = hill != nullptr && hill->CanAffordPowerplayPack(PackIndex);
    // For the answers true, true, false on three frames, the enable look starts on the first,
    // nothing restarts on the second, and the release look starts on the third.
    if (UISpriteAnimationOnEvent* look = _buyButtonAnim.Get(); look != nullptr && _shownAffordable != affordable) {
        affordable ? look->PlayOnEnableAnim() : look->PlayOnReleaseAnim();
    }
    _shownAffordable = affordable;
    EnableColliders(_buyPanelButtons, affordable);
    SetActive(CantAffordIcon, !affordable);
}

void PowerUpPickerGUIController::OnObjectPressed(engine::Object* pressed) {
    const InGameController* run = InGameController::Instance();
    if (run != nullptr && run->IsRolling()) {
        return;
    }
    if (IsActive(PickerPanel)) {
        // Every toggle is handed the press and picks out its own object by itself.
        for (const engine::Ref<PowerupToggle>& toggle : PowerupToggles) {
            if (PowerupToggle* shown = toggle.Get()) {
                shown->DoToggle(pressed);
            }
        }
        // A second pass, so that all looks are read after the flip is complete. It also ends the
        // hint, in which toggles were shown available whatever their setting, even if the press
        // hit none of them.
        for (const engine::Ref<PowerupToggle>& toggle : PowerupToggles) {
            if (PowerupToggle* shown = toggle.Get()) {
                shown->ShowUserSetting();
            }
        }
        return;
    }
    // The null check keeps a press without an object from matching an unset BuyButton.
    if (IsActive(BuyPanel) && pressed != nullptr && pressed == BuyButton.Get()) {
        Buy();
    }
}

void PowerUpPickerGUIController::Buy() {
    HillData* hill = CurrentRecord();
    // Asked again at the moment of buying, so the purchase does not depend on when the colliders
    // were last updated.
    if (hill == nullptr || !hill->CanAffordPowerplayPack(PackIndex)) {
        return;
    }
    const HillData::PowerplayPurchase bought = hill->PurchasePowerplays(PackIndex, false);
    if (!bought.Success) {
        return;
    }
    if (SaveData* save = SaveData::Instance()) {
        save->Save();
    }
    // Raised after the save, with the count and cost the purchase reported, and before the panels
    // change over.
    InGamePoweplayBought.Raise(hill->ID, bought.Count, bought.Cost);
    ShowBuyPanel(false);
    ShowPickerPanel(true, false);
}

// The panel must not be null; OnCreate skips unset panels before calling this.
std::vector<engine::Ref<engine::Collider>> PowerUpPickerGUIController::CollidersBelow(engine::Object* panel) {
    std::vector<engine::Ref<engine::Collider>> colliders;
    for (engine::Collider* collider : panel->GetComponentsInChildren<engine::Collider>(true)) {
        colliders.emplace_back(collider);
    }
    return colliders;
}

void PowerUpPickerGUIController::EnableColliders(const std::vector<engine::Ref<engine::Collider>>& colliders, bool enable) {
    for (const engine::Ref<engine::Collider>& collider : colliders) {
        if (engine::Collider* button = collider.Get()) {
            button->SetEnabled(enable);
        }
    }
}

} // namespace squelbo
