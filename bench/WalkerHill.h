#pragma once

#include "MonsterHill.h"

#include "monsters/ObstacleMovement.h"
#include "monsters/ObstacleMovement3Directions.h"
#include "monsters/ObstacleMovement8Directions.h"
#include "monsters/ObstacleMovementEastWest.h"
#include "monsters/ObstacleMovementFSM.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <vector>

namespace squelbo::bench {

// The monster hill with Count of its Active monsters walking as the shipped walkers do, in turn:
// Rascal1's zig-zag, Creature2C's leashed wander, Rascal5's free one, Rascal2's pacing and
// Rascal3's pacing between flip-book sections (without a flip-book, so it never stands).
class WalkerHill {
public:
    static constexpr int Count = 60;

    WalkerHill() {
        for (int i = 0; i < Count; ++i) {
            _walkers.push_back(AddWalker(_hill.Monsters()[static_cast<std::size_t>(i)]->GetObject(), i % 5));
        }
        _hill.RunFrames(1);
    }

    bool Ready() const { return _hill.Ready(); }

    // One fixed step of every walker, on a fixed clock that moves on as the engine's does, so
    // their heading changes fall due.
    void Step() {
        engine::Time::State& clock = engine::Time::Current();
        clock.InFixedStep = true;
        clock.FixedTime += clock.FixedDelta;
        for (ObstacleMovement* walker : _walkers) {
            walker->UpdateRegularMovement();
        }
        clock.InFixedStep = false;
    }

private:
    static ObstacleMovement* AddWalker(engine::Object& monster, int kind) {
        switch (kind) {
        case 0: {
            auto* walker = monster.AddComponent<ObstacleMovement3Directions>().Get();
            walker->SpeedMPS = 1.2f;
            walker->TimeInOneDirectionMin = 1;
            walker->TimeInOneDirectionMax = 2;
            return walker;
        }
        case 1:
        case 2: {
            auto* walker = monster.AddComponent<ObstacleMovement8Directions>().Get();
            walker->SpeedMPS = kind == 1 ? 1.0f : 1.5f;
            walker->CanChangeDirection = true;
            walker->TimeInOneDirectionMin = 1;
            walker->TimeInOneDirectionMax = kind == 1 ? 3.0f : 2.0f;
            walker->MaximumRadius = kind == 1 ? 4.0f : -1.0f;
            return walker;
        }
        case 3: {
            auto* walker = monster.AddComponent<ObstacleMovementEastWest>().Get();
            walker->SpeedMPS = 1.5f;
            walker->TimeInOneDirectionMin = 1;
            walker->TimeInOneDirectionMax = 3;
            return walker;
        }
        default: {
            auto* walker = monster.AddComponent<ObstacleMovementFSM>().Get();
            walker->SpeedMPS = 1.5f;
            walker->StopSections = {{0, 2}};
            return walker;
        }
        }
    }

    MonsterHill _hill;
    std::vector<ObstacleMovement*> _walkers;
};

} // namespace squelbo::bench
