/*
 * Fills one tile of the wheel from a shop item and colours it by lock state and affordability.
 * Initialise looks up the tile's renderers and text children once and keeps weak spots as null
 * references, so the later calls skip what the tile lacks. SetupForItem then reads the item's
 * state and price, picks the frame, recolours the picture, and sets the texts; SetupBlank empties
 * the same parts. The frame belongs to the tile's parent, as does the scaling, while picture and
 * texts belong to the tile itself.
 */
#include "quib/HatBrimItemObject.h"

#include "content/ColourDatabase.h"
#include "content/HillDefinition.h"
#include "content/PowerupDatabase.h"
#include "data/CastData.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"
#include "quib/HatBrimItem.h"
#include "quib/QuibController.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

#include <limits>
#include <string>

namespace squelbo {
namespace {

const HillDefinition* CurrentDefinition() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->Definition() : nullptr;
}

// Gives 0 when there is no current hill, no powerup database, or no such pack, so the tile shows
// "0" rather than failing.
int PowerPlaysIn(int pack) {
    const CurrentHill* hill = CurrentHill::Instance();
    const PowerupDatabase* powerups = PowerupDatabase::Instance();
    if (hill == nullptr || powerups == nullptr) return 0;
    // A pack the hill lacks would log on every refresh.
    if (pack < 0 || pack >= powerups->NumPowerPlayPacks(hill->ID())) return 0;
    return powerups->PowerPlaysInPack(pack, hill->ID());
}

// Gives a null reference both when no descendant has the name and when it lacks the component;
// callers can't tell the two apart.
template <class T>
engine::Ref<T> ComponentOn(engine::Object& tile, std::string_view name) {
    engine::Object* object = tile.FindDescendant(name);
    return engine::Ref<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}

} // namespace

// The index is appended to the address and must match the values of Frame: Owned is 2, so its
// material is the address followed by "2". A material that fails to load leaves an empty slot,
// which SetFrame skips, so the tile keeps the frame it had.
HatBrimItemObject::FrameMaterials HatBrimItemObject::LoadFrameMaterials() {
    FrameMaterials frames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = engine::ContentStore::Instance().Load<engine::Material>(
            engine::Format("{0}{1}", PurchaseResourceAddress, static_cast<int>(i)));
        if (!frames[i]) engine::LogError("Error Loading Tile Material!");
    }
    return frames;
}

// Call this before the setup methods: until then the references are null and those calls change
// nothing on screen. The frames are shared pointers, so the tiles share one set of materials.
void HatBrimItemObject::Initialise(engine::Object& tile, const FrameMaterials& frames) {
    TileObject = engine::Ref<engine::Object>(&tile);
    _frames = frames;
    if (auto* renderer = tile.GetComponent<engine::Renderer>()) Material = renderer->Material();
    if (engine::Object* parent = tile.Parent()) _frameRenderer = engine::Ref<engine::Renderer>(parent->GetComponent<engine::Renderer>());

    TitleText = ComponentOn<LocalisableText>(tile, TitleObjectName);
    // Both kinds of text are looked up on the same child. CostText wins when both are there, and
    // the plain mesh serves tiles that have no localisable text.
    CostTextOLD = ComponentOn<engine::TextMesh>(tile, CostObjectName);
    CostText = ComponentOn<LocalisableText>(tile, CostObjectName);
    NumberText = ComponentOn<engine::TextMesh>(tile, NumberObjectName);

    constexpr const char* noTextMesh = "No {0} child object with TextMesh component found on hat brim object {1}";
    if (TitleText == nullptr) {
        engine::LogError(engine::Format("No {0} child object with LocalisableText component found on hat brim object {1}",
                                        TitleObjectName, tile.Name()));
    }
    if (CostText == nullptr && CostTextOLD == nullptr) {
        engine::LogError(engine::Format(noTextMesh, CostObjectName, tile.Name()));
    } else if (CostText == nullptr) {
        engine::LogWarning(engine::Format("{0} needs to change to a localiseable text", CostObjectName));
    }
    if (NumberText == nullptr) engine::LogError(engine::Format(noTextMesh, NumberObjectName, tile.Name()));
}

// State and affordability are asked once and passed on, so frame, picture and text colours agree
// with each other. May be called again on the same tile, since each part is set anew.
void HatBrimItemObject::SetupForItem(const HatBrimItem& item) {
    if (Material) Material->SetMainTexture(item.Texture);

    const LockState state = item.LockState();
    const bool affordable = item.CanAfford();
    if (state == LockState::Purchased) {
        SetFrame(Frame::Owned);
    } else {
        // A locked item gets the unavailable frame even when there is clay enough for it; for
        // example, Locked with affordable true still gives Unavailable.
        SetFrame(state == LockState::Unlocked && affordable ? Frame::Affordable : Frame::Unavailable);
    }

    const HillDefinition* hill = CurrentDefinition();
    switch (item.Type) {
    case HatBrimItem::ItemType::PowerPlay:
        SetLockStateColours(hill != nullptr ? hill->PowerPlayColour : HSVColour::NoShift(), state, affordable);
        SetNumberText(std::to_string(PowerPlaysIn(item.PowerPlayPackIndex)));
        break;
    case HatBrimItem::ItemType::Hill:
        SetLockStateColours(hill != nullptr ? hill->ColourFromOrange : HSVColour::NoShift(), state, affordable);
        // Level 0 is the unlock itself and shows no number; an expansion of level 2 shows "2".
        SetNumberText(item.UpgradeLevel <= 0 ? std::string() : std::to_string(item.UpgradeLevel));
        break;
    case HatBrimItem::ItemType::Cast: {
        // The record may be missing, and the picture then keeps its unshifted colours.
        const CastData* cast = item.Cast();
        SetLockStateColours(cast != nullptr ? cast->Colour() : HSVColour::NoShift(), state, affordable);
        SetNumberText({});
        break;
    }
    case HatBrimItem::ItemType::None: SetNumberText({}); break;
    }

    if (TitleText != nullptr) TitleText->SetText(item.Name);
    if (state == LockState::Purchased) {
        SetCostText(Localization::GetFor3DText("Quib_Purchased"));
        return;
    }
    // The tile's frame paints the clay lump beside the price plate, so the number stands alone:
    // no font the game draws with has a clay sign.
    SetCostText(Localization::PunctuatedNumber(item.Cost(), std::numeric_limits<int>::max()));
}

