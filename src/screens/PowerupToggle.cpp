/*
 * Draws one power-up switch and passes presses on to the ball's power-up manager. The on or off
 * look lives in one place, the enabled flag of the sprite on the toggle's own object: TurnOn and
 * ShowUserSetting write it, and each frame reads it back to choose the icon's tint. DoToggle
 * changes only the manager's choice, so its caller must follow it with ShowUserSetting to bring
 * the look up to date.
 */
#include "screens/PowerupToggle.h"

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "data/ProgressFlags.h"
#include "data/SaveData.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/widgets/WidgetAtlas.h"

#include <cstdint>

namespace squelbo {

namespace {

// The counter is shared by all toggles and rises with each call, so no two copies get the same
// path: the first ends in 1, the next in 2.
std::string NextMaterialPath() {
    static std::uint64_t serial = 0;
    return "Generated/PowerupToggle/" + std::to_string(++serial);
}

} // namespace

void PowerupToggle::OnCreate() {
    _notAvailableSprite = GetComponent<engine::WidgetSprite>();
    if (!_notAvailableSprite) {
        engine::LogError(engine::Format("PowerupToggle on {0} has no widget sprite of its own to show it switched off",
                                        GetObject().Name()));
    }
    if (!HasKnownType()) {
        ReportUnknownType();
    }
    GiveIconItsOwnMaterial();
}

// The copy belongs to this toggle alone.
void PowerupToggle::OnDestroy() {
    // The path stays empty when GiveIconItsOwnMaterial gave up early, and then there is nothing to
    // remove.
    if (!_iconMaterialPath.empty()) {
        engine::ContentStore::Instance().RemoveItem(_iconMaterialPath);
    }
}

// The icon draws with its atlas's material, so it takes an atlas of its own sharing the sheet,
// with a copy of the material that the frames then tint in place.
void PowerupToggle::GiveIconItsOwnMaterial() {
    engine::WidgetSprite* icon = Icon.Get();
    const engine::WidgetAtlas* shared = icon != nullptr ? icon->Atlas.Get() : nullptr;
    if (shared == nullptr) {
        engine::LogError(engine::Format("PowerupToggle on {0} has no _Icon with an atlas to grey", GetObject().Name()));
        return;
    }
    engine::ContentStore& store = engine::ContentStore::Instance();
    const std::shared_ptr<engine::Material> current = store.Load<engine::Material>(shared->Material);
    if (current == nullptr) {
        engine::LogError(engine::Format("PowerupToggle on {0}: icon material '{1}' not found", GetObject().Name(),
                                        shared->Material));
        return;
    }
    engine::Ref<engine::WidgetAtlas> own = icon->GetObject().AddComponent<engine::WidgetAtlas>();
    own->ShareFrom(*shared);
    // The store and this toggle share the one copy, so a tint applied through _iconMaterial is
    // seen by whoever loads it by path.
    _iconMaterial = std::make_shared<engine::Material>(*current);
    _iconMaterialPath = NextMaterialPath();
    // Stored before the atlas is given the path, since an atlas names its material by path and
    // does not hold it.
    store.AddItem(_iconMaterialPath, _iconMaterial);
    own->SetMaterial(_iconMaterialPath);
    icon->SetAtlas(own.Get());
}

std::shared_ptr<engine::Material> PowerupToggle::IconSourceMaterial() const {
    const engine::WidgetSprite* icon = Icon.Get();
    const engine::WidgetAtlas* atlas = icon != nullptr ? icon->Atlas.Get() : nullptr;
    return atlas != nullptr ? engine::ContentStore::Instance().Load<engine::Material>(atlas->Material) : nullptr;
}

void PowerupToggle::OnFrame() {
    // Null when the icon had no atlas or no material; the toggle then still works, without a tint.
    if (_iconMaterial != nullptr) {
        (ShownAvailable() ? AvailableCol : NotAvailableCol).UseOnHSVMaterial(*_iconMaterial);
    }
}

// The sprite marks the switched-off state, so available means it is disabled. Without the sprite
// the toggle counts as available.
bool PowerupToggle::ShownAvailable() const {
    const engine::WidgetSprite* cross = _notAvailableSprite.Get();
    return cross == nullptr || !cross->Enabled();
}

// The type is read from content and may lie outside the enum: 0 to 3 pass, while -1 and 4 fail.
// Check this before using the type as an index.
bool PowerupToggle::HasKnownType() const {
    const int index = static_cast<int>(ToggleType);
    return index >= 0 && index < TypeCount;
}

void PowerupToggle::ReportUnknownType() {
    if (_reportedType) {
        return;
    }
    _reportedType = true;
    engine::LogError(engine::Format("PowerupToggle on {0} has _Type {1}, which is no power-up: it stays off",
                                    GetObject().Name(), static_cast<int>(ToggleType)));
}

void PowerupToggle::TurnOn() {
    if (engine::WidgetSprite* cross = _notAvailableSprite.Get()) {
        // An unknown type keeps its mark even during the hint.
        cross->SetEnabled(!HasKnownType());
    }
}

void PowerupToggle::ShowUserSetting() {
    engine::WidgetSprite* cross = _notAvailableSprite.Get();
    if (cross == nullptr) {
        return;
    }
    if (!HasKnownType()) {
        cross->SetEnabled(true);
        return;
    }
    const auto index = static_cast<PowerUpManager::Picker>(ToggleType);
    if (const PowerUpManager* powerUps = BallPowerUps()) {
        cross->SetEnabled(!powerUps->IsAvailable(index));
        return;
    }
    // Before the ball exists its choice is the saved one, which it takes at its run start.
    const SaveData* save = SaveData::Instance();
    // Without save data the power-up shows as available. The index is within 0 to 3 here, because
    // unknown types returned above.
    cross->SetEnabled(save != nullptr && !save->Progress._powerplayPicker[static_cast<std::size_t>(index)].Set);
}

void PowerupToggle::DoToggle(const engine::Object* target) {
    // Compares addresses, as the picker offers each press to every toggle.
    if (target != &GetObject() || !HasKnownType()) {
        return;
    }
    PowerUpManager* powerUps = BallPowerUps();
    // Without a ball a press changes nothing, although the saved choice can still be shown.
    if (powerUps == nullptr) {
        return;
    }
    switch (ToggleType) {
    case Type::Flame: powerUps->ToggleFlameAvailable(); break;
    case Type::Boost: powerUps->ToggleBoostAvailable(); break;
    case Type::Shrink: powerUps->ToggleShrinkAvailable(); break;
    case Type::Splat: powerUps->ToggleSplatAvailable(); break;
    }
}

PowerUpManager* PowerupToggle::BallPowerUps() {
    const Tumbix* ball = Tumbix::Instance();
    return ball != nullptr ? ball->PowerUps() : nullptr;
}

} // namespace squelbo
