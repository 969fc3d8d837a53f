/*
 * Turns touches and timed spins into one wheel angle and keeps a window of 14 slots onto a
 * circular item list in step with it. Input handling sets the touch and spin state; the frame
 * update turns that state into an angle, finds the nearest slot and moves the highlight, which
 * slides the window and repaints the tiles. The display list holds pointers into the item list, so
 * items are built once and a reset rebuilds only the pointers. The one-off start must load the
 * items before a reset can show them.
 */
#include "quib/HatBrim.h"

#include "audio/InGameAudio.h"
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/LockState.h"
#include "content/PowerupDatabase.h"
#include "data/CastData.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "foundation/LegacyEngine.h"
#include "hill/CurrentHill.h"
#include "input/SquelboInput.h"
#include "quib/QuibController.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace squelbo {
namespace {

// Loaded once, by the first wheel to start; nothing draws with it yet.
std::shared_ptr<engine::Material> shadowMaterial;
// A reset leaves the pointer null, so the next wheel to start loads the material again.
engine::StaticResetFunction resetShadowMaterial([] { shadowMaterial.reset(); });

// The signed turn from `from` to `to` the shorter way, in (-180, 180].
float ShorterTurn(float from, float to) {
    // From 350 to 10 the difference of -340 repeats to 20 and stays 20; from 10 to 350 it is 340,
    // which becomes -20.
    const float delta = engine::Repeat(to - from, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

void LoadShadowMaterial() {
    if (shadowMaterial) return;
    shadowMaterial = engine::ContentStore::Instance().Load<engine::Material>(HatBrim::ShadowMaterialResourcePath);
    if (!shadowMaterial) {
        engine::LogError(engine::Format("Material path not found for Brim item shadow :{0}", HatBrim::ShadowMaterialResourcePath));
    }
}

// Screen widths divide speeds and distances: never by less than one pixel.
float ScreenWidth() { return static_cast<float>(std::max(engine::Screen::Width(), 1)); }

// Null without a current hill as well as for a hill without a record, so callers check the result
// once for both.
HillData* CurrentRecord() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->ProgressData() : nullptr;
}

} // namespace

// The remainder of a negative number is negative in C++, hence the second wrap: -1 gives -1, then
// 13, and 14 gives 0.
int HatBrim::WrapSlot(int slot) { return ((slot % NumItemSlots) + NumItemSlots) % NumItemSlots; }

int HatBrim::WrapIndex(int index) const {
    const int count = static_cast<int>(_displayItems.size());
    // An empty list would mean a division by zero. The 0 returned is then no valid position, so
    // readers must check for an empty list themselves.
    if (count == 0) return 0;
    return ((index % count) + count) % count;
}

void HatBrim::OnCreate() {
    // The handler captures this, so its connection is kept and dropped again in OnDestroy.
    // MenuAnimating rebuilds the wheel but leaves the sound flag as the last zoom state set it.
    _subscriptions.push_back(QuibController::StateChangeEvent.SubscribeScoped([this](QuibController::State state) {
        switch (state) {
        case QuibController::State::ZoomedOut: _playSounds = false; break;
        case QuibController::State::Interactive: _playSounds = true; break;
        case QuibController::State::MenuAnimating: ResetWheel(); break;
        default: break;
        }
    }));
    // A save only repaints the tiles. The list keeps its contents and order until the next reset.
    _subscriptions.push_back(SaveData::SaveEvent.SubscribeScoped([this] { SetIcons(); }));
}

void HatBrim::OnStart() { StartOnce(); }

void HatBrim::OnDestroy() { _subscriptions.clear(); }

// Runs on the first start or the first showing, whichever comes first, so a hat shown before
// the start flush is not hidden again by it.
void HatBrim::StartOnce() {
    if (_startDone) return;
    _startDone = true;
    LegacyEngine::SetActiveRecursively(GetObject(), true);
    LoadShadowMaterial();
    FindSpinObject();
    FindTiles();
    // The rotations and the items must both be in place before InitialiseWheel, whose reset reads
    // them.
    SlotRotations = DefaultSlotRotations;
    LoadItems();
    InitialiseWheel();
    SpinnerFrozen = false;
    // Set-up ends with the whole tree inactive, so DisplayHat applies the wanted state only after
    // this has returned.
    LegacyEngine::SetActiveRecursively(GetObject(), false);
    MouseOverSpinner = false;
}

void HatBrim::FindSpinObject() {
    _spinObject = engine::Ref<engine::Object>(GetObject().FindDescendant(SpinObjectName));
    if (_spinObject == nullptr) {
        engine::LogError(engine::Format("{0} object not found in children of HatBrim", SpinObjectName));
        return;
    }
    const engine::Transform& spin = _spinObject->GetTransform();
    _angle = spin.LocalEulerAngles().z;
    // Multiplying by the opposite turn takes the z angle out of the authored rotation. SetAngle
    // multiplies a turn back on the same side, so the starting angle gives exactly the authored
    // pose.
    _spinBaseRotation = spin.LocalRotation() * engine::Quaternion::AngleAxis(-_angle, engine::Vector3::Forward);
}

void HatBrim::FindTiles() {
    const HatBrimItemObject::FrameMaterials frames = HatBrimItemObject::LoadFrameMaterials();
    for (int slot = 0; slot < NumItemSlots; ++slot) {
        // Tile names count from 01 while slots count from 0: slot 0 is Character_01 and slot 13 is
        // Character_14. A tile that is not found stays uninitialised and SetIcons passes over it.
        const std::string name = engine::Format("{0}{1:00}", ItemSlotNameStub, slot + 1);
        if (engine::Object* tile = GetObject().FindDescendant(name)) {
            _itemSlotObjects[static_cast<std::size_t>(slot)].Initialise(*tile, frames);
        } else {
            engine::LogError(engine::Format("Missing {0} object in HatBrim", name));
        }
    }
}

void HatBrim::LoadItems() {
    _monsterIcons = engine::ContentStore::Instance().LoadAll<engine::Texture>(HatBrimItem::MonsterIconResourcePath);
    // Clearing or growing this vector invalidates the pointers in _displayItems, so a ResetWheel
    // must follow before they are read again.
    _items.clear();
    if (const SaveData* save = SaveData::Instance()) {
        for (const CastData* cast : save->Casts.PurchasableList()) {
            _items.emplace_back(HatBrimItem::ItemType::Cast).AddCastData(*cast, _monsterIcons);
        }
    }
    const HillDatabase* hills = HillDatabase::Instance();
    if (const HillDefinition* first = hills != nullptr ? hills->GetDefintionFromIndex(0) : nullptr) {
        // The bound is inclusive because level 0 is the item that unlocks the hill: a maximum
        // level of 3 gives four items. The count comes from the first hill, and each item looks up
        // the current hill when asked.
        for (int level = 0; level <= first->MaxUpgradeLevel(); ++level) {
            _items.emplace_back(HatBrimItem::ItemType::Hill).AddHillData(level);
        }
    }
    const PowerupDatabase* powerups = PowerupDatabase::Instance();
    const CurrentHill* current = CurrentHill::Instance();
    const int packs = powerups != nullptr && current != nullptr ? powerups->NumPowerPlayPacks(current->ID()) : 0;
    if (packs > 0) {
        const std::shared_ptr<engine::Texture> icon = HatBrimItem::LoadPowerPlayIcon();
        for (int pack = 0; pack < packs; ++pack) {
            _items.emplace_back(HatBrimItem::ItemType::PowerPlay).AddPowerPlayData(pack, icon);
        }
    }
    // Filling up repeats the list until it covers the wheel: room for that from the start.
    _displayItems.reserve(_items.size() + NumItemSlots - 1);
}

// The highlight sits seven slots after the farthest back slot and six before the farthest forward
// one. Those two ends are neighbours on the wheel, 7 and 6 here, and SlideWindow moves both by the
// highlight's own steps to keep it so.
void HatBrim::InitialiseWheel() {
    _farthestBackItemSlot = HalfNumSlots;
    _highlightItemSlot = 0;
    _farthestForwardItemSlot = HalfNumSlots - 1;
    ResetWheel();
}

void HatBrim::ResetWheel() {
    _displayItems.clear();
    for (const HatBrimItem& item : _items) {
        if (item.ShouldBeDisplayed()) _displayItems.push_back(&item);
    }
    // Stable, so items that compare equal keep the list's order on every reset.
    std::stable_sort(_displayItems.begin(), _displayItems.end(),
                     [](const HatBrimItem* a, const HatBrimItem* b) { return a->CompareTo(*b) < 0; });
    const std::size_t sorted = _displayItems.size();
    // Whole copies are appended, so the order still holds where the list wraps from its end to its
    // start: 5 items become 10, then 15. Without the check on sorted, an empty list would loop for
    // ever.
    while (sorted > 0 && _displayItems.size() < NumItemSlots) {
        for (std::size_t i = 0; i < sorted; ++i) _displayItems.push_back(_displayItems[i]);
    }

    const HillData* record = CurrentRecord();
    // The saved value is a position in the sorted list, not an item, so the list has to be
    // complete by now.
    FillSlotMap(record != nullptr ? record->LastQuibItem : 0);
    if (!_displayItems.empty()) NewHighlightEvent.Raise(CurrentHighlightItem());
    // No new finish time is set, so unless a snap is still running, the next idle frame goes
    // straight to this angle.
    TargetRotation = SlotRotations[static_cast<std::size_t>(_highlightItemSlot)];
    // The front tile stands out from the first showing, not only once the wheel has turned.
    _itemSlotObjects[static_cast<std::size_t>(_highlightItemSlot)].Scale(true);
    SetIcons();
}

// The saved index is whatever the file held, so it is wrapped into the list.
void HatBrim::FillSlotMap(int start) {
    const int first = WrapIndex(start);
    // Seven slots from the highlight onwards and seven behind it fill each of the 14 once. With
    // the highlight at slot 0, a start of 2 and 20 items, slots 0 to 6 get items 2 to 8, slots 13
    // and 12 get 1 and 0, and slots 11 down to 7 get 19 down to 15.
    for (int step = 0; step < HalfNumSlots; ++step) {
        _itemSlotMap[static_cast<std::size_t>(WrapSlot(_highlightItemSlot + step))] = WrapIndex(first + step);
    }
    for (int step = 1; step <= HalfNumSlots; ++step) {
        _itemSlotMap[static_cast<std::size_t>(WrapSlot(_highlightItemSlot - step))] = WrapIndex(first - step);
    }
}

void HatBrim::SetIcons() {
    for (int slot = 0; slot < NumItemSlots; ++slot) {
        HatBrimItemObject& tile = _itemSlotObjects[static_cast<std::size_t>(slot)];
        if (!tile.Initialised()) continue;
        if (const HatBrimItem* item = ItemAtSlot(slot)) {
            tile.SetupForItem(*item);
        } else {
            tile.SetupBlank();
        }
    }
}

const HatBrimItem* HatBrim::CurrentHighlightItem() const { return ItemAtSlot(_highlightItemSlot); }

const HatBrimItem* HatBrim::ItemAtSlot(int slot) const {
    if (_displayItems.empty()) return nullptr;
    return _displayItems[static_cast<std::size_t>(ItemIndexAtSlot(slot))];
}

// A slot or stored index out of range falls back to 0, which is a usable position only while the
// list has items; ItemAtSlot checks that first.
int HatBrim::ItemIndexAtSlot(int slot) const {
    if (slot < 0 || slot >= NumItemSlots) return 0;
    const int index = _itemSlotMap[static_cast<std::size_t>(slot)];
    return index >= 0 && index < static_cast<int>(_displayItems.size()) ? index : 0;
}

void HatBrim::DisplayHat(bool displayed) {
    StartOnce();
    LegacyEngine::SetActiveRecursively(GetObject(), displayed);
}

// Backdating the start makes the next spinning frame compute a speed of 0 and take the usual path
// into a snap. Clearing Spinning instead would send the wheel back to its old target rotation.
void HatBrim::StopSpinning() { SpinStartTime = engine::Time::Now() - SpinTime; }

// Freezing blocks input only. OnFrame keeps running, so a spin under way still settles on a slot.
void HatBrim::FreezeSpinner() {
    SpinnerFrozen = true;
    StopSpinning();
}

void HatBrim::UnFreezeSpinner() { SpinnerFrozen = false; }

// The speed is in degrees per second, and clockwise means a growing wheel angle. A speed of
// MinSpinSpeed or less ends in a snap on the next spinning frame.
void HatBrim::StartSpinning(float speed, bool clockwise) {
    Spinning = true;
    SpinStartTime = engine::Time::Now();
    StartSpinSpeed = SpinSpeed = speed;
    SpinDirection = clockwise ? 1.0f : -1.0f;
}

int HatBrim::GetNumAffordableItems() const {
    const SaveData* save = SaveData::Instance();
    if (save == nullptr || !save->Progress.FinishedOneLevel.Set) return 0;
    // Counts the item list rather than the display list, where a short list appears several times
    // over.
    return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const HatBrimItem& item) {
        return item.ShouldBeDisplayed() && item.CanAfford() && item.LockState() == LockState::Unlocked;
    }));
}

