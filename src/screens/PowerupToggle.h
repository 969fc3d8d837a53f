#pragma once

#include "content/HSVColour.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <string>

namespace engine {
class Material;
class Object;
} // namespace engine

namespace squelbo {

class PowerUpManager;

// One of the picker's four switches: its icon greys while the power-up is off for power plays,
// and a press flips the ball's choice, which is saved.
class PowerupToggle final : public engine::Component {
public:
    enum class Type { Flame = 0, Boost = 1, Shrink = 2, Splat = 3 };
    static constexpr int TypeCount = 4;

    static constexpr HSVColour NotAvailableCol{0, 0, 1};
    static constexpr HSVColour AvailableCol{0, 1, 1};

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Shown available, whatever the ball's choice.
    void TurnOn();
    // Shown as the ball's power-up manager has it, or as saved while there is no ball.
    void ShowUserSetting();
    // Flips the choice when the pressed object is this toggle's own.
    void DoToggle(const engine::Object* target);

    bool ShownAvailable() const;
    bool HasKnownType() const;
    // The material the icon's own copy is made from, loaded; null when there is none. It may be
    // asked before the toggle first comes on.
    std::shared_ptr<engine::Material> IconSourceMaterial() const;

    Type ToggleType = Type::Flame;
    engine::Ref<engine::WidgetSprite> Icon;

    template <engine::FieldListOf<PowerupToggle> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_KEY(fields, ToggleType, "_Type");
        ENGINE_FIELD(fields, Icon);
    }

private:
    void GiveIconItsOwnMaterial();
    void ReportUnknownType();
    static PowerUpManager* BallPowerUps();

    engine::Ref<engine::WidgetSprite> _notAvailableSprite;
    // The icon's own copy, tinted in place, and where the content store keeps it for the renderer.
    std::shared_ptr<engine::Material> _iconMaterial;
    std::string _iconMaterialPath;
    bool _reportedType = false;
};

} // namespace squelbo
