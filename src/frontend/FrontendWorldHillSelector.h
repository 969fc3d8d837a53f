/*
 * Holds the scene references, clip names and hill id that make up one station, together with the
 * state built from them. Describe lists the fields content can fill; Controller is not among them,
 * because Initialise supplies it. Initialise must come after the fields are filled and before the
 * other calls, since it builds the private materials and slots from them. Refresh, DisplayBoss and
 * SetupForStory write to the same scene objects, so the last call decides what shows.
 */
#pragma once

#include "frontend/CharacterSlotData.h"
#include "frontend/FrontendWorldPadlock.h"
#include "frontend/ObjectAsButtonButton.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/FieldList.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

namespace squelbo {

class AnimatedSprite;
class CastData;
class FrontendWorldController;
class HillData;

// One hill station of the world map: its 3-D buttons, padlock, records, growing hill model,
// bought creatures and boss, refreshed from the saved progress.
class FrontendWorldHillSelector {
public:
    static constexpr std::string_view CharacterSlotIconResourcePath = "DurIzevid/MonsterIcons";

    void Initialise(FrontendWorldController& controller);
    // `name` is the picked object's name, or "none".
    void UpdateButtons(std::string_view name);
    // With true the station shows what the player last saw: the stored MonsterLove flag, the hill
    // at UpgradeLevelAnimated and no boss. With false it plays what has changed since and records
    // it as seen, so the same change does not play twice.
    void Refresh(bool useLastSeenState);
    void SetPlayButtonState();
    // forceHide hides only the boss; its material and the trophy still follow the current hill's
    // record.
    void DisplayBoss(bool forceHide);
    void HideBoss();
    void SetupForStory();
    void TurnOffPowerPlays();

    int HillID = 0;
    // Goes into the slot object names, and is separate from HillID, which looks up the definition
    // and the saved record.
    int HillHierarchyPrefix = 0;
    ObjectAsButtonButton LeftArrow;
    ObjectAsButtonButton RightArrow;
    ObjectAsButtonButton PlayButton;
    engine::Ref<engine::Object> BestBeanObject;
    engine::Ref<engine::TextMesh> BestBeanText;
    engine::Ref<engine::TextMesh> BestMonsterLoveText;
    engine::Ref<engine::Object> PowerPlaysObject;
    engine::Ref<engine::TextMesh> PowerPlaysText;
    engine::Ref<engine::Animation> UpgradeAnimation;
    engine::Ref<engine::Animation> BossAnimation;
    FrontendWorldPadlock Padlock;
    std::string BossAppearAnim = "BossAppear";
    std::string BossHiddenAnim = "BossHidden";
    // A format pattern, not a clip name: {0} takes the upgrade level plus one, so level 2 plays
    // AddSection3. Level 0 uses BossAppearAnim instead.
    std::string BossUpgradeAnim = "AddSection{0}";
    engine::Ref<engine::Renderer> Boss;
    std::shared_ptr<engine::Material> BossMaterialNormal;
    std::shared_ptr<engine::Material> BossMaterialDefeated;
    engine::Ref<AnimatedSprite> BossAnimatedSprite;
    engine::Ref<engine::Object> Trophy;
    engine::Ref<engine::TextMesh> TrophyText;
    engine::Ref<engine::Animator> MonsterLoveIconAnimator;

    template <engine::FieldListOf<FrontendWorldHillSelector> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, HillID);
        // The key is spelled out here, so it must stay as it is if the member is renamed.
        ENGINE_FIELD_KEY(fields, HillHierarchyPrefix, "_hillHierarchyPrefix");
        ENGINE_FIELD(fields, LeftArrow);
        ENGINE_FIELD(fields, RightArrow);
        ENGINE_FIELD(fields, PlayButton);
        ENGINE_FIELD(fields, BestBeanObject);
        ENGINE_FIELD(fields, BestBeanText);
        ENGINE_FIELD(fields, BestMonsterLoveText);
        ENGINE_FIELD(fields, PowerPlaysObject);
        ENGINE_FIELD(fields, PowerPlaysText);
        ENGINE_FIELD(fields, UpgradeAnimation);
        ENGINE_FIELD(fields, BossAnimation);
        ENGINE_FIELD(fields, Padlock);
        ENGINE_FIELD_AS_IS(fields, BossAppearAnim);
        ENGINE_FIELD_AS_IS(fields, BossHiddenAnim);
        ENGINE_FIELD_AS_IS(fields, BossUpgradeAnim);
        ENGINE_FIELD(fields, Boss);
        ENGINE_FIELD(fields, BossMaterialNormal);
        ENGINE_FIELD(fields, BossMaterialDefeated);
        ENGINE_FIELD(fields, BossAnimatedSprite);
        ENGINE_FIELD(fields, Trophy);
        ENGINE_FIELD(fields, TrophyText);
        ENGINE_FIELD(fields, MonsterLoveIconAnimator);
    }

    // Not owned, and null until Initialise; UpdateButtons ignores picks while it is null.
    FrontendWorldController* Controller = nullptr;

private:
    void InitialiseCharacterSlots();
    void AddCharacterSlot(const CastData& cast, int slot, const std::string& name, const engine::Object* object);
    void ShowUnknownHill();
    void RefreshBestFlight(const HillData& hill);
    void RefreshMonsterLove(HillData& hill, bool useLastSeenState);
    void ShowMonsterLoveIcon(bool unlocked);
    void RefreshUpgradeLevel(HillData& hill, bool useLastSeenState);
    void RefreshPowerPlays(const HillData& hill);
    void RefreshCharacterSlots();
    void UseBossMaterial(const std::shared_ptr<engine::Material>& material);

    // The station's own copies, made in Initialise; a later change to BossMaterialNormal or
    // BossMaterialDefeated does not reach them.
    std::shared_ptr<engine::Material> _bossMaterialNormalInst;
    std::shared_ptr<engine::Material> _bossMaterialDefeatedInst;
    // Holds only the slots whose cast, renderer and icon were all found, in level and then colour
    // order.
    std::vector<CharacterSlotData> _characterSlots;
    std::vector<std::shared_ptr<engine::Texture>> _characterSlotIcons;
};

} // namespace squelbo
