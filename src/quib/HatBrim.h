#pragma once

#include "quib/HatBrimItem.h"
#include "quib/HatBrimItemObject.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class Texture;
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

    void StartSpinning(float speed, bool clockwise);
    void InitialiseWheel();
    void InitialiseInput() { MouseOverSpinner = false; }
    static int IncramentSlotIndex(int slot) { return WrapSlot(slot + 1); }
    static int DecramentSlotIndex(int slot) { return WrapSlot(slot - 1); }
    // The slot facing the front at that wheel angle; the lower slot on a tie.
    int NearestSlot(float angle) const;

    const std::vector<HatBrimItem>& Items() const { return _items; }
    const std::vector<const HatBrimItem*>& DisplayItems() const { return _displayItems; }
    int HighlightSlot() const { return _highlightItemSlot; }
    int FarthestForwardSlot() const { return _farthestForwardItemSlot; }
    int FarthestBackSlot() const { return _farthestBackItemSlot; }
    const HatBrimItemObject& Tile(int slot) const { return _itemSlotObjects[static_cast<std::size_t>(WrapSlot(slot))]; }
    // The wheel's angle about the spin object's local z, in degrees.
    float WheelAngle() const { return _angle; }
    bool PlaysSounds() const { return _playSounds; }

    float CurrentTouchPos = 0;
    float TotalTouchDist = 0;
    float TouchTotalMove = 0;
    bool SpinTouchOn = false;
    float SpinStart = 0;
    float TargetRotation = 0;
    float FinishRotateTime = 0;
    bool Spinning = false;
    float StartSpinSpeed = 0;
    float SpinSpeed = 0;
    float SpinDirection = 1;
    float SpinStartTime = 0;
    float SpinTouchStartRotation = 0;
    float SpinTouchRotation = 0;
    engine::Vector3 SpinStartWorldDir;
    bool SpinnerFrozen = false;
    bool MouseOverSpinner = false;
    float SpinTouchSpeed = 0;
    std::array<float, NumItemSlots> SlotRotations{};

private:
    static int WrapSlot(int slot);
    int WrapIndex(int index) const;

    void StartOnce();
    void FindSpinObject();
    void FindTiles();
    void LoadItems();
    void FillSlotMap(int start);
    void SetIcons();
    void BeginTouch(float cursorX, engine::Vector3 hitPoint);
    void EndTouch();
    void RotateToNewHighlight(int slot);
    void SetToNewHighlight(int slot);
    void SlideWindow(int steps);
    void SetAngle(float angle);
    engine::Vector3 DirectionTo(engine::Vector3 point) const;

    std::vector<std::shared_ptr<engine::Texture>> _monsterIcons;
    std::array<HatBrimItemObject, NumItemSlots> _itemSlotObjects;
    std::array<int, NumItemSlots> _itemSlotMap{};
    int _highlightItemSlot = 0;
    int _farthestForwardItemSlot = 6;
    int _farthestBackItemSlot = 7;
    std::vector<HatBrimItem> _items;
    std::vector<const HatBrimItem*> _displayItems;
    engine::Ref<engine::Object> _spinObject;
    // The spin object's authored rotation without its turn about z, so turning keeps its tilt.
    engine::Quaternion _spinBaseRotation = engine::Quaternion::Identity;
    float _angle = 0;
    bool _playSounds = false;
    bool _startDone = false;
    std::vector<engine::ScopedConnection> _subscriptions;
};

} // namespace squelbo
