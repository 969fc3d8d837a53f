#include "monsters/ObstacleMould.h"

#include "content/ObstacleDefinition.h"

namespace squelbo {

// Being built: only what the game modes and the ball read so far.
void ObstacleMould::Initialise() {}
void ObstacleMould::Spawn(engine::Vector3) {}
void ObstacleMould::Unspawn() { CurrentState = State::Unspawned; }
void ObstacleMould::SetColour(int colourIndex) { ColourIndex = colourIndex; }
void ObstacleMould::OnBounce() {}
void ObstacleMould::OnBounceFinished() {}
void ObstacleMould::OnSquashed() {}
void ObstacleMould::StartBounce(Tumbix&) {}
bool ObstacleMould::UpdateBounce(Tumbix&) { return true; }
void ObstacleMould::SetBounceBehaviour(ObstacleBounceBehaviour*) {}
bool ObstacleMould::PlayBespokeSquashAudio() { return false; }
void ObstacleMould::OnGamePaused() {}
void ObstacleMould::OnGameUnpaused() {}
bool ObstacleMould::TouchedByRay(const engine::Ray&) const { return false; }
void ObstacleMould::SetMovementAnimation(std::string_view) {}
float ObstacleMould::Size() const { return ActualSize(); }
float ObstacleMould::ActualSize() const { return Definition != nullptr ? Definition->Size : 0.0f; }
float ObstacleMould::ClaySize() const { return Definition != nullptr ? Definition->ClayValueForColour(ColourIndex) : 0.0f; }
ClayData ObstacleMould::ClayCollectedWhenSquashed() {
    _clay.Amount = ClaySize();
    return _clay;
}
ObstacleType ObstacleMould::Type() const { return Definition != nullptr ? Definition->Type : ObstacleType::Creature; }
ObstacleVisuals* ObstacleMould::Visuals() const { return nullptr; }
ObstacleParticles* ObstacleMould::Particles() const { return nullptr; }
void ObstacleMould::OnFrame() {}
void ObstacleMould::OnFixedStep() {}

} // namespace squelbo
