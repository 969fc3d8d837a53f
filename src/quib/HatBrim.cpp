#include "quib/HatBrim.h"

namespace squelbo {

void HatBrim::OnCreate() {}

void HatBrim::OnStart() {}

void HatBrim::OnFrame() {}

void HatBrim::OnDestroy() { _subscriptions.clear(); }

void HatBrim::UpdateSpinInput(bool overBrim, engine::Vector3) { MouseOverSpinner = overBrim; }

const HatBrimItem* HatBrim::CurrentHighlightItem() const { return ItemAtSlot(_highlightItemSlot); }

const HatBrimItem* HatBrim::ItemAtSlot(int slot) const {
    if (_displayItems.empty()) return nullptr;
    return _displayItems[static_cast<std::size_t>(ItemIndexAtSlot(slot))];
}

int HatBrim::ItemIndexAtSlot(int slot) const {
    if (slot < 0 || slot >= NumItemSlots) return 0;
    const int index = _itemSlotMap[static_cast<std::size_t>(slot)];
    return index >= 0 && index < static_cast<int>(_displayItems.size()) ? index : 0;
}

void HatBrim::DisplayHat(bool) {}

void HatBrim::ResetWheel() {}

void HatBrim::StopSpinning() {}

void HatBrim::FreezeSpinner() { SpinnerFrozen = true; }

void HatBrim::UnFreezeSpinner() { SpinnerFrozen = false; }

int HatBrim::GetNumAffordableItems() const { return 0; }

} // namespace squelbo