engine::Vector3 HatBrim::DirectionTo(engine::Vector3 point) const {
    const engine::Vector3 offset = point - _spinObject->GetTransform().Position();
    // A point at the centre has no direction. The zero vector makes later dot products 0, which
    // reads as a turn of 90 degrees.
    return offset.Length() <= 0.00001f ? engine::Vector3::Zero : offset.Normalized();
}

void HatBrim::UpdateSpinInput(bool overBrim, engine::Vector3 hitPoint) {
    MouseOverSpinner = overBrim;
    if (SpinnerFrozen || _spinObject == nullptr) return;
    const float cursorX = SquelboInput::CursorScreenPosition().x;
    float dx = cursorX - CurrentTouchPos;
    CurrentTouchPos = cursorX;
    TotalTouchDist = cursorX - SpinStart;
    if (overBrim) {
        if (SquelboInput::HatBrimActionStarted()) {
            BeginTouch(cursorX, hitPoint);
            // The movement so far happened before the touch, so it must not count towards its
            // speed or distance.
            dx = 0;
        }
        if (SpinTouchOn && SquelboInput::HatBrimAction()) {
            // Rounding can push the dot product of two unit vectors just past 1, where the arc
            // cosine is undefined. The angle has no sign of its own, so the cursor's side of its
            // starting point supplies one: left is negative.
            const float cosine = engine::Clamp(engine::Vector3::Dot(DirectionTo(hitPoint), SpinStartWorldDir), -1.0f, 1.0f);
            SpinTouchRotation = engine::AcosDeg(cosine) * (TotalTouchDist < 0 ? -1.0f : 1.0f);
            const float frameTime = engine::Time::DeltaTime();
            // The speed is in screen widths per second, smoothed over frames. A steady drag
            // settles at a third of its real speed: at 12 widths per second, (4 + 12) * 0.25 stays
            // at 4, the value for a full spin.
            if (frameTime > 0) SpinTouchSpeed = (SpinTouchSpeed + dx / ScreenWidth() / frameTime) * 0.25f;
        }
    }
    if (!SpinTouchOn) return;
    // Distances add up without their sign, so a drag out and back to its start is still no tap.
    TouchTotalMove += engine::Abs(dx);
    // Moving off the brim ends the touch as a release would.
    if (overBrim && !SquelboInput::HatBrimActionEnded()) return;
    EndTouch();
}

