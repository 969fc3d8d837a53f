/*
 * Keeps the bottom of the hill in place through a run. ResetForRun moves it to the hill's end,
 * resets the risers, seats the boss on its stand and lights the scene; OnRunStarted then shows the
 * landscape if the game mode has a bottom. Each frame the bottom follows the ball sideways until
 * the final moments, and the Flying state hides landscape and lights until the next run brings
 * them back.
 */
#include "hill/HillBottomController.h"

#include "ball/Tumbix.h"
#include "foundation/LegacyEngine.h"
#include "hill/BossMonster.h"
#include "hill/CurrentHill.h"
#include "hill/HillBottomRiser.h"
#include "run/CurrentGameMode.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"

#include <string>

namespace squelbo {

engine::Transform* HillBottomController::BossMonsterTransform() {
    engine::Object* stand = _bossMonsterPosition.Get();
    return stand != nullptr ? &stand->GetTransform() : nullptr;
}

void HillBottomController::OnAwake() {
    engine::Object* stand = GetObject().FindDescendant(BossMonsterPositionName);
    _bossMonsterPosition = stand != nullptr ? stand->Self() : engine::Ref<engine::Object>{};
    _ownsStand = stand != nullptr;
    // Awake carries on without the stand: the risers are then handed a null transform and
    // PlaceBoss does nothing.
    if (stand == nullptr) {
        // Named for the risers, which are what read the stand.
        engine::LogError(engine::Format("HillBottomRiser {0} needs a {1} node", GetObject().Name(), BossMonsterPositionName));
    }
    if (!Landscape) {
        ReportMissing("_Landscape");
    }
    if (!Lights) {
        ReportMissing("_Lights");
    }
    // Gathered once, so a riser added below this object later is not reset with the others.
    for (HillBottomRiser* riser : GetObject().GetComponentsInChildren<HillBottomRiser>(true)) {
        _bottomRisers.emplace_back(riser);
    }
    _stateChanged = InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { OnInGameStateChanged(state); });
}

void HillBottomController::OnDestroy() {
    _stateChanged = {};
    // Only a controller that found a stand in OnAwake clears the reference.
    if (_ownsStand) {
        _bossMonsterPosition.Reset();
    }
}

void HillBottomController::ReportMissing(const char* field) const {
    engine::LogError(engine::Format("HillBottomController on {0} in scene \"{1}\" has no {2}; the bottom goes on without it",
                                    GetObject().Name(), GetObject().SceneName(), field));
}

void HillBottomController::ResetForRun() {
    const CurrentHill* hill = CurrentHill::Instance();
    // Comes first because the stand is a descendant and moves along, so the risers and the boss
    // get it at its place for this run. Without a hill the bottom sits at z 0.
    GetTransform().SetPosition({0, 0, hill != nullptr ? hill->Length() : 0.0f});
    for (const engine::Ref<HillBottomRiser>& riser : _bottomRisers) {
        if (riser) {
            riser->ResetForRun(BossMonsterTransform());
        }
    }
    PlaceBoss();
    // Undoes the hiding done when the last flight began; the landscape waits for OnRunStarted,
    // which knows whether the mode has a bottom.
    if (engine::Object* lights = Lights.Get()) {
        LegacyEngine::SetActiveRecursively(*lights, true);
    }
}

// Without a stand the boss stays where its scene put it.
void HillBottomController::PlaceBoss() {
    engine::Object* stand = _bossMonsterPosition.Get();
    BossMonster* boss = BossMonster::Instance();
    if (stand == nullptr || boss == nullptr) {
        return;
    }
    engine::Object& object = boss->GetObject();
    object.SetParent(stand, false);
    // Clearing the offset and the rotation puts the boss exactly on the stand whatever its pose
    // was before, and as a child it then moves with the bottom.
    object.GetTransform().SetLocalPosition({});
    object.GetTransform().SetLocalRotation(engine::Quaternion::Identity);
    _bossMonsterObject = object.Self();
}

void HillBottomController::OnRunStarted() {
    const bool hasBottom = CurrentGameMode::HasBottom();
    // Lines the bottom up with the ball before the landscape is shown.
    if (hasBottom) {
        FollowBall();
    }
    if (engine::Object* landscape = Landscape.Get()) {
        LegacyEngine::SetActiveRecursively(*landscape, hasBottom);
    }
}

// In its final moments the ball steers for the boss, which waits where the bottom last was.
void HillBottomController::OnFrame() {
    const InGameController* run = InGameController::Instance();
    // Without a run controller the bottom simply keeps following.
    if (run != nullptr && run->CurrentState() == InGameController::State::RollingFinalMoments) {
        return;
    }
    FollowBall();
}

void HillBottomController::FollowBall() {
    if (Tumbix::Instance() == nullptr) {
        return;
    }
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    const float x = Tumbix::Position().x;
    // An unchanged position would still mark the whole bottom as moved for culling.
    if (position.x == x) {
        return;
    }
    // Only x changes, so the z set by ResetForRun holds for the whole run.
    position.x = x;
    transform.SetPosition(position);
}

void HillBottomController::OnInGameStateChanged(InGameController::State state) {
    if (state != InGameController::State::Flying) {
        return;
    }
    // Either piece may be missing, as OnAwake only reports that, so each is checked before it is
    // hidden.
    for (const engine::Ref<engine::Object>& piece : {Landscape, Lights}) {
        if (engine::Object* object = piece.Get()) {
            LegacyEngine::SetActiveRecursively(*object, false);
        }
    }
}

} // namespace squelbo
