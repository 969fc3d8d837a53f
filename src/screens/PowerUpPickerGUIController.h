#pragma once

#include "foundation/LocalisableText.h"
#include "screens/PowerupToggle.h"
#include "ui/UISpriteAnimationOnEvent.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/WidgetLabel.h"

#include <memory>
#include <optional>
#include <vector>

namespace squelbo {

// The quest card's power-play picker: four toggles choosing which power-ups a power play may
// bring, or, while the hill has no power plays left, a panel that buys a pack for clay.
class PowerUpPickerGUIController final : public engine::Component {
public:
    static constexpr int ToggleCount = 4;
    // The pack the card sells.
    static constexpr int PackIndex = 0;

    // Hill id, power plays added, clay paid.
    static inline engine::Event<int, int, float> InGamePoweplayBought;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void TurnOn();
    void TurnOff();
    void EnableToggles(bool enable);
    void UpdateBuyButtonAffordability();
    // Hidden in a demo, and while a player who keeps the tutorials on has not yet met power plays.
    bool ShouldShow() const;

    engine::Ref<engine::Object> ParentPanel;
    engine::Ref<engine::Object> BuyPanel;
    engine::Ref<engine::Object> PickerPanel;
    std::vector<engine::Ref<PowerupToggle>> PowerupToggles;
    engine::Ref<LocalisableText> BuyText;
    engine::Ref<engine::WidgetLabel> BuyCostText;
    engine::Ref<engine::Object> BuyButton;
    engine::Ref<engine::Object> CantAffordIcon;

    template <engine::FieldListOf<PowerUpPickerGUIController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ParentPanel);
        ENGINE_FIELD(fields, BuyPanel);
        ENGINE_FIELD(fields, PickerPanel);
        ENGINE_FIELD(fields, PowerupToggles);
        ENGINE_FIELD(fields, BuyText);
        ENGINE_FIELD(fields, BuyCostText);
        ENGINE_FIELD(fields, BuyButton);
        ENGINE_FIELD(fields, CantAffordIcon);
    }

private:
    void ShowPickerPanel(bool on, bool withHint);
    void ShowBuyPanel(bool on);
    void OnObjectPressed(engine::Object* pressed);
    void Buy();
    static std::vector<engine::Ref<engine::Collider>> CollidersBelow(engine::Object* panel);
    static void EnableColliders(const std::vector<engine::Ref<engine::Collider>>& colliders, bool enable);

    engine::Ref<UISpriteAnimationOnEvent> _buyButtonAnim;
    // What the toggles' icons copy their materials from, kept while the picker lives: they copy
    // them when the picker first opens, in the middle of a run, and a load then would stay until
    // the next run's start.
    std::vector<std::shared_ptr<engine::Material>> _iconSources;
    std::vector<engine::Ref<engine::Collider>> _buyPanelButtons;
    std::vector<engine::Ref<engine::Collider>> _pickerPanelButtons;
    engine::ScopedConnection _pressed;
    // The look the buy button last took; none once the panel is shown afresh.
    std::optional<bool> _shownAffordable;
};

} // namespace squelbo