// OnFrame adds the touch's whole rotation to the angle stored here, so rounding does not build up
// from frame to frame.
void HatBrim::BeginTouch(float cursorX, engine::Vector3 hitPoint) {
    SpinTouchOn = true;
    SpinStart = cursorX;
    SpinTouchStartRotation = _angle;
    SpinTouchRotation = 0;
    SpinStartWorldDir = DirectionTo(hitPoint);
    SpinTouchSpeed = 0;
    TouchTotalMove = 0;
}

void HatBrim::EndTouch() {
    SpinTouchOn = false;
    // On a screen 1000 pixels wide, less than 50 pixels of movement is a tap. The tapped tile's
    // angle from world forward is then turned away: at wheel angle 78, a tap 50 degrees to the
    // right gives 28, nearest to slot 2 at 25.
    if (TouchTotalMove < TouchTotalMoveToStartSPinNotTap * ScreenWidth()) {
        const float cosine = engine::Clamp(engine::Vector3::Dot(engine::Vector3::Forward, SpinStartWorldDir), -1.0f, 1.0f);
        const float turn = engine::AcosDeg(cosine);
        const bool rightOfMiddle = SpinStart > static_cast<float>(std::max(engine::Screen::Width(), 1) / 2);
        RotateToNewHighlight(NearestSlot(rightOfMiddle ? _angle - turn : _angle + turn));
        return;
    }
    Spinning = true;
    SpinStartTime = engine::Time::Now();
    // Half the full flick speed, 2 widths per second, starts a spin at 360 degrees per second; 4
    // or more gives 720.
    StartSpinSpeed = SpinSpeed = MaxSpinSpeed * engine::Min(engine::Abs(SpinTouchSpeed) / SpinTouchSpeedForMaxSpin, 1.0f);
    SpinDirection = SpinTouchSpeed > 0 ? 1.0f : -1.0f;
}

