/*
 * Holds the highlighted item and answers what it is, whether it can be bought and which colour
 * goes with it. SetItem stores the pointer and has SetData work out the cast. Type and CanPurchase
 * read the item at each call, so a change in its lock state or in what can be afforded shows at
 * once.
 */
#include "quib/QuibItemData.h"

#include "content/ColourDatabase.h"
#include "content/HillDefinition.h"
#include "data/CastData.h"
#include "hill/CurrentHill.h"

namespace squelbo {

void QuibItemData::SetItem(const HatBrimItem* item) {
    _item = item;
    SetData();
}

void QuibItemData::SetData() {
    if (_item == nullptr || _item->Type == HatBrimItem::ItemType::None) return;
    _castData = _item->Type == HatBrimItem::ItemType::Cast ? _item->Cast() : nullptr;
}

HatBrimItem::ItemType QuibItemData::Type() const {
    return _item != nullptr ? _item->Type : HatBrimItem::ItemType::None;
}

bool QuibItemData::CanPurchase() const {
    if (_item == nullptr || _item->Type == HatBrimItem::ItemType::None) return false;
    return _item->LockState() == LockState::Unlocked && _item->CanAfford();
}

HSVColour QuibItemData::Colour() const {
    switch (Type()) {
    case HatBrimItem::ItemType::Cast: return _castData != nullptr ? _castData->Colour() : HSVColour::NoShift();
    // A hill item takes its colour from the current hill, not from the item itself.
    case HatBrimItem::ItemType::Hill: {
        const CurrentHill* hill = CurrentHill::Instance();
        const HillDefinition* definition = hill != nullptr ? hill->Definition() : nullptr;
        return definition != nullptr ? definition->ColourFromOrange : HSVColour::NoShift();
    }
    case HatBrimItem::ItemType::PowerPlay: {
        const ColourDatabase* colours = ColourDatabase::Instance();
        return colours != nullptr ? colours->PowerPlayColour : HSVColour::NoShift();
    }
    case HatBrimItem::ItemType::None: return HSVColour::NoShift();
    }
    // Reached only by a type value outside the cases above.
    return HSVColour::NoShift();
}

} // namespace squelbo
