/*
 * Drives one hill station on the world map from that hill's saved record. Initialise has to run
 * first: it copies the boss materials, ties the creature slots to world objects and sets the hill
 * model to its last seen state. Refresh then pushes the record to the texts, padlock, hill model,
 * slots and boss, either as last seen or with the change since then animated and written back to
 * the record. UpdateButtons passes picks on to the controller, which does the moving and playing.
 */
#include "frontend/FrontendWorldHillSelector.h"

#include "audio/InGameAudio.h"
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "data/SaveData.h"
#include "foundation/FeaturesEnabled.h"
#include "foundation/LegacyEngine.h"
#include "foundation/Localization.h"
#include "foundation/PhysicsLayers.h"
#include "frontend/FrontendWorldController.h"
#include "hill/CurrentHill.h"
#include "story/StoryController.h"
#include "ui/AnimatedSprite.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace squelbo {
namespace {

// Each upgrade level has one slot per colour, so a definition with 5 levels gives 5 * 3 = 15
// slots.
constexpr int ColoursPerLevel = 3;
constexpr int BestMonsterLoveLimit = 99999;
constexpr int PowerPlaysLimit = 99;
constexpr int TrophyLimit = 99;

void SetText(const engine::Ref<engine::TextMesh>& mesh, std::string text) {
    if (engine::TextMesh* target = mesh.Get()) {
        target->Text = std::move(text);
    }
}

void PlayClip(const engine::Ref<engine::Animation>& animation, std::string_view clip) {
    if (engine::Animation* target = animation.Get()) {
        target->Play(clip);
    }
}

// Makes a separate instance, so a change to the station's copy leaves the source material alone;
// null stays null, which UseBossMaterial later ignores.
std::shared_ptr<engine::Material> CopyOf(const std::shared_ptr<engine::Material>& material) {
    return material != nullptr ? std::make_shared<engine::Material>(*material) : nullptr;
}

// Points at the save's own record, so the refresh methods that write through it change what is
// saved. Callers must handle null, which they get when there is no save.
HillData* SavedHill(int id) {
    SaveData* save = SaveData::Instance();
    return save != nullptr ? save->Hills.GetHillByID(id) : nullptr;
}

} // namespace

void FrontendWorldHillSelector::Initialise(FrontendWorldController& controller) {
    Controller = &controller;
    LeftArrow.Initialise(PhysicsLayers::Frontend);
    RightArrow.Initialise(PhysicsLayers::Frontend);
    PlayButton.Initialise(PhysicsLayers::Frontend);
    PlayButton.ShouldPlayIdleAnim(true);
    _bossMaterialNormalInst = CopyOf(BossMaterialNormal);
    _bossMaterialDefeatedInst = CopyOf(BossMaterialDefeated);
    // Runs before the early return below, because ShowUnknownHill also walks the slots to turn
    // their renderers off.
    InitialiseCharacterSlots();
    // Only the station in front is refreshed; the others stand round the island from the start,
    // so their stacks and padlocks show what was last seen there rather than the model's own pose,
    // and a locked hill shows no boss.
    HillData* hill = SavedHill(HillID);
    if (hill == nullptr) {
        return;
    }
    // True keeps this silent: section and padlock are set from UpgradeLevelAnimated, and any
    // growth since then is left for an animated Refresh.
    RefreshUpgradeLevel(*hill, true);
    if (hill->State == LockState::Locked) {
        HideBoss();
    }
}

