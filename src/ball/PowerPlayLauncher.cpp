/*
 * Flies the launcher in and turns its landing into a power-up pill. SetColoursToMatchHil tints it
 * beforehand and leaves it inactive; Launch fixes the landing point, starts the clip and announces
 * the power play. UpdateAfterLaunch is then polled until it returns false, which is when the pill
 * has been requested and the launcher hidden again. The hill, ball, save record and pill pool may
 * each be absent, and the step that needs them is then skipped or falls back.
 */
#include "ball/PowerPlayLauncher.h"

#include "ball/Tumbix.h"
#include "content/HillDefinition.h"
#include "data/HillData.h"
#include "foundation/LegacyEngine.h"
#include "hill/CurrentHill.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleVisuals.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace squelbo {
namespace {

const HillDefinition* CurrentDefinition() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill == nullptr ? nullptr : hill->Definition();
}

} // namespace

// Without its clip the launcher lands at once: the pill comes on the first update. Launching
// plays the clip itself, so creation, which tinting may cause, leaves the clip's settings alone.
void PowerPlayLauncher::OnCreate() {
    engine::Animation* animation = LaunchAnimation();
    if (animation == nullptr || animation->State(PowerPlayLaunchAnim) == nullptr) {
        engine::LogError(engine::Format("PowerPlayLauncher on {0} has no clip {1}: the pill lands at once",
                                        GetObject().Name(), PowerPlayLaunchAnim));
    }
}

// Activating the launcher would start its flight, so its clip is held back while it is tinted.
void PowerPlayLauncher::SetColoursToMatchHil() {
    const HillDefinition* hill = CurrentDefinition();
    engine::Object& launcher = GetObject();
    engine::Animation* animation = LaunchAnimation();
    if (animation != nullptr) {
        animation->SetPlayAutomatically(false);
    }
    LegacyEngine::SetActiveRecursively(launcher, true);
    // Without a current hill the materials keep the colours they have.
    if (hill != nullptr) {
        for (engine::Renderer* renderer : launcher.GetComponentsInChildren<engine::Renderer>(true)) {
            hill->PowerPlayColour.UseOnHSVMaterial(*renderer->Material());
        }
    }
    LegacyEngine::SetActiveRecursively(launcher, false);
    // Restored only after the launcher is inactive again, so the tinting itself never sets off the
    // clip.
    if (animation != nullptr) {
        animation->SetPlayAutomatically(true);
    }
}

void PowerPlayLauncher::Launch() {
    // Fixed once for the whole flight: the ball may steer away afterwards, but the pill still
    // lands here.
    _spawnPoint = LandingPoint();
    GetTransform().SetPosition(_spawnPoint);
    LegacyEngine::SetActiveRecursively(GetObject(), true);
    // Activation may already have started the clip by itself, so it is played only when it is not
    // yet running.
    if (engine::Animation* animation = LaunchAnimation();
        animation != nullptr && animation->State(PowerPlayLaunchAnim) != nullptr && !Flying()) {
        animation->Play(PowerPlayLaunchAnim);
    }
    PowerPlayLaunched.Raise();
    if (Tumbix* ball = Tumbix::Instance()) {
        ball->PowerPlayActive = true;
    }
    const CurrentHill* hill = CurrentHill::Instance();
    if (HillData* record = hill == nullptr ? nullptr : hill->ProgressData()) {
        record->PowerPlayUsed();
    }
}

// Where the ball will be in a moment, kept ahead of it and off the hill's edges, on the ground
// where every monster stands.
engine::Vector3 PowerPlayLauncher::LandingPoint() const {
    const Tumbix* ball = Tumbix::Instance();
    if (ball == nullptr) {
        return GetTransform().Position();
    }
    const engine::Vector3 position = ball->GetTransform().Position();
    engine::Vector3 point = position + ball->Velocity() * SecondsAhead;
    point.y = 0;
    // A ball at z 50 moving forward at 10 aims for 70; one standing still would aim for 50 and is
    // pushed on to 53.
    point.z = std::max(point.z, position.z + LeastMetresAhead);
    if (const HillDefinition* hill = CurrentDefinition()) {
        // With a half width of 10, x is held between -8 and 8. The half width must be at least 2
        // for the bounds to stay in order.
        point.x = engine::Clamp(point.x, MetresInsideEdge - hill->HillHalfWidth, hill->HillHalfWidth - MetresInsideEdge);
    }
    return point;
}

bool PowerPlayLauncher::UpdateAfterLaunch() {
    if (Flying()) {
        return true;
    }
    // Reached on the first poll when the clip is missing. The caller must stop polling after the
    // false result, because another call without a new launch would request a second pill.
    SpawnPowerPlay();
    LegacyEngine::SetActiveRecursively(GetObject(), false);
    return false;
}

void PowerPlayLauncher::SpawnPowerPlay() const {
    HillObstacles* obstacles = HillObstacles::Instance();
    ObstacleMould* pill = obstacles == nullptr ? nullptr : obstacles->GetObstacleFromPool("PowerPlay");
    // With no pill to hand out, the launcher still hides and the flight still counts as finished.
    if (pill == nullptr) {
        return;
    }
    const HillDefinition* hill = CurrentDefinition();
    if (ObstacleVisuals* visuals = pill->Visuals(); visuals != nullptr && hill != nullptr) {
        visuals->SetColour(hill->PowerPlayColour);
    }
    pill->Spawn(_spawnPoint);
}

engine::Animation* PowerPlayLauncher::LaunchAnimation() const { return GetComponent<engine::Animation>(); }

bool PowerPlayLauncher::Flying() const {
    engine::Animation* animation = LaunchAnimation();
    return animation != nullptr && animation->State(PowerPlayLaunchAnim) != nullptr &&
           animation->IsPlaying(PowerPlayLaunchAnim);
}

} // namespace squelbo
