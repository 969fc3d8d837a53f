/*
 * Spawns single monsters down the hill, with a random gap before each. The next position is the
 * state that drives it: ResetForRun sets it from the start, UpdateSpawning waits until the spawn
 * line has passed it, and Trigger spawns there and draws the one after. A reset also grows the
 * pools first. Spreads that are not valid are reported by Initialise and stop each of the spawning
 * paths.
 */
#include "hill/ObstacleSpawnAreaInfinite.h"

#include "ball/Tumbix.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleSpawner.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

#include <cmath>

namespace squelbo {
namespace {

constexpr int CycledColours = 3;
constexpr float MonsterEdgeGap = 1.5f;
constexpr float OtherEdgeGap = 0.25f;

} // namespace

void ObstacleSpawnAreaInfinite::Initialise() {
    if (!SpreadsAreValid()) {
        engine::LogError(engine::Format("{0}: _MinSpread {1} and _MaxSpread {2} need 0 <= _MinSpread <= _MaxSpread and "
                                        "_MaxSpread above 0; it never spawns",
                                        NameForLog(), MinSpread, MaxSpread));
    }
}

void ObstacleSpawnAreaInfinite::SetNextPositionFrom(float z) {
    // The gap counts from the given z, so the first monster stands a gap beyond Start and not on
    // it.
    _nextTriggerPosition.z = z + engine::Random::FloatRange(MinSpread, MaxSpread);
    _nextTriggerPosition.y = 0;
    // On a hill of half width 10 a monster keeps within 8.5 of the middle and others within 9.75.
    const float lim = HillHalfWidth() - (Criteria.Monster ? MonsterEdgeGap : OtherEdgeGap);
    if (Criteria.RelativeToTumbix) {
        const float x = Tumbix::Position().x + engine::Random::FloatRange(Criteria.MinWidthRelativeToTumbix,
                                                                          Criteria.MaxWidthRelativeToTumbix);
        _nextTriggerPosition.x = engine::Clamp(x, -lim, lim);
    } else {
        _nextTriggerPosition.x = engine::Random::FloatRange(-lim, lim);
    }
}

// The spawn line's distance ahead of the ball is taken as the run starts; the view keeps about
// that reach, and a pool that still runs dry grows by one.
int ObstacleSpawnAreaInfinite::MostStanding() const {
    if (!SpreadsAreValid() || MinSpread <= 0) {
        return 0;
    }
    const float stretch = CurrentHillDistanceToSpawn() - Tumbix::Position().z + ObstacleMould::RemoveBehindMetres;
    // The 1 counts the monster at the near end: a stretch of 40 with a smallest gap of 6 holds 7,
    // at 0, 6 and so on to 36.
    return stretch < 0 ? 0 : static_cast<int>(std::floor(stretch / MinSpread)) + 1;
}

// The pools are grown before the first spawn, so that no monster is cloned mid-run.
void ObstacleSpawnAreaInfinite::ResetForRun() {
    _nextColourIfCycling = 0;
    if (!SpreadsAreValid()) {
        return;
    }
    if (HillObstacles* obstacles = HillObstacles::Instance()) {
        obstacles->ReserveForCriteria(Criteria, MostStanding());
    }
    SetNextPositionFrom(Start);
    UpdateSpawning();
}

void ObstacleSpawnAreaInfinite::UpdateSpawning() {
    if (!SpreadsAreValid()) {
        return;
    }
    const float z = _nextTriggerPosition.z;
    // A monster exactly at End still spawns; one exactly on the spawn line waits.
    if ((End == EndlessEnd || z <= End) && z < CurrentHillDistanceToSpawn()) {
        Trigger();
    }
}

void ObstacleSpawnAreaInfinite::TriggerRange(float start, float end) {
    if (!SpreadsAreValid()) {
        return;
    }
    // Replaces the position the run had reached, and End is not consulted. Later updates go on
    // from where this leaves off.
    SetNextPositionFrom(start);
    while (_nextTriggerPosition.z < end) {
        Trigger();
    }
}

void ObstacleSpawnAreaInfinite::Trigger() {
    HillObstacles* obstacles = HillObstacles::Instance();
    ObstacleCast* cast = obstacles != nullptr ? obstacles->GetRandomCastByCriteria(Criteria, -1) : nullptr;
    if (cast != nullptr) {
        ObstacleSpawner::Spawn(_nextTriggerPosition, *cast, false, Criteria.CycleColours ? _nextColourIfCycling : -1);
        // Runs 0, 1, 2 and back to 0, and moves on only when something was spawned.
        _nextColourIfCycling = (_nextColourIfCycling + 1) % CycledColours;
    }
    // Moves on even when no cast was found; otherwise TriggerRange would loop for ever on the same
    // position.
    SetNextPositionFrom(_nextTriggerPosition.z);
}

} // namespace squelbo