void FrontendWorldHillSelector::InitialiseCharacterSlots() {
    _characterSlots.clear();
    _characterSlotIcons = engine::ContentStore::Instance().LoadAll<engine::Texture>(CharacterSlotIconResourcePath);
    const HillDatabase* hills = HillDatabase::Instance();
    const HillDefinition* definition = hills != nullptr ? hills->GetDefinitionFromID(HillID) : nullptr;
    const SaveData* save = SaveData::Instance();
    if (definition == nullptr || save == nullptr) {
        return;
    }
    const std::size_t slotCount = definition->UpgradeLevels.size() * ColoursPerLevel;
    _characterSlots.reserve(slotCount);
    // The slots' objects are found in one walk over the world rather than one walk each.
    std::vector<std::string> names;
    names.reserve(slotCount);
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        // The slot number runs through all levels: level 2, colour 1 is slot 2 * 3 + 1 = 7, so
        // with prefix 4 its object is named Hill4Slot7.
        names.push_back(engine::Format("Hill{0}Slot{1}", HillHierarchyPrefix, slot));
    }
    const std::vector<engine::Object*> objects = engine::World::Current().FindEach(names);
    for (std::size_t level = 0; level < definition->UpgradeLevels.size(); ++level) {
        const std::string& mould = definition->UpgradeLevels[level].CreatureUnlock;
        for (int colour = 0; colour < ColoursPerLevel; ++colour) {
            const int slot = static_cast<int>(level) * ColoursPerLevel + colour;
            if (const CastData* cast = save->Casts.GetCast({mould, colour})) {
                AddCharacterSlot(*cast, slot, names[static_cast<std::size_t>(slot)], objects[static_cast<std::size_t>(slot)]);
            } else {
                engine::LogError(engine::Format("Couldn't find cast data for {0}, colour {1}", mould, colour));
            }
        }
    }
}

// A slot is added only when both its renderer and its icon are found, so _characterSlots can be
// shorter than the slot count and an index into it is not the slot number.
void FrontendWorldHillSelector::AddCharacterSlot(const CastData& cast, int slot, const std::string& name,
                                                 const engine::Object* object) {
    engine::Renderer* renderer = object != nullptr ? object->GetComponent<engine::Renderer>() : nullptr;
    if (renderer == nullptr) {
        engine::LogWarning(engine::Format("Game object {0} {1} not found", name, object != nullptr ? "with a renderer" : ""));
        return;
    }
    const std::string iconName = cast.IconName();
    const auto icon = std::find_if(_characterSlotIcons.begin(), _characterSlotIcons.end(),
                                   [&iconName](const auto& texture) { return texture->Name() == iconName; });
    if (icon == _characterSlotIcons.end()) {
        engine::LogError(engine::Format("No icon called {0} found for hill slot {1}", iconName, slot));
        return;
    }
    _characterSlots.emplace_back(*renderer, cast, *icon);
}

void FrontendWorldHillSelector::UpdateButtons(std::string_view name) {
    // Picks are dropped while a transition plays, so a second arrow or the play button cannot act
    // in the middle of a move.
    if (Controller == nullptr || Controller->IsTransitionAnimationPlaying()) {
        return;
    }
    if (LeftArrow.UpdateState(name)) {
        Controller->SelectHillLeft();
    }
    if (RightArrow.UpdateState(name)) {
        Controller->SelectHillRight();
    }
    if (PlayButton.UpdateState(name)) {
        PlayButton.PopOut();
        Controller->Play();
    }
}

void FrontendWorldHillSelector::Refresh(bool useLastSeenState) {
    HillData* hill = SavedHill(HillID);
    if (hill == nullptr) {
        ShowUnknownHill();
        return;
    }
    RefreshBestFlight(*hill);
    RefreshMonsterLove(*hill, useLastSeenState);
    RefreshUpgradeLevel(*hill, useLastSeenState);
    RefreshPowerPlays(*hill);
    RefreshCharacterSlots();
    // The flag doubles as forceHide: a last-seen refresh keeps the boss hidden, and the animated
    // one brings it in.
    DisplayBoss(useLastSeenState);
}

