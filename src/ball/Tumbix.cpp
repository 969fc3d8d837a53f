#include "ball/Tumbix.h"

#include "ball/PowerUpManager.h"
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "hill/CurrentHill.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace squelbo {
namespace {

// The current hill's handling, or the defaults while no hill is known.
const TumbixHandlingParams& Handling() {
    static const TumbixHandlingParams defaults;
    const HillDatabase* database = HillDatabase::Instance();
    const HillDefinition* hill = database == nullptr ? nullptr : database->GetDefinitionFromID(CurrentHill::CurrentID());
    return hill == nullptr ? defaults : hill->TumbixHandlingParams;
}

} // namespace

void Tumbix::OnCreate() { _instance.Register(*this); }

void Tumbix::OnDestroy() { _instance.Clear(*this); }

float Tumbix::Progress() const { return GetObject().GetTransform().Position().z; }

float Tumbix::MaxProgress() {
    _maxProgress = std::max(_maxProgress, Progress());
    return _maxProgress;
}

float Tumbix::ProgressSafe() { return Instance() == nullptr ? 0.0f : Instance()->Progress(); }

engine::Vector3 Tumbix::Position() {
    return Instance() == nullptr ? engine::Vector3{} : Instance()->GetObject().GetTransform().Position();
}

float Tumbix::RadiusMeters() const { return RadiusScale * Handling().ModelRadiusMeters; }

float Tumbix::MaxSpeedForCurrentRadius() const {
    const TumbixHandlingParams& handling = Handling();
    return handling.BaseMaxSpeed + RadiusGained() * handling.MaxSpeedPerRadius();
}

float Tumbix::MaxSpeedForMonsterLove() { return Handling().MonsterLoveSpeedForProgress(MaxProgress()); }

float Tumbix::NormalisedSpeedForMonsterLove() { return Handling().MonsterLoveNormalisedSpeed(MaxProgress()); }

void Tumbix::ResetForRun() {
    SetState(State::NotStarted);
    _maxProgress = 0;
    PowerPlayActive = false;
    ClayCollected.Clear();
    ClayCollectedDisplayAmount = 0;
}

void Tumbix::StartRun() { SetState(State::HillRolling); }

void Tumbix::SetState(State state) { _state = state; }

int Tumbix::FlightProgress() const { return engine::FloorToInt(Progress() - Flight.StartDistance); }

int Tumbix::DistanceToFly() const { return engine::FloorToInt(Flight.DistanceToFly()); }

PowerUpManager* Tumbix::PowerUps() const { return GetObject().GetComponent<PowerUpManager>(); }

} // namespace squelbo
