#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class CullingType { Always, BasedOnRenderers };

// Plays clips on this object and its descendants. One state per clip, named after the clip.
class Animation : public Component {
public:
    std::vector<std::shared_ptr<AnimationClip>> Clips;
    std::shared_ptr<AnimationClip> DefaultClip; // joins the clips when it is not among them
    bool PlayAutomatically = true;
    engine::CullingType CullingType = engine::CullingType::Always;

    template <engine::FieldListOf<Animation> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Clips);
        ENGINE_FIELD(fields, DefaultClip);
        ENGINE_FIELD(fields, PlayAutomatically);
        ENGINE_FIELD(fields, CullingType);
    }

    int ClipCount();
    // In clip order.
    const std::vector<std::unique_ptr<AnimationState>>& States();
    // None when there is no clip of that name.
    AnimationState* State(std::string_view name);
    // Adds a state for the clip under `name` (the clip's name when empty); false when taken.
    bool AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});

    // The default clip, or the first clip when none is set; false (with a warning) without clips.
    bool Play();
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    bool PlayQueued(std::string_view name);
    void Stop();
    bool Stop(std::string_view name);
    void Rewind();
    bool Rewind(std::string_view name);
    // Poses the enabled states at their current times now.
    void Sample();
    bool IsPlaying();
    bool IsPlaying(std::string_view name);
    std::vector<std::string> QueuedNames() const { return _player.QueuedNames(); }

    void SetPlayAutomatically(bool play) { PlayAutomatically = play; }

    // Whether any renderer below the object was visible, for BasedOnRenderers culling.
    static void SetVisibilityQuery(std::function<bool(const Object&)> query);

    // One animation pass for every enabled animation on an active object that has a clip
    // playing or queued; the others have nothing to do.
    static void StepAll(float deltaTime);
    // True while a clip still plays or waits in the queue.
    bool Step(float deltaTime);

    Animation();
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Animation() override;

private:
    void SyncStates();
    AnimationState* Named(std::string_view name, std::string_view operation);

    ClipPlayer _player;
    std::size_t _syncedClips = 0;
    const AnimationClip* _syncedDefault = nullptr;
    std::uint64_t _enableOrder = 0; // in the pass's list while enabled; 0 otherwise
};

} // namespace engine