// A touch takes precedence over a spin, and a spin over the snap to the target. Only the end of a
// spin or a tap chooses an item; until then the highlight just follows the angle.
void HatBrim::OnFrame() {
    if (_spinObject == nullptr) return;
    const float now = engine::Time::Now();
    if (SpinTouchOn) {
        SetAngle(SpinTouchStartRotation + SpinTouchRotation);
        SetToNewHighlight(NearestSlot(_angle));
        return;
    }
    if (Spinning) {
        SetAngle(_angle + SpinSpeed * engine::Time::DeltaTime() * SpinDirection);
        // The speed falls in a straight line: from 720 it is 360 after 1 s and reaches the cut-off
        // of 5 just before 2 s.
        SpinSpeed = StartSpinSpeed * (1 - engine::Clamp01((now - SpinStartTime) / SpinTime));
        if (SpinSpeed <= MinSpinSpeed) {
            Spinning = false;
            RotateToNewHighlight(NearestSlot(_angle));
        } else {
            SetToNewHighlight(NearestSlot(_angle));
        }
        return;
    }
    // Each frame covers a growing share of what is left, reaching the target 1 s after the snap began.
    const float share = engine::Clamp01(now - FinishRotateTime + SnapRotationTime);
    SetAngle(share >= 1 ? TargetRotation : _angle + share * ShorterTurn(_angle, TargetRotation));
}

