#pragma once

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/AnimationState.h"
#include "engine/content/StringMap.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Object;

enum class PlayMode {
    StopSameLayer, // the default: other clips of the clip's layer stop
    StopAll,
    KeepOthers,
};

// Plays clips on an object tree: the states, the play queue, and the curve bindings resolved
// against the tree. Shared by Animation and Animator.
class ClipPlayer {
public:
    ClipPlayer() = default;
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // Null when a state of that name exists already.
    AnimationState* Add(std::shared_ptr<const AnimationClip> clip, std::string name);
    AnimationState* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<AnimationState>>& States() const { return _states; }

    // A stopped state starts at 0; a playing one keeps its time and becomes the latest played.
    void Play(AnimationState& state, PlayMode mode);
    // Starts once every state playing now (or queued before it) has stopped.
    void Queue(AnimationState& state);
    void Stop(AnimationState& state);
    void StopAll();
    void RewindAll();
    bool AnyPlaying() const;
    // Something plays or waits in the queue: a pass has work to do.
    bool Busy() const { return !_queue.empty() || AnyPlaying(); }
    std::vector<std::string> QueuedNames() const;

    // Called whenever a state starts to play or a clip is queued, so the owner can join the pass.
    void SetWake(std::function<void()> wake) { _wake = std::move(wake); }
    // A state was enabled, disabled or moved to another layer: the next pass poses again.
    void StateChanged(bool playing);

    // One animation pass: advance and wrap the enabled states, pose them (unless culled),
    // retire Once clips that passed their end, then start queued clips whose turn has come.
    // A pose is not written again while no playing state shows another time than at the last
    // pass and no state was played, stopped or moved since (a finished ClampForever clip, a
    // posed clip, a clip that holds one value throughout). True while anything still plays or
    // waits in the queue.
    bool Step(Object& root, float deltaTime, bool pose);
    // Poses the enabled states at their current times without advancing.
    void Sample(Object& root);
    // Resolves every state's bindings against the tree now and keeps room for a pass over them
    // all, so that a first play allocates nothing. A state with a binding the tree cannot give
    // yet is left to its first pose, which tries again and reports what it cannot find.
    void Prepare(Object& root);

    std::uint64_t NextSequence() { return ++_sequence; }

private:
    enum class SlotKind { Position, Euler, Scale, Active, Property, Material };

    // One animated property of one object; curves of several states may write it, the last wins.
    struct Slot {
        SlotKind Kind = SlotKind::Property;
        int Axis = -1;   // transform channels: 0..2, or -1 for the whole vector
        int TargetIndex = -1; // into _targets, for transform channels
        Ref<engine::Object> Owner;
        Ref<engine::Component> Target;
        const PropertyBinding* Binding = nullptr;
        const MaterialSetter* Material = nullptr;
        std::string MaterialProperty;
        PropertyKind ValueKind = PropertyKind::Float;
        AnimatedValue Value;
        bool Written = false;
    };
    // Transform channels are gathered per object, so each vector is written once per pass.
    struct TransformTarget {
        Ref<engine::Object> Owner;
        // The owner's, good while the owner resolves, so a flush reads no more of the object.
        engine::Transform* OwnerTransform = nullptr;
        Vector3 Values[3];
        std::uint8_t Masks[3] = {0, 0, 0};
        // The angles last written and the rotation they made: while nothing else turns the
        // object, the authored angles are reused instead of decomposing the rotation again,
        // which is both faster and keeps angles such as 190 degrees from folding.
        Quaternion WrittenRotation{0, 0, 0, 0};
        Vector3 WrittenAngles;
    };
    struct QueueEntry {
        AnimationState* State = nullptr;
        std::vector<const AnimationState*> WaitFor;
    };

    // `timesTaken`: each enabled state's sample time was taken as the pass advanced it.
    void Pose(Object& root, bool timesTaken);
    void Wake();
    void Resolve(Object& root, AnimationState& state);
    // False, with nothing reported, when a curve has nothing to bind to.
    bool ResolveQuietly(Object& root, AnimationState& state);
    int ResolveCurve(Object& root, const AnimationCurve& curve, std::string& problem);
    int TransformTargetOf(Object& object);
    void Write(Slot& slot, int index);
    void Flush();
    void FlushTransforms();
    // True when it started a clip.
    bool AdvanceQueue();

    std::vector<std::unique_ptr<AnimationState>> _states;
    std::vector<QueueEntry> _queue;
    std::vector<Slot> _slots;
    StringMap<int> _slotIndex;
    std::vector<TransformTarget> _targets;
    std::vector<AnimationState*> _order; // scratch, kept to avoid allocating each pass
    std::vector<int> _written;
    std::function<void()> _wake;
    std::uint64_t _sequence = 0;
    bool _posing = false;
    bool _posed = false; // the last pass wrote the enabled states' pose and nothing changed since
    bool _otherSlots = false; // a slot that is not a transform channel
};

} // namespace engine
