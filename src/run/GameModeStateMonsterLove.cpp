/*
 * Scores squashed monsters as hearts and tracks the set of colours being matched. A squash adds
 * its colour to the set, a full set raises the multiplier, and a repeated colour or a bounce
 * empties the set and puts the multiplier back to 1. ColoursCollected and
 * ObstacleDefintionsCollected share the colour index and are filled and cleared together. Events
 * go out before the set is cleared, so listeners can still read what was held.
 */
#include "run/GameModeStateMonsterLove.h"

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "content/ColourDatabase.h"
#include "content/ObstacleDefinition.h"
#include "content/PowerupDatabase.h"
#include "hill/CurrentHill.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

#include <cmath>

namespace squelbo {
namespace {

// A missing ball or power-up manager counts as no flame, which leaves hearts undoubled.
bool FlameIsOn() {
    const Tumbix* ball = Tumbix::Instance();
    const PowerUpManager* powerUps = ball != nullptr ? ball->PowerUps() : nullptr;
    return powerUps != nullptr && powerUps->FlameIsOn;
}

} // namespace

void GameModeStateMonsterLove::OnCreate() {
    _instance.Register(*this);
    ClayCollected = ClayCollection(ColourDatabase::NumCollectableColours());
}

void GameModeStateMonsterLove::OnDestroy() { _instance.Clear(*this); }

void GameModeStateMonsterLove::OnFrame() {
    if (_currentState == State::Invulnerable && engine::Time::Now() >= _nextStateTime) {
        _currentState = State::Vulnerable;
    }
}

// Clears directly instead of calling BreakHearts, so a new run raises no broken-heart or
// multiplier events. The moulds already warned about are kept, so the warning is not repeated in
// later runs.
void GameModeStateMonsterLove::OnResetForRun() {
    _currentState = State::Vulnerable;
    Hearts = 0;
    ClayCollected.Clear();
    ClearMatch();
    _heartMultiplier = 1;
}

bool GameModeStateMonsterLove::IsMatchable(const ObstacleDefinition& definition) { return definition.IsAMonster(); }

bool GameModeStateMonsterLove::CanSquashObstacle(const Tumbix& ball, const ObstacleMould& obstacle) const {
    const ObstacleDefinition* definition = obstacle.Definition;
    // Tested before the shrink power-up, which therefore cannot squash anything whose definition
    // is not Squashable.
    if (definition == nullptr || !definition->Squashable) {
        return false;
    }
    const PowerUpManager* powerUps = ball.PowerUps();
    return definition->Type == ObstacleType::PowerUp || (powerUps != nullptr && powerUps->SquashIsOn) ||
           IsMatchable(*definition);
}

void GameModeStateMonsterLove::OnObstacleSquash(ObstacleMould& obstacle) {
    const ObstacleDefinition* definition = obstacle.Definition;
    if (definition == nullptr || !IsMatchable(*definition)) {
        return;
    }
    if (!HasMatchColour(obstacle)) {
        Hearts += HeartsFor(*definition);
        return;
    }
    const int colourIndex = obstacle.ColourIndex;
    // With colours 0 and 1 held, squashing another 1 breaks both and starts a new set holding just
    // 1, while squashing a 2 completes the match.
    if (!CanBeCollected(colourIndex)) {
        BreakHearts();
    }
    AddToMatch(colourIndex, *definition);
    if (MatchComplete()) {
        CompleteMatch();
    }
}

// After any break, so a repeated colour scores at multiplier 1.
void GameModeStateMonsterLove::AddToMatch(int colourIndex, const ObstacleDefinition& definition) {
    // The index is in range because OnObstacleSquash has passed the monster through HasMatchColour
    // first.
    const auto slot = static_cast<std::size_t>(colourIndex);
    ColoursCollected[slot] = true;
    ObstacleDefintionsCollected[slot] = engine::Ref<const ObstacleDefinition>(&definition);
    const int amount = HeartsFor(definition);
    Hearts += amount;
    HeartCollectedEvent.Raise(colourIndex, amount);
}

int GameModeStateMonsterLove::HeartsFor(const ObstacleDefinition& definition) const {
    // A monster worth 3 at multiplier 2 gives 6 hearts, or 12 under the flame.
    return definition.HeartValue() * _heartMultiplier * (FlameIsOn() ? 2 : 1);
}

// The registry's squash of what the ball cannot squash comes with the monsters; the pulse is
// the ball's part of it.
void GameModeStateMonsterLove::CompleteMatch() {
    // The monster that completed the match has already scored at the old multiplier; the raised
    // one applies to hearts counted from here on.
    if (_heartMultiplier < _maxHeartMultiplier) {
        ++_heartMultiplier;
    }
    HeartsMatchedEvent.Raise(_heartMultiplier);
    if (HillObstacles* obstacles = HillObstacles::Instance()) {
        obstacles->SquashEveryObstacleOnScreen();
    }
    if (Tumbix* ball = Tumbix::Instance()) {
        ball->Pulse();
    }
    ClearMatch();
}

// Hearts already counted stay in the total; what is lost is the set of colours and the multiplier.
void GameModeStateMonsterLove::BreakHearts() {
    for (int colour = 0; colour < NumMatchColours; ++colour) {
        if (ColoursCollected[static_cast<std::size_t>(colour)]) {
            HeartBrokenEvent.Raise(colour);
        }
    }
    ClearMatch();
    _heartMultiplier = 1;
    MultiplierDownEvent.Raise();
}

void GameModeStateMonsterLove::ClearMatch() {
    ColoursCollected.fill(false);
    ObstacleDefintionsCollected.fill({});
}

void GameModeStateMonsterLove::OnObstacleBounce(ObstacleMould& /*obstacle*/) {
    // Further bounces are ignored until the time runs out, so one collision cannot break hearts
    // repeatedly. A bounce at 10.0 seconds leaves the ball vulnerable again at the first frame
    // from 10.5 on.
    if (_currentState == State::Invulnerable) {
        return;
    }
    BreakHearts();
    _currentState = State::Invulnerable;
    _nextStateTime = engine::Time::Now() + InvulnerableSeconds;
    ObstalceHitEvent.Raise();
}

float GameModeStateMonsterLove::GetCurrentMaxSpeed(Tumbix& ball) const { return ball.MaxSpeedForMonsterLove(); }

void GameModeStateMonsterLove::GiveClayBoost(Tumbix& /*ball*/) {
    PowerupDatabase* powerups = PowerupDatabase::Instance();
    if (powerups == nullptr) {
        engine::LogError("No PowerupDatabase to size the clay jacket's hearts");
        return;
    }
    // An amount of 5 halves to 2.5 and gives 3 hearts. Neither the multiplier nor the flame
    // applies.
    Hearts += static_cast<int>(std::ceil(powerups->GetJacketClay(1).Amount * 0.5f));
}

bool GameModeStateMonsterLove::HasColourToMatch() const {
    for (const bool held : ColoursCollected) {
        if (held) {
            return true;
        }
    }
    return false;
}

bool GameModeStateMonsterLove::CanBeCollected(int colourIndex) const {
    // The range is tested before the array is read, so an index outside the match answers false.
    return colourIndex >= 0 && colourIndex < NumMatchColours && !ColoursCollected[static_cast<std::size_t>(colourIndex)];
}

bool GameModeStateMonsterLove::HasAHeart(const ObstacleMould& obstacle) const {
    if (!HasMatchColour(obstacle)) {
        return false;
    }
    return !HasColourToMatch() || CanBeCollected(obstacle.ColourIndex);
}

bool GameModeStateMonsterLove::MatchComplete() const {
    for (const bool held : ColoursCollected) {
        if (!held) {
            return false;
        }
    }
    return true;
}

// Call once a run: Hearts is not reduced, so a second call would add the same clay again. All of
// it goes to colour 0; 10 hearts at 0.25 clay each make 2.5, rounded up to 3. Without a hill the
// hearts are worth nothing.
const ClayCollection& GameModeStateMonsterLove::ConvertHeartsToClayCollection() {
    const CurrentHill* hill = CurrentHill::Instance();
    const float clayPerHeart = hill != nullptr ? hill->ClayPerHeart() : 0.0f;
    ClayCollected.AddSingleColour(0, std::ceil(clayPerHeart * static_cast<float>(Hearts)));
    return ClayCollected;
}

bool GameModeStateMonsterLove::HasMatchColour(const ObstacleMould& obstacle) const {
    if (obstacle.ColourIndex >= 0 && obstacle.ColourIndex < NumMatchColours) {
        return true;
    }
    const std::string& mould = obstacle.GetObject().Name();
    // The insert succeeds just the first time a name is seen, which limits the warning to one per
    // mould.
    if (_mouldsWithoutMatchColour.insert(mould).second) {
        engine::LogWarning(engine::Format("Monster {0} has colour index {1}; MonsterLove matches colours 0 to {2} only, "
                                          "so it gives hearts without a colour",
                                          mould, obstacle.ColourIndex, NumMatchColours - 1));
    }
    return false;
}

} // namespace squelbo
