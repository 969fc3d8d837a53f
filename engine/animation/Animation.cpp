/*
 * Plays clips by name or by default on one object, and steps the animations that have work in a
 * shared pass. Clips and DefaultClip are plain fields that can change at any time, so lookups and
 * playback first run SyncStates, which turns new entries into states of the ClipPlayer. Enabling
 * takes a place in the shared list, the player's wake callback reports new work under that place,
 * and StepAll visits the list once per pass.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/PlayingList.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"

#include <utility>

namespace engine {
namespace {

struct Statics {
    PlayingList<Animation> Playing;
    std::function<bool(const Object&)> Visible;
};

// Function-local statics are built on first use, so the list exists for the first Animation
// whatever the order of static initialisation. The reset drops both the list and the visibility
// query.
Statics& GetStatics() {
    static Statics statics;
    static StaticResetFunction reset([] {
        GetStatics().Playing.Clear();
        GetStatics().Visible = nullptr;
    });
    return statics;
}

} // namespace

Animation::Animation() {
    // Reads _enableOrder when called, not when set, so the list gets the order of the current
    // enabling, or 0 while disabled.
    _player.SetWake([this] { GetStatics().Playing.Wake(this, _enableOrder); });
}

Animation::~Animation() { GetStatics().Playing.Disable(_enableOrder); }

// _syncedClips counts the entries already handled: with 2 handled and 3 present, only Clips[2] is
// added. Null entries are counted but get no state.
void Animation::SyncStates() {
    // Each pass asks; the clips rarely change once the animation is made.
    if (_syncedClips == Clips.size() && _syncedDefault == DefaultClip.get()) {
        return;
    }
    // Recorded before the default is added, so a default refused for its name warns once and not
    // on every pass.
    _syncedDefault = DefaultClip.get();
    for (; _syncedClips < Clips.size(); ++_syncedClips) {
        if (Clips[_syncedClips] != nullptr) {
            AddClip(Clips[_syncedClips]);
        }
    }
    if (DefaultClip == nullptr) {
        return;
    }
    // A default that is also listed in Clips got its state in the loop above; comparing clip
    // pointers finds it and avoids a second add.
    for (const auto& state : _player.States()) {
        if (state->SharedClip() == DefaultClip) {
            return;
        }
    }
    AddClip(DefaultClip);
}

int Animation::ClipCount() { return static_cast<int>(States().size()); }

const std::vector<std::unique_ptr<AnimationState>>& Animation::States() {
    SyncStates();
    return _player.States();
}

AnimationState* Animation::State(std::string_view name) {
    SyncStates();
    return _player.Find(name);
}

// The state goes straight to the player and Clips stays as it is. A null clip gives false without
// a warning; a taken name gives false with one.
bool Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (clip == nullptr) {
        return false;
    }
    if (name.empty()) {
        name = clip->ClipName();
    }
    if (_player.Add(clip, name) == nullptr) {
        Logger::Instance().Write(LogLevel::Warning, "Animation already has a clip named '" + name + "'",
                                 GetObject().Name());
        return false;
    }
    return true;
}

// Lookup shared by the by-name methods; `operation` opens the warning, as in "Animation.Play: no
// clip named 'run'".
AnimationState* Animation::Named(std::string_view name, std::string_view operation) {
    if (AnimationState* state = State(name)) {
        return state;
    }
    Logger::Instance().Write(LogLevel::Warning,
                             std::string(operation) + ": no clip named '" + std::string(name) + "'",
                             GetObject().Name());
    return nullptr;
}

bool Animation::Play() {
    SyncStates();
    // Without a default clip, the first clip stands in.
    const std::shared_ptr<AnimationClip>& clip = DefaultClip;
    if (clip == nullptr && !_player.States().empty()) {
        _player.Play(*_player.States().front(), PlayMode::StopSameLayer);
        return true;
    }
    if (clip == nullptr) {
        Logger::Instance().Write(LogLevel::Warning, "Animation.Play: no default clip", GetObject().Name());
        return false;
    }
    for (const auto& state : _player.States()) {
        if (state->SharedClip() == clip) {
            _player.Play(*state, PlayMode::StopSameLayer);
            return true;
        }
    }
    // Reached when the default has no state, as when AddClip refused it because another clip held
    // its name; that warning was logged there.
    return false;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* state = Named(name, "Animation.Play");
    if (state == nullptr) {
        return false;
    }
    _player.Play(*state, mode);
    return true;
}

bool Animation::PlayQueued(std::string_view name) {
    AnimationState* state = Named(name, "Animation.PlayQueued");
    if (state == nullptr) {
        return false;
    }
    _player.Queue(*state);
    return true;
}

void Animation::Stop() { _player.StopAll(); }

bool Animation::Stop(std::string_view name) {
    AnimationState* state = Named(name, "Animation.Stop");
    if (state == nullptr) {
        return false;
    }
    _player.Stop(*state);
    return true;
}

void Animation::Rewind() { _player.RewindAll(); }

bool Animation::Rewind(std::string_view name) {
    AnimationState* state = Named(name, "Animation.Rewind");
    if (state == nullptr) {
        return false;
    }
    // Only the time changes: an enabled state carries on from the start, a disabled one stays
    // disabled.
    state->SetTime(0);
    return true;
}

void Animation::Sample() {
    SyncStates();
    _player.Sample(GetObject());
}

bool Animation::IsPlaying() {
    SyncStates();
    return _player.AnyPlaying();
}

bool Animation::IsPlaying(std::string_view name) {
    const AnimationState* state = Named(name, "Animation.IsPlaying");
    return state != nullptr && state->Enabled();
}

void Animation::SetVisibilityQuery(std::function<bool(const Object&)> query) { GetStatics().Visible = std::move(query); }

void Animation::StepAll(float deltaTime) {
    GetStatics().Playing.Visit([deltaTime](Animation& animation) {
        // Earlier animations may have asked for this one's destruction; nothing is freed before
        // the end of the frame, so the animation itself is still good.
        if (animation.IsActiveAndEnabled() && !animation.IsPendingDestroy() &&
            !animation.GetObject().IsPendingDestroy()) {
            return animation.Step(deltaTime);
        }
        return animation._player.Busy();
    });
}

bool Animation::Step(float deltaTime) {
    SyncStates();
    const Statics& statics = GetStatics();
    // Without a query everything counts as visible. A culled animation is still stepped, with
    // `pose` false.
    const bool pose = CullingType == CullingType::Always || !statics.Visible || statics.Visible(GetObject());
    return _player.Step(GetObject(), deltaTime, pose);
}

// Bindings are resolved as the object is made (a scene's load, a pool's fill), not at a first
// play in the middle of a run.
void Animation::OnCreate() {
    // The states must exist before Prepare can resolve their bindings.
    SyncStates();
    _player.Prepare(GetObject());
}

void Animation::OnEnable() {
    // Taken first because both Wake calls, here and in the player's callback during Play, pass
    // this order.
    _enableOrder = GetStatics().Playing.Enable();
    if (_player.Busy()) {
        GetStatics().Playing.Wake(this, _enableOrder);
    }
    SyncStates();
    // The check on states spares an animation without clips the warning that Play would log.
    if (PlayAutomatically && !_player.States().empty()) {
        Play();
    }
}

void Animation::OnDisable() {
    _player.StopAll();
    // Zeroing the order means the destructor's own Disable call passes 0 instead of giving up the
    // same place twice.
    GetStatics().Playing.Disable(std::exchange(_enableOrder, 0));
}

} // namespace engine
