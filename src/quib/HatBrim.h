#pragma once

#include "quib/HatBrimItem.h"
#include "quib/HatBrimItemObject.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class Texture;
class Transform;
} // namespace engine

namespace squelbo {

// The shop wheel on the machine's hat brim: 14 tiles showing a window onto the sorted list of
// what the current hill can buy. A drag turns it, a tap brings a tile to the front, a flick spins
// it; the front tile is the item the nose buys.
class HatBrim final : public engine::Component {
public:
    static constexpr int NumItemSlots = 14;
    static constexpr int HalfNumSlots = 7;
    static constexpr std::string_view ItemSlotNameStub = "Character_";
    static constexpr std::string_view SpinObjectName = "HatBrimModel";
    static constexpr float TouchTotalMoveToStartSPinNotTap = 0.05f;
    static constexpr float SnapRotationTime = 1.0f;
    static constexpr float SpinTime = 2.0f;
    static constexpr float MinSpinSpeed = 5.0f;
    static constexpr float MaxSpinSpeed = 720.0f;
    static constexpr float SpinTouchSpeedForMaxSpin = 4.0f;
    static constexpr std::string_view ShadowMaterialResourcePath = "Obstacles/Materials/ObstacleShadowMaterial";
    static constexpr std::array<float, NumItemSlots> DefaultSlotRotations{
        78, 51, 25, 359, 334.5f, 310, 286, 262, 235.5f, 209.5f, 184, 159.5f, 132, 105.5f};

    // None when the front slot shows nothing.
    static inline engine::Event<const HatBrimItem*> NewHighlightEvent;
    static inline engine::Event<> NewHighlightChosenEvent;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void UpdateSpinInput(bool overBrim, engine::Vector3 hitPoint);
    bool ReadyToChoose() const { return !SpinTouchOn; }
    const HatBrimItem* CurrentHighlightItem() const;
    const HatBrimItem* ItemAtSlot(int slot) const;
    int ItemIndexAtSlot(int slot) const;
    void DisplayHat(bool displayed);
    void ResetWheel();
    void StopSpinning();
    void FreezeSpinner();
    void UnFreezeSpinner();
    int GetNumAffordableItems() const;

    const std::vector<HatBrimItem>& Items() const { return _items; }
    const std::vector<const HatBrimItem*>& DisplayItems() const { return _displayItems; }
    int HighlightSlot() const { return _highlightItemSlot; }

    bool SpinTouchOn = false;
    bool Spinning = false;
    bool SpinnerFrozen = false;
    bool MouseOverSpinner = false;
    std::array<float, NumItemSlots> SlotRotations{};

private:
    std::vector<std::shared_ptr<engine::Texture>> _monsterIcons;
    std::array<HatBrimItemObject, NumItemSlots> _itemSlotObjects;
    std::array<int, NumItemSlots> _itemSlotMap{};
    int _highlightItemSlot = 0;
    [[maybe_unused]] int _farthestForwardItemSlot = 6;
    [[maybe_unused]] int _farthestBackItemSlot = 7;
    std::vector<HatBrimItem> _items;
    std::vector<const HatBrimItem*> _displayItems;
    std::vector<engine::ScopedConnection> _subscriptions;
};

} // namespace squelbo