// A station whose hill the save does not know cannot be played: it shows as locked.
void FrontendWorldHillSelector::ShowUnknownHill() {
    LegacyEngine::SetActiveRecursively(BestBeanObject, false);
    ShowMonsterLoveIcon(false);
    PlayClip(UpgradeAnimation, engine::Format("Section{0}", 1));
    Padlock.SetLocked();
    TurnOffPowerPlays();
    for (const CharacterSlotData& slot : _characterSlots) {
        if (engine::Renderer* renderer = slot.Renderer.Get()) {
            renderer->SetEnabled(false);
        }
    }
    LegacyEngine::SetActiveRecursively(Trophy, false);
    HideBoss();
}

void FrontendWorldHillSelector::RefreshBestFlight(const HillData& hill) {
    const bool shown = hill.BestScore > 0;
    LegacyEngine::SetActiveRecursively(BestBeanObject, shown);
    if (shown) {
        SetText(BestBeanText, engine::Format("{0}", hill.BestScore));
    }
}

// The animated refresh is where the player sees MonsterLove open, so it is remembered at once.
void FrontendWorldHillSelector::RefreshMonsterLove(HillData& hill, bool useLastSeenState) {
    SetText(BestMonsterLoveText, Localization::PunctuatedNumber(hill.BestScoreMonsterLove, BestMonsterLoveLimit));
    bool unlocked = hill.MonsterloveSeenUnlocked;
    // The last-seen view trusts the stored flag alone; the animated one asks the record, so an
    // unlock earned since the last visit first shows here.
    if (!useLastSeenState) {
        unlocked = hill.MonsterLoveUnlocked();
        if (unlocked) {
            hill.MonsterloveSeenUnlocked = true;
            // The instance needs no check, since hill came from SavedHill, which returns a record
            // only when the save exists.
            SaveData::Instance()->Save();
        }
    }
    ShowMonsterLoveIcon(unlocked);
}

void FrontendWorldHillSelector::ShowMonsterLoveIcon(bool unlocked) {
    engine::Animator* animator = MonsterLoveIconAnimator.Get();
    if (animator == nullptr) {
        return;
    }
    // With the feature off the icon's parent is hidden, and the animator's flags are left alone.
    if (!FeaturesEnabled::MonsterLove()) {
        if (engine::Object* parent = animator->GetObject().Parent()) {
            parent->SetActive(false);
        }
        return;
    }
    animator->SetBool("Unlocked", unlocked);
    animator->SetBool("Locked", !unlocked);
}

// Compares the level last animated with the level reached; -1 as the animated level means the
// unlocking has not been shown yet. From -1 to 0 only opens the padlock, from 0 to 1 plays
// AddSection2 with the growing sound, and from -1 to 2 opens the padlock and plays AddSection3
// alone, without the step between.
void FrontendWorldHillSelector::RefreshUpgradeLevel(HillData& hill, bool useLastSeenState) {
    const int from = hill.UpgradeLevelAnimated;
    const int to = hill.UpgradeLevel;
    if (!useLastSeenState && from != to) {
        if (from == -1) {
            Padlock.Unlock();
        }
        if (to != 0) {
            PlayClip(UpgradeAnimation, engine::Format("AddSection{0}", to + 1));
            InGameAudio::PostAudioEvent("HillGrow", InGameAudio::AudioType::SFX);
        }
        // Recording the level stops the same growth from playing again at the next refresh.
        hill.UpgradeLevelAnimated = hill.UpgradeLevel;
        SaveData::Instance()->MarkAsNeedToSave(false);
        return;
    }
    // The standing pose: animated level 2 shows Section3, while 0 and -1 both show Section1.
    PlayClip(UpgradeAnimation, engine::Format("Section{0}", from >= 1 ? from + 1 : 1));
    // A hill unlocked since the last visit still shows its lock here, so that the animated refresh
    // has a closed padlock to open.
    if (hill.State == LockState::Locked || (useLastSeenState && from == -1)) {
        Padlock.SetLocked();
    } else {
        Padlock.SetUnlocked();
    }
}