void HatBrim::SetAngle(float angle) {
    // Keeps the angle from 0 up to but not including 360, however far a spin or drag has run.
    _angle = engine::Repeat(angle, 360.0f);
    _spinObject->GetTransform().SetLocalRotation(_spinBaseRotation *
                                                 engine::Quaternion::AngleAxis(_angle, engine::Vector3::Forward));
}

int HatBrim::NearestSlot(float angle) const {
    int nearest = 0;
    float nearestDistance = 360;
    for (int slot = 0; slot < NumItemSlots; ++slot) {
        // The slots are unevenly spaced, so each is compared, and the shorter turn handles the
        // wrap: angle 5 is 6 degrees from slot 3 at 359 and 20 from slot 2 at 25.
        const float distance = engine::Abs(ShorterTurn(angle, SlotRotations[static_cast<std::size_t>(slot)]));
        if (distance < nearestDistance) {
            nearest = slot;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void HatBrim::RotateToNewHighlight(int slot) {
    SpinTouchOn = false;
    Spinning = false;
    FinishRotateTime = engine::Time::Now() + SnapRotationTime;
    TargetRotation = SlotRotations[static_cast<std::size_t>(WrapSlot(slot))];
    SetToNewHighlight(slot);
    if (_displayItems.empty()) return;
    // Read after the highlight has moved, because a slide of seven steps puts a different item
    // into the very slot it ends on.
    if (HillData* record = CurrentRecord()) record->LastQuibItem = ItemIndexAtSlot(slot);
    NewHighlightChosenEvent.Raise();
}

void HatBrim::SetToNewHighlight(int slot) {
    // Called on each frame of a drag or spin, so this keeps the event, sound and repaint to real
    // changes. The slot indexes the tiles directly and must be from 0 to 13.
    if (slot == _highlightItemSlot) return;
    if (slot != 0) {
        if (SaveData* save = SaveData::Instance()) save->Progress.HasSpunQuib.Set = true;
    }
    int steps = slot - _highlightItemSlot;
    // Takes the shorter way round: 0 to 13 is 13, which becomes -1, and 13 to 0 becomes 1. The
    // result lies between -7 and 7, the two halves staying as they are.
    if (steps >= HalfNumSlots + 1) steps -= NumItemSlots;
    if (steps < -HalfNumSlots) steps += NumItemSlots;
    SlideWindow(steps);
    _itemSlotObjects[static_cast<std::size_t>(_highlightItemSlot)].Scale(false);
    _itemSlotObjects[static_cast<std::size_t>(slot)].Scale(true);
    _highlightItemSlot = slot;
    if (!_displayItems.empty()) NewHighlightEvent.Raise(CurrentHighlightItem());
    if (_playSounds) {
        InGameAudio::PostAudioEvent("QuibSpin", engine::AudioAction::Play, {}, nullptr, InGameAudio::AudioType::SFX);
    }
    SetIcons();
}

void HatBrim::SlideWindow(int steps) {
    // Each step forward reuses the farthest back slot for the next item. If slot 6 holds item 8 as
    // the forward end and slot 7 holds item 15 as the back end, slot 7 now takes item 9 and
    // becomes the forward end, and slot 8 becomes the back end.
    for (; steps > 0; --steps) {
        _farthestBackItemSlot = WrapSlot(_farthestBackItemSlot + 1);
        const int next = WrapSlot(_farthestForwardItemSlot + 1);
        _itemSlotMap[static_cast<std::size_t>(next)] = WrapIndex(ItemIndexAtSlot(_farthestForwardItemSlot) + 1);
        _farthestForwardItemSlot = next;
    }
    // The mirror image: the farthest forward slot is given up first, then refilled with the item
    // before the back end's.
    for (; steps < 0; ++steps) {
        _farthestForwardItemSlot = WrapSlot(_farthestForwardItemSlot - 1);
        const int previous = WrapSlot(_farthestBackItemSlot - 1);
        _itemSlotMap[static_cast<std::size_t>(previous)] = WrapIndex(ItemIndexAtSlot(_farthestBackItemSlot) - 1);
        _farthestBackItemSlot = previous;
    }
}

} // namespace squelbo
