/*
 * Advances clip states and writes their curves onto an object tree. Step moves the times, Pose
 * evaluates the enabled states, Flush applies the results, and finished states are then retired so
 * that queued ones can start. Each curve is bound once to a slot, and curves with the same path,
 * component and property share that slot, so the state evaluated last decides its value. Transform
 * slots are gathered per object before anything is written. The _posed flag lets Step skip a pose
 * that would repeat the last one, so whatever changes the enabled states must clear it.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace engine {
namespace {

// Walks one child name per turn: "Arm/Hand" looks for "Arm" under the root, then "Hand" under
// that. An empty path gives the root itself, the first child wins among equal names, and a missing
// part ends the walk with null.
Object* FindPath(Object& root, std::string_view path) {
    Object* at = &root;
    while (!path.empty() && at != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        Object* next = nullptr;
        for (Object* child : at->Children()) {
            if (child->Name() == part) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return at;
}

// Climbs the chain of base types, so a curve that names a base type also matches a component
// derived from it.
bool HasTypeName(const Component& component, std::string_view name) {
    for (const ComponentType* type = &component.Type(); type != nullptr; type = type->Base) {
        if (type->Name == name) {
            return true;
        }
    }
    return false;
}

Component* FindComponentNamed(const Object& object, std::string_view name) {
    for (const auto& component : object.Components()) {
        if (HasTypeName(*component, name)) {
            return component.get();
        }
    }
    return nullptr;
}

// The binding registered for the named type or, failing that, for a base of the component's type.
const PropertyBinding* FindBinding(const Component& component, std::string_view named, std::string_view property) {
    if (const PropertyBinding* binding = AnimatedProperties::Find(named, property)) {
        return binding;
    }
    for (const ComponentType* type = &component.Type(); type != nullptr; type = type->Base) {
        if (const PropertyBinding* binding = AnimatedProperties::Find(type->Name, property)) {
            return binding;
        }
    }
    return nullptr;
}

// Same order as FindBinding: the type the curve names first, then the component's own type and its
// bases, nearest first.
const MaterialSetter* FindMaterialSetter(const Component& component, std::string_view named) {
    if (const MaterialSetter* setter = AnimatedProperties::FindMaterial(named)) {
        return setter;
    }
    for (const ComponentType* type = &component.Type(); type != nullptr; type = type->Base) {
        if (const MaterialSetter* setter = AnimatedProperties::FindMaterial(type->Name)) {
            return setter;
        }
    }
    return nullptr;
}

struct TransformProperty {
    int Channel = -1; // 0 position, 1 Euler angles, 2 scale
    int Axis = -1;
};

TransformProperty ParseTransformProperty(std::string_view property) {
    static constexpr std::string_view names[] = {"localPosition", "localEulerAngles", "localScale"};
    for (int channel = 0; channel < 3; ++channel) {
        const std::string_view name = names[channel];
        if (property == name) {
            return {channel, -1};
        }
        // The length test makes sure one character follows the dot. "localPosition.y" has 13 + 2
        // characters and gives channel 0, axis 'y' - 'x' = 1; "localPosition.w" fails the range
        // test and ends as channel -1, which the caller reports as no such property.
        if (property.size() == name.size() + 2 && property.starts_with(name) && property[name.size()] == '.') {
            const char axis = property.back();
            if (axis >= 'x' && axis <= 'z') {
                return {channel, axis - 'x'};
            }
        }
    }
    return {};
}

Vector3 ReadChannel(const Transform& transform, int channel) {
    switch (channel) {
    case 0:
        return transform.LocalPosition();
    case 1:
        return transform.LocalEulerAngles();
    default:
        return transform.LocalScale();
    }
}

void WriteChannel(Transform& transform, int channel, const Vector3& value) {
    switch (channel) {
    case 0:
        transform.SetLocalPosition(value);
        break;
    case 1:
        transform.SetLocalEulerAngles(value);
        break;
    default:
        transform.SetLocalScale(value);
        break;
    }
}

// Compares exactly, with no tolerance, so even a tiny turn made by other code counts as a
// different rotation.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

float& Axis(Vector3& vector, int axis) { return axis == 0 ? vector.x : (axis == 1 ? vector.y : vector.z); }

bool SameVector(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool HoldsOneValue(const AnimationCurve& curve) {
    for (const Keyframe& key : curve.Keys) {
        for (int i = 0; i < curve.Dimension; ++i) {
            // Equal keys are not enough for a cubic curve: with a non-zero tangent it leaves the
            // value between two keys, so it has to be sampled on each pass. A curve without keys
            // counts as holding one value.
            const bool flat = curve.Mode != Interpolation::Cubic || (key.InTangent[i] == 0 && key.OutTangent[i] == 0);
            if (key.Value[i] != curve.Keys.front().Value[i] || !flat) {
                return false;
            }
        }
    }
    return true;
}

bool HoldsOnePose(const AnimationClip& clip) {
    return std::all_of(clip.Curves().begin(), clip.Curves().end(), HoldsOneValue);
}

} // namespace

AnimationState* ClipPlayer::Add(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (clip == nullptr || Find(name) != nullptr) {
        return nullptr;
    }
    // States are held by pointer, so the raw pointers given to callers and kept in the queue stay
    // good when the vector grows.
    _states.push_back(std::make_unique<AnimationState>(*this, std::move(clip), std::move(name)));
    return _states.back().get();
}

AnimationState* ClipPlayer::Find(std::string_view name) const {
    for (const auto& state : _states) {
        if (state->Name() == name) {
            return state.get();
        }
    }
    return nullptr;
}

// Stopping also changes the pose, so the flag is cleared either way, but only a start needs the
// owner back in the pass.
void ClipPlayer::StateChanged(bool playing) {
    _posed = false;
    if (playing) {
        Wake();
    }
}

void ClipPlayer::Wake() {
    if (_wake) {
        _wake();
    }
}

void ClipPlayer::Play(AnimationState& state, PlayMode mode) {
    if (mode != PlayMode::KeepOthers) {
        for (const auto& other : _states) {
            // Only enabled states are stopped, so one that merely waits in the queue keeps its
            // place.
            if (other.get() != &state && other->_enabled &&
                (mode == PlayMode::StopAll || other->_layer == state._layer)) {
                Stop(*other);
            }
        }
    }
    if (!state._enabled) {
        state._time = 0;
        state._finishing = false;
    }
    state._enabled = true;
    // A fresh number puts this state after the others of its layer in the pose order, so its
    // values win there, even if it was already playing.
    state._sequence = NextSequence();
    StateChanged(true);
}

// With A playing, B queued and then C queued, B waits for A, and C waits for A and B. A state
// queued while it plays waits for itself and so runs again after it ends.
void ClipPlayer::Queue(AnimationState& state) {
    if (_queue.empty() && !AnyPlaying()) {
        Play(state, PlayMode::KeepOthers);
        return;
    }
    QueueEntry entry{&state, {}};
    for (const auto& other : _states) {
        if (other->_enabled) {
            entry.WaitFor.push_back(other.get());
        }
    }
    for (const QueueEntry& ahead : _queue) {
        entry.WaitFor.push_back(ahead.State);
    }
    _queue.push_back(std::move(entry));
    Wake();
}

void ClipPlayer::Stop(AnimationState& state) {
    // Must come before _enabled is cleared: stopping a state that was not playing leaves the pose
    // valid.
    _posed = _posed && !state._enabled;
    state._enabled = false;
    state._finishing = false;
    state._time = 0;
    // Drops the state's own queue entries. Entries that wait for it stay, and since it is now
    // disabled it no longer holds them back.
    std::erase_if(_queue, [&state](const QueueEntry& entry) { return entry.State == &state; });
}

void ClipPlayer::StopAll() {
    // Asked before the loop below, after which nothing would count as playing.
    _posed = _posed && !AnyPlaying();
    for (const auto& state : _states) {
        state->_enabled = false;
        state->_finishing = false;
        state->_time = 0;
    }
    _queue.clear();
}

void ClipPlayer::RewindAll() {
    for (const auto& state : _states) {
        state->_time = 0;
    }
}

bool ClipPlayer::AnyPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& state) { return state->_enabled; });
}

std::vector<std::string> ClipPlayer::QueuedNames() const {
    std::vector<std::string> names;
    for (const QueueEntry& entry : _queue) {
        names.push_back(entry.State->Name());
    }
    return names;
}

bool ClipPlayer::Step(Object& root, float deltaTime, bool pose) {
    bool moved = false;
    for (const auto& state : _states) {
        if (!state->_enabled) {
            continue;
        }
        const float delta = deltaTime * state->_speed;
        state->_time += delta;
        // The end depends on the direction of play: a clip of length 2 at time 1.9 with a delta of
        // 0.2 reaches 2.1 and finishes, while one played backwards finishes at 0 or below. A zero
        // delta finishes neither way. The state is only marked here, so that it is still enabled
        // when its last pose is written.
        if (state->_wrap == WrapMode::Once &&
            ((delta > 0 && state->_time >= state->Length()) || (delta < 0 && state->_time <= 0))) {
            state->_finishing = true;
        }
        state->_sampleTime = state->SampleTime();
        // Compares with the time last posed, so a state whose sample time stands still asks for no
        // new pose. A clip found to hold one value throughout does not count as moving at all.
        moved = moved || (state->_constant == 0 && state->_sampleTime != state->_posedTime);
    }
    if (!pose) {
        // What a culled pass leaves unwritten, the next seen pass writes.
        _posed = false;
    } else if (moved || !_posed) {
        Pose(root, true);
    }
    bool playing = false;
    for (const auto& state : _states) {
        // Retired after the pose, not before, or the end of the clip would never be written. The
        // next pass has to pose again because the remaining states may now show through.
        if (state->_finishing) {
            state->_finishing = false;
            state->_enabled = false;
            state->_time = 0;
            _posed = false;
        }
        playing = playing || state->_enabled;
    }
    // AdvanceQueue stands first so that it runs even when something still plays. Its result is
    // needed because `playing` was worked out before it could start a clip; such a clip is first
    // advanced in the next pass.
    return AdvanceQueue() || playing || !_queue.empty();
}

// The times are computed afresh, since _sampleTime dates from the last Step and _time may have
// been changed since.
void ClipPlayer::Sample(Object& root) { Pose(root, false); }

void ClipPlayer::Pose(Object& root, bool timesTaken) {
    // A property setter may call back into this player (an active flag turning the animation
    // off, say); the pose in progress finishes and the nested request is dropped.
    if (_posing) {
        return;
    }
    _posing = true;
    _order.clear();
    for (const auto& state : _states) {
        if (state->_enabled) {
            _order.push_back(state.get());
        }
    }
    // Later states overwrite earlier ones, so the order is the priority. A state on layer 1 with
    // sequence 2 comes after one on layer 0 with sequence 5 and wins; within a layer the latest
    // played wins.
    std::sort(_order.begin(), _order.end(), [](const AnimationState* a, const AnimationState* b) {
        return a->_layer != b->_layer ? a->_layer < b->_layer : a->_sequence < b->_sequence;
    });
    for (AnimationState* state : _order) {
        Resolve(root, *state);
        // Negative means not yet examined; the clip's keys are gone through once and the answer is
        // kept for later passes.
        if (state->_constant < 0) {
            state->_constant = HoldsOnePose(*state->_clip) ? 1 : 0;
        }
        const float time = timesTaken ? state->_sampleTime : state->SampleTime();
        state->_posedTime = time;
        const std::vector<AnimationCurve>& curves = state->_clip->Curves();
        for (std::size_t i = 0; i < curves.size(); ++i) {
            // A negative index marks a curve that found nothing to bind to; the clip's other
            // curves still play.
            const int index = state->_slots[i];
            if (index < 0) {
                continue;
            }
            Slot& slot = _slots[static_cast<std::size_t>(index)];
            curves[i].Evaluate(time, slot.Value.Channels.data());
            Write(slot, index);
        }
    }
    // Before the writes, so that a setter that plays or stops a clip here is seen next pass.
    _posed = true;
    Flush();
    _posing = false;
}

// The flag keeps each slot in _written once, however many states write it, so a setter runs once
// with the final value.
void ClipPlayer::Write(Slot& slot, int index) {
    if (!slot.Written) {
        slot.Written = true;
        _written.push_back(index);
    }
}

void ClipPlayer::Prepare(Object& root) {
    for (const auto& state : _states) {
        if (!state->_resolved) {
            // A state that could not bind fully stays unresolved, so Resolve goes over it again at
            // its first pose. The slots it did find are remembered by key and are not searched for
            // twice.
            state->_resolved = ResolveQuietly(root, *state);
        }
    }
    _order.reserve(_states.size());
    // One place per slot is enough, because Write lists a slot only once.
    _written.reserve(_slots.size());
}

bool ClipPlayer::ResolveQuietly(Object& root, AnimationState& state) {
    const AnimationClip& clip = *state._clip;
    state._slots.assign(clip.Curves().size(), -1);
    bool whole = true;
    std::string problem;
    for (std::size_t i = 0; i < clip.Curves().size(); ++i) {
        state._slots[i] = ResolveCurve(root, clip.Curves()[i], problem);
        // Goes on after a failure so that the remaining curves still get their slots now.
        whole = whole && state._slots[i] >= 0;
    }
    return whole;
}

void ClipPlayer::Resolve(Object& root, AnimationState& state) {
    if (state._resolved) {
        return;
    }
    // Set even if some curves fail below, so a missing object is not searched for on every pass.
    // The cost is that an object added later is not picked up by this state.
    state._resolved = true;
    const AnimationClip& clip = *state._clip;
    state._slots.assign(clip.Curves().size(), -1);
    for (std::size_t i = 0; i < clip.Curves().size(); ++i) {
        const AnimationCurve& curve = clip.Curves()[i];
        std::string problem;
        state._slots[i] = ResolveCurve(root, curve, problem);
        if (state._slots[i] < 0 && clip.FirstReport(i)) {
            Logger::Instance().Write(LogLevel::Error,
                                     "Clip '" + clip.ClipName() + "': path '" + curve.Path + "' property '" +
                                         (curve.Component.empty() ? "" : curve.Component + ".") + curve.Property +
                                         "' skipped: " + problem,
                                     root.Name());
        }
    }
}

int ClipPlayer::ResolveCurve(Object& root, const AnimationCurve& curve, std::string& problem) {
    std::string key = curve.Path;
    // The line breaks keep the three parts apart, so that different splits of the same letters do
    // not give one key. Only successful bindings are stored, so a failed one is looked up again
    // when asked for.
    key.append(1, '\n').append(curve.Component).append(1, '\n').append(curve.Property);
    if (const auto found = _slotIndex.find(key); found != _slotIndex.end()) {
        return found->second;
    }
    Object* object = FindPath(root, curve.Path);
    if (object == nullptr) {
        problem = "no such object";
        return -1;
    }
    Slot slot;
    slot.Owner = Ref<Object>(object);
    if (curve.Component.empty() || curve.Component == "Transform") {
        // "active" belongs to the object, so it is accepted only without a component name; with
        // "Transform" it is parsed as a transform property and rejected.
        if (curve.Property == "active" && curve.Component.empty()) {
            slot.Kind = SlotKind::Active;
            slot.ValueKind = PropertyKind::Bool;
        } else {
            const TransformProperty property = ParseTransformProperty(curve.Property);
            if (property.Channel < 0) {
                problem = "no such property";
                return -1;
            }
            // Relies on Position, Euler and Scale standing in this order in SlotKind: "localScale"
            // is channel 2, two past Position. FlushTransforms does the reverse, so reordering the
            // enum would break both.
            slot.Kind = static_cast<SlotKind>(static_cast<int>(SlotKind::Position) + property.Channel);
            slot.Axis = property.Axis;
            slot.TargetIndex = TransformTargetOf(*object);
            slot.ValueKind = property.Axis < 0 ? PropertyKind::Vector3 : PropertyKind::Float;
        }
    } else {
        Component* component = FindComponentNamed(*object, curve.Component);
        if (component == nullptr) {
            problem = "the object has no " + curve.Component;
            return -1;
        }
        slot.Target = Ref<Component>(component);
        if (curve.Property.starts_with("material.")) {
            slot.Kind = SlotKind::Material;
            slot.Material = FindMaterialSetter(*component, curve.Component);
            // The prefix "material." is 9 characters long, so "material.tint" leaves "tint".
            slot.MaterialProperty = curve.Property.substr(9);
            // A material setter declares no kind, so the curve's channel count decides it; this is
            // why material slots skip the FitsKind test below.
            slot.ValueKind = curve.Dimension == 1   ? PropertyKind::Float
                             : curve.Dimension == 3 ? PropertyKind::Vector3
                                                    : PropertyKind::Colour;
            if (slot.Material == nullptr) {
                problem = "no material binding for " + curve.Component;
                return -1;
            }
            if (curve.Dimension == 2) {
                problem = "material values have 1, 3 or 4 channels";
                return -1;
            }
        } else {
            slot.Binding = FindBinding(*component, curve.Component, curve.Property);
            if (slot.Binding == nullptr) {
                problem = "no such property";
                return -1;
            }
            slot.ValueKind = slot.Binding->Kind;
        }
    }
    if (slot.Kind != SlotKind::Material && !FitsKind(slot.ValueKind, curve.Dimension)) {
        problem = "the property takes " + std::string(KindName(slot.ValueKind)) + ", the curve has " +
                  std::to_string(curve.Dimension) + " channels";
        return -1;
    }
    // Slots are only ever appended, so an index held by a state, by _slotIndex or by _written
    // keeps naming the same slot.
    const int index = static_cast<int>(_slots.size());
    _otherSlots = _otherSlots || slot.TargetIndex < 0;
    _slots.push_back(std::move(slot));
    _slotIndex.emplace(std::move(key), index);
    return index;
}

// All transform slots of one object share a target, which lets position.x and position.y curves
// end up in a single vector write.
int ClipPlayer::TransformTargetOf(Object& object) {
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        if (_targets[i].Owner.Get() == &object) {
            return static_cast<int>(i);
        }
    }
    TransformTarget target;
    target.Owner = Ref<Object>(&object);
    target.OwnerTransform = &object.GetTransform();
    _targets.push_back(target);
    return static_cast<int>(_targets.size() - 1);
}

void ClipPlayer::Flush() {
    // Transforms first, then component properties, then active flags, whose callbacks may
    // change what the rest would have touched.
    FlushTransforms();
    // Most players move transforms alone.
    if (!_otherSlots) {
        // The flags were already reset in FlushTransforms, so emptying the list is all that is
        // left to do.
        _written.clear();
        return;
    }
    for (const int index : _written) {
        Slot& slot = _slots[static_cast<std::size_t>(index)];
        if (slot.Kind != SlotKind::Property && slot.Kind != SlotKind::Material) {
            continue;
        }
        Component* component = slot.Target.Get();
        // The component may have gone since the curve was bound; its slot is then passed over.
        if (component == nullptr) {
            continue;
        }
        if (slot.Kind == SlotKind::Property) {
            slot.Binding->Set(*component, slot.Value);
        } else {
            (*slot.Material)(*component, slot.MaterialProperty, slot.ValueKind, slot.Value);
        }
    }
    for (const int index : _written) {
        Slot& slot = _slots[static_cast<std::size_t>(index)];
        if (slot.Kind != SlotKind::Active) {
            continue;
        }
        // An object already in the wanted state is left alone, so its activation callbacks are not
        // run on every pose.
        if (Object* object = slot.Owner.Get(); object != nullptr && object->ActiveSelf() != slot.Value.AsBool()) {
            object->SetActive(slot.Value.AsBool());
        }
    }
    _written.clear();
}

void ClipPlayer::FlushTransforms() {
    for (const int index : _written) {
        Slot& slot = _slots[static_cast<std::size_t>(index)];
        // Reset for slots of each kind, before the others are skipped. If the flag stayed set,
        // Write would not list the slot again and its property would freeze.
        slot.Written = false;
        if (slot.TargetIndex < 0) {
            continue;
        }
        TransformTarget& target = _targets[static_cast<std::size_t>(slot.TargetIndex)];
        const int channel = static_cast<int>(slot.Kind) - static_cast<int>(SlotKind::Position);
        if (slot.Axis < 0) {
            target.Values[channel] = slot.Value.AsVector3();
            // 7 is 1 + 2 + 4, one bit for each of x, y and z: the whole vector is given.
            target.Masks[channel] = 7;
        } else {
            Axis(target.Values[channel], slot.Axis) = slot.Value.AsFloat();
            // A curve on y sets bit 1 (value 2) and one on z sets bit 2 (value 4). After a
            // whole-vector write the mask stays 7 and just the one component is replaced.
            target.Masks[channel] |= static_cast<std::uint8_t>(1u << slot.Axis);
        }
    }
    for (TransformTarget& target : _targets) {
        const bool alive = target.Owner.Get() != nullptr;
        for (int channel = 0; channel < 3; ++channel) {
            // Taken and cleared in one step, also for an owner that is gone, so that no bit
            // carries over into the next pass.
            const std::uint8_t mask = std::exchange(target.Masks[channel], std::uint8_t{0});
            if (mask == 0 || !alive) {
                continue;
            }
            // Used only after the owner has resolved, since the pointer is good no longer than its
            // object.
            Transform& transform = *target.OwnerTransform;
            Vector3 value = target.Values[channel];
            // Axes without a curve keep what the transform has: with mask 2, x and z are read back
            // and only y comes from the curve. For angles the last written ones serve instead, as
            // long as the rotation is still the one they made.
            if (mask != 7) {
                value = channel == 1 && SameRotation(transform.LocalRotation(), target.WrittenRotation)
                            ? target.WrittenAngles
                            : ReadChannel(transform, channel);
                for (int axis = 0; axis < 3; ++axis) {
                    if ((mask & (1u << axis)) != 0) {
                        Axis(value, axis) = Axis(target.Values[channel], axis);
                    }
                }
            }
            // Writing the value the transform has would only mark it (and its children) moved.
            if (channel == 1) {
                // Both must match: equal angles alone would miss a turn made by other code since
                // the last write, and the object would keep that turn.
                if (SameVector(value, target.WrittenAngles) &&
                    SameRotation(transform.LocalRotation(), target.WrittenRotation)) {
                    continue;
                }
                WriteChannel(transform, channel, value);
                // Read back rather than computed, so the exact comparison on the next pass is
                // against what the transform really holds.
                target.WrittenRotation = transform.LocalRotation();
                target.WrittenAngles = value;
            } else if (!SameVector(value, ReadChannel(transform, channel))) {
                WriteChannel(transform, channel, value);
            }
        }
    }
}

// Only the front entry is examined, which keeps the order of queuing.
bool ClipPlayer::AdvanceQueue() {
    bool started = false;
    while (!_queue.empty()) {
        const QueueEntry& front = _queue.front();
        if (std::any_of(front.WaitFor.begin(), front.WaitFor.end(),
                        [](const AnimationState* state) { return state->_enabled; })) {
            return started;
        }
        // Copied out before the erase, which ends the life of what `front` refers to. Once this
        // state plays, the entry behind it, queued with this state in its WaitFor, is found
        // blocked on the next turn.
        AnimationState* state = front.State;
        _queue.erase(_queue.begin());
        Play(*state, PlayMode::KeepOthers);
        started = true;
    }
    return started;
}

} // namespace engine
