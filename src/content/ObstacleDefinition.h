/*
 * Declares the component that describes a mould: its type, size, collision shape, colours, prices,
 * clay value and audio. Simple questions are answered inline from Type and the flags, while those
 * that need other game systems are answered in the source file. Describe lists the content fields;
 * Purchased and CurrentState are not among them. ColourCosts and ColourClayValues are indexed by
 * colour index, so their order has to match the order of the colours.
 */
#pragma once

#include "content/HSVColour.h"
#include "content/LockState.h"
#include "content/ObstacleType.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <array>
#include <string>
#include <vector>

namespace squelbo {

// The read-only description of one mould: a monster, trap, hill native or power-up pickup.
// It sits on a template whose object name is the mould name.
class ObstacleDefinition final : public engine::Component {
public:
    // Sizes the per-hill state arrays. HillDatabase::HillCount holds the same number separately,
    // so the two must change together.
    static constexpr int NumHills = 5;

    std::string StatName() const;
    HSVColour GetColour(int colourIndex) const;
    float CostForColour(int colourIndex) const;
    float ClayValueForColour(int colourIndex) const;
    bool IsAMonster() const { return Type == ObstacleType::Creature || Type == ObstacleType::Rascal; }
    int HeartValue() const;
    bool IsPurchased() const { return Purchased; }
    bool Splattable() const { return Type != ObstacleType::PowerUp; }
    // Natives and power-ups use it even when ClayColoured is false.
    bool UsesHSVShader() const {
        return ClayColoured || Type == ObstacleType::Native || Type == ObstacleType::PowerUp;
    }
    float InvulnerableTimePerHeart() const;

    float Size = 0;
    // Any negative value means "use Size"; 0 is a real value and gives no clay.
    float ClayValue = -1;
    bool ClayColoured = true;
    bool Squashable = true;
    bool CanBePurchased = false;
    bool Purchased = false;
    ObstacleType Type = ObstacleType::Creature;
    // The empty braces set every entry to LockState's zero value, Locked.
    std::array<LockState, NumHills> InitialState{};
    std::array<LockState, NumHills> CurrentState{};
    float VisualScale = 1;
    float CollisionRadius = 0;
    std::string LifeTimeAudioEvent;
    std::string EmergeAudioEvent;
    std::string BounceAudioEvent;
    // Not used by GetColour for rascals, which take theirs from the current hill.
    std::vector<HSVColour> Colours;
    // A colour without an entry here costs 0 and logs an error when asked for.
    std::vector<float> ColourCosts;
    // May be left empty, and then every colour is worth the single clay value.
    std::vector<float> ColourClayValues;
    std::vector<engine::Vector3> CollisionPoints;
    std::vector<int> NonCollideableAnimTiles;
    std::string IconTextureName;
    float BounceScale = 1;
    bool BounceLosesClay = false;
    std::string SquashAudio;
    bool IsPolyCutOut = false;
    bool PauseAudioOnBounce = true;
    bool IsVertColoured = false;
    std::string ExtraMaterialName;
    int QuestIconIndex = -1;
    // Passed to the MonsterLove mode settings to find the heart value and the invulnerable time
    // per heart.
    int HillOrder = 0;

    template <engine::FieldListOf<ObstacleDefinition> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Size);
        ENGINE_FIELD(fields, ClayValue);
        ENGINE_FIELD(fields, ClayColoured);
        ENGINE_FIELD(fields, Squashable);
        ENGINE_FIELD(fields, CanBePurchased);
        ENGINE_FIELD(fields, Type);
        ENGINE_FIELD(fields, InitialState);
        ENGINE_FIELD(fields, VisualScale);
        ENGINE_FIELD(fields, CollisionRadius);
        ENGINE_FIELD_AS_IS(fields, LifeTimeAudioEvent);
        ENGINE_FIELD_AS_IS(fields, EmergeAudioEvent);
        ENGINE_FIELD_AS_IS(fields, BounceAudioEvent);
        ENGINE_FIELD(fields, Colours);
        ENGINE_FIELD(fields, ColourCosts);
        ENGINE_FIELD(fields, ColourClayValues);
        ENGINE_FIELD(fields, CollisionPoints);
        ENGINE_FIELD(fields, NonCollideableAnimTiles);
        ENGINE_FIELD(fields, IconTextureName);
        ENGINE_FIELD(fields, BounceScale);
        ENGINE_FIELD(fields, BounceLosesClay);
        ENGINE_FIELD(fields, SquashAudio);
        ENGINE_FIELD(fields, IsPolyCutOut);
        ENGINE_FIELD(fields, PauseAudioOnBounce);
        ENGINE_FIELD(fields, IsVertColoured);
        ENGINE_FIELD_AS_IS(fields, ExtraMaterialName);
        ENGINE_FIELD(fields, QuestIconIndex);
        ENGINE_FIELD(fields, HillOrder);
        ENGINE_FIELD(fields, _statName);
    }

private:
    // When empty, StatName uses the object's name, which is the mould name.
    std::string _statName;

private:
    // With a Size of 2.5, a ClayValue of -1 gives 2.5, 0 gives 0 and 4 gives 4.
    float SingleClayValue() const { return ClayValue < 0 ? Size : ClayValue; }
};

} // namespace squelbo
