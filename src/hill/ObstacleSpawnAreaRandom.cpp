/*
 * Spawns rows of monsters across a band of the hill. FitBand must run first, since it works out
 * the section width and nothing spawns until it has. After that the trigger point drives the area:
 * ResetForRun puts it at the start, and each UpdateSpawning that finds it short of the spawn line
 * makes one row and moves it on, until it passes the end or the horizon. TriggerRange makes all
 * the rows in one call and uses the same trigger point.
 */
#include "hill/ObstacleSpawnAreaRandom.h"

#include "ball/Tumbix.h"
#include "monsters/ObstacleSpawner.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

#include <cmath>
#include <limits>
#include <utility>

namespace squelbo {

void ObstacleSpawnAreaRandom::OnStart() { FitBand(); }

void ObstacleSpawnAreaRandom::FitBand() {
    if (_bandFitted) {
        return;
    }
    // Set even if the sections turn out wrong below, so the errors are logged once; CanSpawn tests
    // the section count itself.
    _bandFitted = true;
    if (Length < 0) {
        engine::LogError(engine::Format("{0}: _Length {1} is below 0; 0 is used", NameForLog(), Length));
        Length = 0;
    }
    if (LeftEdge > RightEdge) {
        std::swap(LeftEdge, RightEdge);
    }
    const float halfWidth = HillHalfWidth();
    if (halfWidth > 0) {
        const float h = halfWidth - GapFromEdge;
        // A band over the edge is moved before it is cut, to keep its width: with a half width of
        // 10 the limit is 9, and -12 to -4 becomes -9 to -1.
        if (LeftEdge < -h) {
            const float shift = -h - LeftEdge;
            LeftEdge += shift;
            RightEdge += shift;
        } else if (RightEdge > h) {
            const float shift = RightEdge - h;
            LeftEdge -= shift;
            RightEdge -= shift;
        }
        // Cuts only a band too wide to fit: -15 to 5 was moved to -9 to 11 and now ends at 9.
        RightEdge = std::min(RightEdge, h);
        LeftEdge = std::max(LeftEdge, -h);
    }
    if (NumberOfSections < 1) {
        engine::LogError(
            engine::Format("{0}: _NumberOfSections is {1}, below 1; it never spawns", NameForLog(), NumberOfSections));
        return;
    }
    // A band from -9 to 9 in 6 sections gives 3 each.
    _widthPerSection = (RightEdge - LeftEdge) / static_cast<float>(NumberOfSections);
}

void ObstacleSpawnAreaRandom::Initialise() {
    for (const engine::Ref<ObstacleSpawner>& spawner : Spawners) {
        if (spawner) {
            spawner->Criteria.Initialise();
        }
    }
}

int ObstacleSpawnAreaRandom::DistBetweenSpawns() const {
    if (_distBetweenSpawns > 0) {
        return _distBetweenSpawns;
    }
    // Never below 1, so the trigger point moves on after each row: a length of 7.8 gives 7 and one
    // of 0.5 gives 1.
    return Length >= 1 ? static_cast<int>(std::floor(Length)) : 1;
}

void ObstacleSpawnAreaRandom::SetTriggerPoint(float value) {
    // The largest float lies past any ordinary EndDistance, so the end tests in UpdateSpawning and
    // TriggerRange stop the area.
    _currentTriggerPoint = BeyondHorizon(value) ? std::numeric_limits<float>::max() : value;
}

void ObstacleSpawnAreaRandom::ResetForRun() {
    SetTriggerPoint(StartDistance);
    UpdateSpawning();
}

float ObstacleSpawnAreaRandom::RowBaseX() const {
    float x = PlaceRelativeToTumbix ? Tumbix::Position().x : 0.0f;
    // Moves the row as a whole so that the band stays 1 inside the edge: with a half width of 10,
    // a band of -2 to 2 and the ball at 8.5, the row centres on 7.
    const float a = HillHalfWidth() - 1;
    if (a > 0) {
        if (x + LeftEdge < -a) {
            x = -a - LeftEdge;
        } else if (x + RightEdge > a) {
            x = a - RightEdge;
        }
    }
    return x;
}

engine::Vector3 ObstacleSpawnAreaRandom::SectionOffset(int section) {
    const float x = engine::Random::FloatRange(LeftEdge + _widthPerSection * static_cast<float>(section),
                                               LeftEdge + _widthPerSection * static_cast<float>(section + 1));
    // A point may lie up to Length beyond its row's trigger point, and so also beyond EndDistance.
    const float z = engine::Random::FloatRange(0, Length);
    return {x, 0, z};
}

void ObstacleSpawnAreaRandom::UpdateSpawning() {
    // A trigger point exactly at EndDistance still gets its row.
    if (!CanSpawn() || _currentTriggerPoint > EndDistance || _currentTriggerPoint >= CurrentHillDistanceToSpawn()) {
        return;
    }
    const float halfWidth = HillHalfWidth();
    for (int section = 0; section < NumberOfSections; ++section) {
        const engine::Vector3 base{RowBaseX(), 0, _currentTriggerPoint};
        const engine::Vector3 spawnPoint = base + SectionOffset(section);
        // Only the right-hand side is watched; content keeps bands inside the hill.
        if (spawnPoint.x > halfWidth) {
            engine::LogWarning(engine::Format("ObstacleSpawnAreaRandom.UpdateSpawning(): Spawned out of bounds! "
                                              "triggerPoint.x: {0} spawnPoint.x: {1}",
                                              base.x, spawnPoint.x));
        }
        for (const engine::Ref<ObstacleSpawner>& spawner : Spawners) {
            if (spawner) {
                spawner->SpawnAll(spawnPoint);
            }
        }
    }
    SetTriggerPoint(_currentTriggerPoint + static_cast<float>(DistBetweenSpawns()));
}

void ObstacleSpawnAreaRandom::TriggerRange(float /*start*/, float /*end*/) {
    if (!CanSpawn()) {
        return;
    }
    // Leaves the trigger point at the far end of the area, so ordinary spawning normally has
    // nothing left to do until the next reset.
    SetTriggerPoint(StartDistance);
    while (_currentTriggerPoint <= EndDistance) {
        for (int section = 0; section < NumberOfSections; ++section) {
            // The band is taken as it stands, without RowBaseX, so the ball's position has no
            // effect here.
            engine::Vector3 spawnPoint = SectionOffset(section);
            spawnPoint.z += _currentTriggerPoint;
            for (const engine::Ref<ObstacleSpawner>& spawner : Spawners) {
                if (spawner) {
                    spawner->SpawnAllForced(spawnPoint);
                }
            }
        }
        const float previous = _currentTriggerPoint;
        SetTriggerPoint(_currentTriggerPoint + static_cast<float>(DistBetweenSpawns()));
        // So far down that a step no longer moves the point: the area is as full as floats allow.
        if (_currentTriggerPoint <= previous) {
            return;
        }
    }
}

} // namespace squelbo
