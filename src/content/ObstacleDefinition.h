#pragma once

#include "content/HSVColour.h"
#include "content/ObstacleType.h"
#include "data/LockState.h"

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
    static constexpr int NumHills = 5;

    std::string StatName() const;
    HSVColour GetColour(int colourIndex) const;
    float CostForColour(int colourIndex) const;
    float ClayValueForColour(int colourIndex) const;
    bool IsAMonster() const { return _Type == ObstacleType::Creature || _Type == ObstacleType::Rascal; }
    int HeartValue() const;
    bool IsPurchased() const { return _Purchased; }
    bool Splattable() const { return _Type != ObstacleType::PowerUp; }
    bool UsesHSVShader() const {
        return _ClayColoured || _Type == ObstacleType::Native || _Type == ObstacleType::PowerUp;
    }
    float InvulnerableTimePerHeart() const;

    float _Size = 0;
    float _ClayValue = -1;
    bool _ClayColoured = true;
    bool _Squashable = true;
    bool _CanBePurchased = false;
    bool _Purchased = false;
    ObstacleType _Type = ObstacleType::Creature;
    std::array<LockState, NumHills> _InitialState{};
    std::array<LockState, NumHills> _CurrentState{};
    float _VisualScale = 1;
    float _CollisionRadius = 0;
    std::string LifeTimeAudioEvent;
    std::string EmergeAudioEvent;
    std::string BounceAudioEvent;
    std::vector<HSVColour> _Colours;
    std::vector<float> _ColourCosts;
    std::vector<float> _ColourClayValues;
    std::vector<engine::Vector3> _CollisionPoints;
    std::vector<int> _NonCollideableAnimTiles;
    std::string _IconTextureName;
    float _BounceScale = 1;
    bool _BounceLosesClay = false;
    std::string _SquashAudio;
    bool _IsPolyCutOut = false;
    bool _PauseAudioOnBounce = true;
    bool _IsVertColoured = false;
    std::string ExtraMaterialName;
    int _QuestIconIndex = -1;
    int _HillOrder = 0;
    std::string _StatName;

private:
    float SingleClayValue() const { return _ClayValue < 0 ? _Size : _ClayValue; }
};

} // namespace squelbo