void HatBrimItemObject::SetupBlank() {
    if (Material) Material->SetMainTexture(nullptr);
    SetFrame(Frame::Unavailable);
    if (TitleText != nullptr) TitleText->SetText({});
    SetCostText({});
    SetNumberText({});
}

// The scale is set back to one first, so repeated calls with up do not multiply: the parent ends
// at 1.15 however often it is raised. The tile's parent is scaled, which takes the frame along
// with the picture.
void HatBrimItemObject::Scale(bool up) {
    engine::Object* tile = TileObject.Get();
    engine::Object* parent = tile != nullptr ? tile->Parent() : nullptr;
    if (parent == nullptr) return;
    parent->GetTransform().SetLocalScale(engine::Vector3::One);
    if (up) parent->GetTransform().SetLocalScale(engine::Vector3::One * HatItemUpScale);
}

// Sets the shared material, not a copy, so tiles with the same frame go on sharing it.
void HatBrimItemObject::SetFrame(Frame frame) {
    const auto& material = _frames[static_cast<std::size_t>(frame)];
    if (_frameRenderer != nullptr && material) _frameRenderer->SetSharedMaterial(material);
}

// Locked takes precedence over price: the picture gets the database's locked colour in place of
// the item's own. The colour is passed by value, so taking out its saturation below leaves the
// hill's or cast's own colour alone.
void HatBrimItemObject::SetLockStateColours(HSVColour colour, LockState state, bool affordable) {
    if (state == LockState::Locked) {
        if (const ColourDatabase* colours = ColourDatabase::Instance(); colours != nullptr && Material) {
            HSVColour locked = colours->LockedIconColour;
            locked.UseOnHSVFastMaterial(*Material);
        }
        SetTextStyle(TextStyle::CantAfford);
        return;
    }
    const bool purchased = state == LockState::Purchased;
    // An unlocked item that costs too much loses its saturation. A purchased one keeps its colour,
    // as its price no longer matters.
    if (!affordable && !purchased) colour.Saturation = 0;
    if (Material) colour.UseOnHSVFastMaterial(*Material);
    if (purchased) {
        SetTextStyle(TextStyle::Purchased);
    } else {
        SetTextStyle(affordable ? TextStyle::CanAfford : TextStyle::CantAfford);
    }
}

// The system font is tinted by colour, while the game's own fonts change style by swapping whole
// materials. Without the controller, which holds both sets, the texts keep their present style.
void HatBrimItemObject::SetTextStyle(TextStyle style) {
    const QuibController* machine = QuibController::Instance();
    if (machine == nullptr) return;
    if (Localization::ShouldUseSystemFont()) {
        const engine::Colour& colour = style == TextStyle::Purchased   ? machine->PurchasedTextColor
                                       : style == TextStyle::CanAfford ? machine->CanAffordTextColor
                                                                       : machine->CantAffordTextColor;
        if (TitleText != nullptr) TitleText->SetColour(colour);
        if (CostText != nullptr) CostText->SetColour(colour);
        if (CostTextOLD != nullptr) CostTextOLD->Colour = colour;
        if (NumberText != nullptr) NumberText->Material()->SetColour("_Color", colour);
        return;
    }
    const auto& text = style == TextStyle::Purchased   ? machine->PurchasedTextMaterial
                       : style == TextStyle::CanAfford ? machine->CanAffordTextMaterial
                                                       : machine->CantAffordTextMaterial;
    const auto& number = style == TextStyle::Purchased   ? machine->PurchasedNumberMaterial
                         : style == TextStyle::CanAfford ? machine->CanAffordNumberMaterial
                                                         : machine->CantAffordNumberMaterial;
    // An unset material would leave the text with nothing to draw it.
    if (text) {
        if (TitleText != nullptr) TitleText->SetMaterial(text);
        if (CostText != nullptr) CostText->SetMaterial(text);
        else if (CostTextOLD != nullptr) CostTextOLD->SetSharedMaterial(text);
    }
    // The number falls back on the text's material when it has none of its own for this style.
    if (NumberText != nullptr && (number || text)) NumberText->SetSharedMaterial(number ? number : text);
}

void HatBrimItemObject::SetCostText(const std::string& text) {
    if (CostText != nullptr) {
        CostText->SetText(text);
    } else if (CostTextOLD != nullptr) {
        CostTextOLD->Text = text;
    }
}

void HatBrimItemObject::SetNumberText(const std::string& text) {
    if (NumberText != nullptr) NumberText->Text = text;
}

} // namespace squelbo
