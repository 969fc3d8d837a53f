/*
 * Holds what the kinds of spawn area share: the fixed step that drives UpdateSpawning, the spawn
 * line and the questions about the current hill.
 */
#include "hill/ObstacleSpawnArea.h"

#include "camera/CameraDirector.h"
#include "content/HillDefinition.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"

#include "engine/core/Object.h"
#include "engine/text/Format.h"

namespace squelbo {

void ObstacleSpawnArea::OnFixedStep() {
    const InGameController* controller = InGameController::Instance();
    // Without a controller, or in another state, the step spawns nothing; a run reset does not
    // pass through this test.
    if (controller != nullptr && controller->CurrentState() == InGameController::State::RollingTop) {
        UpdateSpawning();
    }
}

// With the default look-ahead of 3, a screen top at z 40 puts the spawn line at 43.
float ObstacleSpawnArea::CurrentHillDistanceToSpawn() const { return CameraDirector::ScreenTop() + _lookAhead; }

float ObstacleSpawnArea::HillHalfWidth() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillDefinition* definition = hill != nullptr ? hill->Definition() : nullptr;
    return definition != nullptr ? definition->HillHalfWidth : 0.0f;
}

bool ObstacleSpawnArea::BeyondHorizon(float progress) {
    const CurrentHill* hill = CurrentHill::Instance();
    // Without a hill there is no horizon to end an area.
    return hill != nullptr && hill->ProgressIsBeyondHorizon(progress);
}

std::string ObstacleSpawnArea::NameForLog() const {
    const std::string& scene = GetObject().SceneName();
    const std::string named = engine::Format("{0} {1}", Type().Name, GetObject().Name());
    return scene.empty() ? named : engine::Format("{0} in scene {1}", named, scene);
}

} // namespace squelbo
