/*
 * Creates gouge objects and holds them in a queue, oldest first. StartNewGouge adds at the back
 * and retires from the front, while a change of game state to Flying or ResettingForRun destroys
 * whatever is still queued, stops the gouge sound and restarts the spline order.
 */
#include "gouge/GougeManager.h"

#include "audio/InGameAudio.h"
#include "gouge/Gouge.h"
#include "gouge/GougeSpline.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace squelbo {
namespace {

// The gouge object sits just above the ground, so its groove is drawn over the hill.
constexpr float GougeHeight = 0.05f;

} // namespace

void GougeManager::OnCreate() {
    _instance.Register(*this);
    GougingAllowed = true;
    _stateChanged = InGameController::StateChanged.SubscribeScoped([this](InGameController::State state) { OnStateChanged(state); });
}

void GougeManager::OnDestroy() { _instance.Clear(*this); }

Gouge* GougeManager::StartNewGouge(const engine::Vector3& point, bool newInput) {
    if (!GougingAllowed) {
        return nullptr;
    }
    // Under the manager, so the gouges go with the run's scene.
    engine::Ref<engine::Object> object = engine::World::Current().Create("Gouge", &GetObject());
    object->GetTransform().SetPosition({point.x, GougeHeight, point.z});
    Gouge& gouge = *object->AddComponent<Gouge>();
    gouge.Initialise(newInput);
    _gouges.emplace_back(&gouge);
    // The new gouge is already counted here: with two queued it makes three, the front one is
    // popped and two remain.
    if (NumGouges() >= MaxGougesAtOnce) {
        const engine::Ref<Gouge> oldest = _gouges.front();
        _gouges.pop_front();
        // The queue does not own its gouges, so an entry may have gone by the time it is popped.
        if (oldest) {
            oldest->Die();
        }
    }
    return &gouge;
}

void GougeManager::OnStateChanged(InGameController::State state) {
    if (state != InGameController::State::Flying && state != InGameController::State::ResettingForRun) {
        return;
    }
    DestroyQueuedGouges();
    InGameAudio::PostAudioEvent("Gouge", engine::AudioAction::Stop, {}, nullptr, InGameAudio::AudioType::SFX);
    // Spline order counts from 0 again once the old gouges are out of the queue.
    GougeSpline::NextSplineOrder = 0;
}

void GougeManager::DestroyQueuedGouges() {
    engine::World& world = engine::World::Current();
    for (const engine::Ref<Gouge>& gouge : _gouges) {
        if (gouge) {
            world.Destroy(&gouge->GetObject());
        }
    }
    _gouges.clear();
}

} // namespace squelbo
