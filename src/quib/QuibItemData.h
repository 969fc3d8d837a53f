#pragma once

#include "content/HSVColour.h"
#include "quib/HatBrimItem.h"

namespace squelbo {

class CastData;

// The item the wheel has in front, as the machine judges it.
class QuibItemData {
public:
    // None while nothing is highlighted.
    const HatBrimItem* Item() const { return _item; }
    void SetItem(const HatBrimItem* item);
    void SetData();
    void ForceReCheck() { SetData(); }
    void ClearData() { _item = nullptr; }

    HatBrimItem::ItemType Type() const;
    // Unlocked and affordable; nothing highlighted, or an item of no type, cannot be bought.
    bool CanPurchase() const;
    HSVColour Colour() const;
    // The cast of a cast item, else none.
    CastData* Cast() const { return _castData; }

private:
    const HatBrimItem* _item = nullptr;
    CastData* _castData = nullptr;
};

} // namespace squelbo