void FrontendWorldHillSelector::RefreshPowerPlays(const HillData& hill) {
    const bool shown = hill.PowerPlaysRemaining > 0;
    LegacyEngine::SetActiveRecursively(PowerPlaysObject, shown);
    if (shown) {
        SetText(PowerPlaysText, Localization::PunctuatedNumber(static_cast<float>(hill.PowerPlaysRemaining), PowerPlaysLimit));
    }
}

void FrontendWorldHillSelector::RefreshCharacterSlots() {
    for (const CharacterSlotData& slot : _characterSlots) {
        if (engine::Renderer* renderer = slot.Renderer.Get()) {
            renderer->SetEnabled(slot.Cast->GetStateOnHill(HillID) == LockState::Purchased);
        }
    }
}

// Only the selected station is refreshed, and it is the current hill, so the current hill's
// record is the station's.
void FrontendWorldHillSelector::DisplayBoss(bool forceHide) {
    const CurrentHill* current = CurrentHill::Instance();
    const HillData* hill = current != nullptr ? current->ProgressData() : nullptr;
    const bool defeated = hill != nullptr && hill->BeastDefeatedCount > 0;
    // Material and trophy are set before the hiding test, so the trophy of a defeated boss shows
    // even while the boss itself is hidden.
    UseBossMaterial(defeated ? _bossMaterialDefeatedInst : _bossMaterialNormalInst);
    LegacyEngine::SetActiveRecursively(Trophy, defeated);
    if (defeated) {
        SetText(TrophyText, Localization::PunctuatedNumber(static_cast<float>(hill->BeastDefeatedCount), TrophyLimit));
    }
    if (forceHide || hill == nullptr || hill->State == LockState::Locked) {
        HideBoss();
        return;
    }
    if (hill->UpgradeLevel == 0) {
        PlayClip(BossAnimation, BossAppearAnim);
        return;
    }
    const std::string clip = engine::Format(BossUpgradeAnim, hill->UpgradeLevel + 1);
    // A clip the animation does not have is skipped, leaving the boss as it stands.
    if (engine::Animation* animation = BossAnimation.Get(); animation != nullptr && animation->State(clip) != nullptr) {
        animation->Play(clip);
    }
}

void FrontendWorldHillSelector::HideBoss() { PlayClip(BossAnimation, BossHiddenAnim); }

void FrontendWorldHillSelector::UseBossMaterial(const std::shared_ptr<engine::Material>& material) {
    if (material == nullptr) {
        return;
    }
    if (engine::Renderer* boss = Boss.Get()) {
        boss->SetSharedMaterial(material);
    }
    if (AnimatedSprite* sprite = BossAnimatedSprite.Get()) {
        sprite->SetMaterial(material);
    }
}

void FrontendWorldHillSelector::SetPlayButtonState() {
    const HillData* hill = SavedHill(HillID);
    // Refresh leaves the play button alone, so it has to be set through this call; an unknown or
    // locked hill gets no button.
    LegacyEngine::SetActiveRecursively(PlayButton.ButtonObject, hill != nullptr && hill->State != LockState::Locked);
}

// The story view ignores the hill's record: every slot shows, bought or not, the padlock is gone
// and the trophy is hidden. A later Refresh of a saved hill sets these parts from the record
// again.
void FrontendWorldHillSelector::SetupForStory() {
    TurnOffPowerPlays();
    for (const CharacterSlotData& slot : _characterSlots) {
        if (engine::Renderer* renderer = slot.Renderer.Get()) {
            renderer->SetEnabled(true);
        }
    }
    Padlock.SetUnlocked();
    LegacyEngine::SetActiveRecursively(Trophy, false);
    UseBossMaterial(StoryController::PlayingCompleteStory() ? _bossMaterialDefeatedInst : _bossMaterialNormalInst);
}

void FrontendWorldHillSelector::TurnOffPowerPlays() { LegacyEngine::SetActiveRecursively(PowerPlaysObject, false); }

} // namespace squelbo
