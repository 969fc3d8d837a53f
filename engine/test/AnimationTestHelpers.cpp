/*
 * Helps tests set up animation, jump to the end of a clip and count particle calls.
 * InstallAnimation registers the types and adds the system, and AddClip puts clips in the content
 * store. InspectStates and FinishClip work on the component directly, without running a frame.
 */
#include "engine/test/AnimationTestHelpers.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::test {

void InstallAnimation(Harness& harness) {
    RegisterAnimationTypes();
    harness.GetEngine().AddSystem(std::make_shared<AnimationSystem>());
}

std::shared_ptr<AnimationClip> AddClip(std::string name, float length, WrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>(name, name, length, wrap);
    ContentStore::Instance().AddItem(std::move(name), clip);
    return clip;
}

std::vector<StateView> InspectStates(Animation& animation) {
    std::vector<StateView> views;
    for (const auto& state : animation.States()) {
        views.push_back({state->Name(), state->Enabled(), state->Time(), state->Speed(), state->Layer(),
                         state->GetWrapMode()});
    }
    return views;
}

// An unknown name does nothing. The end of the clip is sampled before any stop, and only a Once
// clip is stopped; other wrap modes keep their state.
void FinishClip(Animation& animation, std::string_view name) {
    AnimationState* state = animation.State(name);
    if (state == nullptr) {
        return;
    }
    state->SetTime(state->Length());
    animation.Sample();
    if (state->GetWrapMode() == WrapMode::Once) {
        animation.Stop(name);
    }
}

// The hook holds `this` and the destructor clears it whoever set it, so keep only one recorder
// alive at a time.
ParticleRecorder::ParticleRecorder() {
    ParticleEffect::SetCallHook([this](const ParticleEffect& effect, ParticleCall call) {
        _entries.push_back({Time::FrameCount(), effect.GetObject().Name(), call, effect.AliveCount()});
    });
}

ParticleRecorder::~ParticleRecorder() { ParticleEffect::SetCallHook(nullptr); }

// An empty object name counts the call on every object.
int ParticleRecorder::Count(ParticleCall call, std::string_view object) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return entry.Call == call && (object.empty() || entry.Object == object);
    }));
}

} // namespace engine::test
