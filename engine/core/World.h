#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

enum class Phase { FixedStep, Frame, LateFrame, AppPause, DebugGui, AppQuit };
inline constexpr int PhaseCount = 6;

// Maps old objects and components of a copied subtree to their copies. A sorted list rather than
// a hash map, since a copy adds every entry before it looks any up and a node per entry is most
// of what a small copy costs.
class RemapTable {
public:
    void Reserve(std::size_t count) { _pairs.reserve(count); }
    void Add(const RefTarget* from, RefTarget* to) {
        _sorted = _sorted && (_pairs.empty() || std::less<>()(_pairs.back().first, from));
        _pairs.emplace_back(from, to);
    }
    // Called once every entry is in; until then lookups read the list in order.
    void Sort();
    RefTarget* Find(const RefTarget* from) const;

private:
    std::vector<std::pair<const RefTarget*, RefTarget*>> _pairs;
    bool _sorted = true;
};

struct TraceEntry {
    int Frame = 0;
    std::string Phase;
    std::string Object;
    std::string Component;
    std::string Callback;
};

// Owns every object and drives the lifecycle: creation batches, activation, the per-phase call
// lists, start flushes, routines, delayed calls and the end-of-frame destruction pass.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the engine runs; objects and handles always belong to it.
    static World& Current();

    Ref<Object> Create(std::string name, Object* parent = nullptr);
    // An inert object (template space): components are bound but never called back.
    Object* CreateInert(std::string name, Object* parent = nullptr);
    // Deep copy of the subtree; references into it are remapped to the copies. The copy is live
    // (unless the parent is inert), named "<name>(Clone)", and set up before this returns.
    Ref<Object> Clone(const Object& source, Object* parent = nullptr, const std::optional<Vector3>& position = {},
                      const std::optional<Quaternion>& rotation = {});
    // Deep copy of the subtree into template space under the same name (below `parent`, itself
    // inert, when given), as content that instances a template builds it; the caller makes it
    // live or keeps it inert.
    Object* CopyInert(const Object& source, Object* parent = nullptr);
    // Turns an inert subtree built by a loader into live objects, running the creation batch.
    void MakeLive(Object& root, std::string_view sceneName);
    void MakeLive(std::span<Object* const> roots, std::string_view sceneName);

    void Destroy(Object* object);
    void Destroy(Component* component);
    void Destroy(const Ref<Object>& object) { Destroy(object.Get()); }
    void DestroyImmediateInert(Object* object);

    // Active live objects only, in creation order.
    Object* Find(std::string_view name) const;
    // Find for many names in one walk: out[i] is what Find(names[i]) would return.
    std::vector<Object*> FindEach(std::span<const std::string> names) const;
    const std::vector<Object*>& Roots() const { return _roots; }
    std::vector<Object*> RootsOfScene(std::string_view sceneName) const;

    void SetLayerNames(std::vector<std::pair<int, std::string>> names);
    int LayerByName(std::string_view name) const;
    std::string LayerName(int layer) const;

    // Frame-loop steps, called by the engine in its phase order.
    void FlushStarts();
    void RunPhase(Phase phase);
    void RunAppPause(bool paused);
    void RunAppQuit();
    void RunRoutines();
    void RunEndOfFrameRoutines();
    void RunDestructionPass();
    void BroadcastMessage(Object& root, std::string_view name);

    // Routines and delayed calls (used through Component).
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    std::uint64_t StartChildRoutine(RoutineState& parent, Routine::Handle child);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopAllRoutines(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    void Invoke(Component& owner, std::function<void()> fn, float delaySeconds);
    void CancelInvokes(Component& owner);
    bool IsInvoking(const Component& owner) const;

    // Exceptions escaping callbacks are logged; with rethrow on (tests) they propagate.
    void SetRethrow(bool rethrow) { _rethrow = rethrow; }
    void SetTrace(std::function<void(const TraceEntry&)> trace) { _trace = std::move(trace); }
    // The name must outlive the phase (the frame loop passes literals), so setting it copies nothing.
    void SetPhaseName(std::string_view name) { _phaseName = name; }

    // Destroys every object with full callbacks, then frees them.
    void Teardown();
    std::size_t ObjectCount() const { return _objects.size(); }

    // Lifecycle entry points for objects and components.
    void OnComponentAdded(Component& component);
    void OnActiveChanged(Object& object);
    void OnEnabledChanged(Component& component);
    void OnParentChanged(Object& object, Object* oldParent);

private:
    struct Invocation {
        Component* Owner;
        std::function<void()> Function;
        double DueTime;
        int ScheduledFrame;
        bool Cancelled = false;
    };

    template <class F>
    void Call(Component& component, const char* callback, F&& call);
    void Creation(const std::vector<Object*>& objects);
    void Activation(const std::vector<Object*>& objects);
    void Deactivation(const std::vector<Object*>& objects);
    void Enable(Component& component);
    void CollectActive(Object& root, std::vector<Object*>& out) const;
    void RefreshActive(Object& object, std::vector<Object*>& entered, std::vector<Object*>& left);
    void KeepRoomForActivation();
    void AddToPhases(Component& component);
    // A phase's order: lower priority first, ties by creation order.
    static bool Before(const Component* a, const Component* b);
    // Sets whether OnEnable was delivered; a started component is listed for its phases then.
    void SetNotified(Component& component, bool notified);
    void List(Component& component);
    // Inserts a component into each walked list of its callbacks, in phase order.
    void Place(Component& component);
    void Unlist(Component& component);
    // Drops the entries of unlisted components, between walks.
    void SweepUnlisted();
    void SweepIfHalfUnlisted();
    // Drops the components marked for freeing; `liveGone` of them were live.
    void RemoveFromPhases(std::size_t liveGone);
    void QueueStart(Component& component);
    void ResumeRoutine(RoutineState& state);
    void ResumeAndWake(RoutineState& state, int frame);
    bool IsResumable(const RoutineState& state, int frame) const;
    void CleanRoutines();
    void StopRoutinesOfObject(Object& object);
    Object* NewObject(std::string name, Object* parent, bool inert);
    Object* CopyTree(const Object& source, Object* parent, RemapTable& remap);
    void MarkPending(Object& object);
    void Free(std::vector<Object*>& objects, std::vector<Component*>& components);

    std::vector<std::unique_ptr<Object>> _objects;
    std::vector<Object*> _roots;
    std::vector<Object*> _inertRoots;
    std::uint64_t _nextSequence = 1;
    // The walked phases list what they call; the notices list every live member.
    std::vector<Component*> _phaseLists[PhaseCount];
    // Live components whose type has each phase's callback: the most a walked list can hold.
    std::size_t _phaseMembers[PhaseCount] = {};
    // Entries in the walked lists whose components are no longer listed: dropped in one sweep
    // once they are half of all entries, so taking many off (a world torn down) costs linear time.
    std::size_t _unlistedEntries = 0;
    // The list the running phase walks, the index it reads next and the component it called last.
    const std::vector<Component*>* _walked = nullptr;
    std::size_t _walkNext = 0;
    const Component* _walkCurrent = nullptr;
    std::vector<Component*> _startQueue;
    // The last flush's list, emptied, so the next queue reuses its room rather than allocating.
    std::vector<Component*> _startSpare;
    // Components of live objects (in the phase lists), the most the start queue can hold.
    std::size_t _liveComponents = 0;
    std::vector<RefTarget*> _destroyQueue;
    // A destruction pass's lists, kept for their room.
    std::vector<Object*> _freedObjects;
    std::vector<Component*> _freedComponents;
    std::vector<std::unique_ptr<RoutineState>> _routines;
    // The routines a pass resumes; kept so that a frame's passes do not allocate.
    std::vector<RoutineState*> _routineSnapshot;
    // The objects an activation change enters and leaves, one pair per nesting level (a
    // callback may change activation again), kept so that showing pooled objects does not
    // allocate. A deque, so a deeper level leaves the outer ones in place. Each pair has room
    // for every object there is, made when objects are made, so that the first showing of a
    // pool's largest object allocates nothing either.
    struct ActiveChange {
        std::vector<Object*> Entered;
        std::vector<Object*> Left;
    };
    std::deque<ActiveChange> _activeChanges;
    std::size_t _activeChangeDepth = 0;
    std::uint64_t _nextRoutineId = 1;
    std::deque<Invocation> _invocations;
    std::vector<std::pair<int, std::string>> _layerNames;
    std::function<void(const TraceEntry&)> _trace;
    std::string_view _phaseName = "Frame";
    World* _previous = nullptr;
    bool _rethrow = false;
};

} // namespace engine
