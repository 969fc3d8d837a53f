/*
 * Runs the life of a tree of objects and components: it owns them, starts them, calls them phase
 * by phase, copies them and frees them. Becoming live and active leads to OnCreate, then OnEnable,
 * and queues a start; FlushStarts later calls OnStart and puts the component in the lists that
 * RunPhase walks. Destroy marks and queues, and RunDestructionPass makes the last callbacks before
 * releasing memory, so plain pointers held by a walk stay good until then. Inert objects are the
 * templates for cloning and get no callbacks until MakeLive. Routines and delayed calls run beside
 * the phases and end with their owner.
 */
#include "engine/core/World.h"

#include "engine/core/AsyncOp.h"
#include "engine/core/FieldBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <bit>
#include <exception>

namespace engine {
namespace {

// A function-local static is set up on first use, so a world built during static initialisation
// finds it ready. It is handed out by reference because the constructor, the destructor and the
// fallback below all rewrite it.
World*& CurrentWorld() {
    static World* current = nullptr;
    return current;
}

constexpr std::uint32_t PhaseBit(Phase phase) {
    switch (phase) {
    case Phase::FixedStep: return CallbackFixedStep;
    case Phase::Frame: return CallbackFrame;
    case Phase::LateFrame: return CallbackLateFrame;
    case Phase::AppPause: return CallbackAppPause;
    case Phase::DebugGui: return CallbackDebugGui;
    case Phase::AppQuit: return CallbackAppQuit;
    }
    // A value outside the enumeration gives no bit, so it matches no component's callbacks.
    return 0;
}

// The phases the frame loop walks, whose lists hold only the components they call; the
// notices (pause, quit) go to every member that is enabled and active.
constexpr bool IsWalked(Phase phase) { return phase != Phase::AppPause && phase != Phase::AppQuit; }

// The callbacks of the walked phases.
constexpr std::uint32_t WalkedCallbacks() {
    std::uint32_t callbacks = 0;
    for (int phase = 0; phase < PhaseCount; ++phase) {
        callbacks |= IsWalked(static_cast<Phase>(phase)) ? PhaseBit(static_cast<Phase>(phase)) : 0;
    }
    return callbacks;
}

// How many walked lists a component of these callbacks has an entry in, by table: a bit count
// without the processor's instruction costs a dozen steps at every switch.
constexpr auto WalkedEntryCounts = [] {
    // One slot for each mask from 0 to CallbackAll. A component with OnFrame and OnAppQuit counts
    // 1, because the quit notice is not a walked phase; one with OnFrame and OnLateFrame counts 2.
    std::array<std::uint8_t, CallbackAll + 1> counts{};
    for (std::uint32_t callbacks = 0; callbacks <= CallbackAll; ++callbacks) {
        counts[callbacks] = static_cast<std::uint8_t>(std::popcount(callbacks & WalkedCallbacks()));
    }
    return counts;
}();

// The mask keeps the index inside the table even if the flags carry bits beyond CallbackAll.
constexpr std::size_t WalkedEntries(std::uint32_t callbacks) { return WalkedEntryCounts[callbacks & CallbackAll]; }

// How far ahead a phase asks for the components it is about to call and for their transforms,
// which most callbacks touch: far enough for memory to answer before the call over a world too
// large for the cache, near enough that what comes stays there.
constexpr std::size_t ComponentLookahead = 16;
constexpr std::size_t TransformLookahead = 8;

// Reading ahead is safe: what a phase walks stays allocated until the destruction pass. The
// transform is asked for through a component asked for earlier, so its pointer is at hand.
void FetchAhead(const std::vector<Component*>& walked, std::size_t index) {
    // Entry 20, for instance, is requested when the walk stands at index 4, and its transform at
    // index 12. Near the end of the list the bounds tests simply leave the requests out.
    if (index + ComponentLookahead < walked.size()) {
        __builtin_prefetch(walked[index + ComponentLookahead]);
    }
    if (index + TransformLookahead < walked.size()) {
        // The second argument asks for the memory with a view to writing it.
        __builtin_prefetch(&walked[index + TransformLookahead]->GetTransform(), 1);
    }
}

// Pre-order, and inactive objects are included, unlike in CollectActive. MakeLive depends on a
// parent coming before its children, as it works out each object's state from the parent's.
void CollectSubtree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Object* child : root.Children()) {
        CollectSubtree(*child, out);
    }
}

} // namespace

// The newest world is the current one; destroying it hands back to the one before.
World::World() : _previous(CurrentWorld()) { CurrentWorld() = this; }

World::~World() {
    // Teardown comes first, while this world can still be the current one, so OnDisable and
    // OnDestroy callbacks that ask for World::Current() reach the world they belong to.
    Teardown();
    if (CurrentWorld() == this) {
        CurrentWorld() = _previous;
    }
}

World& World::Current() {
    if (CurrentWorld() == nullptr) {
        // Built only when someone asks with no world in place. Its constructor already makes it
        // current; the assignment after it also covers a later pass through here, when the static
        // exists and no constructor runs.
        static World fallback;
        CurrentWorld() = &fallback;
    }
    return *CurrentWorld();
}

// ---- callbacks -------------------------------------------------------------------------------

template <class F>
void World::Call(Component& component, const char* callback, F&& call) {
    // Component callbacks go through here, so tracing and error handling live in one place. The
    // entry is written before the call, so a callback that throws still shows in the trace.
    if (_trace) {
        _trace(TraceEntry{Time::FrameCount(), std::string(_phaseName), component.GetObject().Name(), component.Type().Name, callback});
    }
    // A failure is logged with the callback, the type and the object's name and then swallowed, so
    // one component cannot stop the others from being called. With _rethrow set it travels on to
    // whoever runs the world. Exceptions not derived from std::exception pass through without a
    // log entry.
    try {
        call();
    } catch (const std::exception& error) {
        Logger::Instance().Write(LogLevel::Error,
                                 std::string(callback) + " of " + component.Type().Name + " failed: " + error.what(),
                                 component.GetObject().Name());
        if (_rethrow) {
            throw;
        }
    }
}

// Keeps the notified flag and the walked lists in step. A component that has not started has no
// list entry yet, so only the flag changes; FlushStarts reads that flag and does the listing.
// Callers clear it before OnDisable, so a callback that switches the component again starts from
// the new state.
void World::SetNotified(Component& component, bool notified) {
    component._enableNotified = notified;
    if (!component._started) {
        return;
    }
    if (notified) {
        List(component);
    } else {
        Unlist(component);
    }
}

// ---- creation and activation -----------------------------------------------------------------

Object* World::NewObject(std::string name, Object* parent, bool inert) {
    auto object = std::unique_ptr<Object>(new Object(std::move(name), inert));
    Object* created = object.get();
    // Objects and components draw from the same counter, so numbers are unique and follow the
    // order of making. Before uses a component's number to break ties.
    created->_sequence = _nextSequence++;
    _objects.push_back(std::move(object));
    created->_parent = parent;
    if (parent != nullptr) {
        parent->AddChild(*created);
        // An inert object is never active, whatever its own setting or its parent's state.
        created->SetActiveInHierarchy(!inert && parent->_activeInHierarchy);
    } else {
        (inert ? _inertRoots : _roots).push_back(created);
        created->SetActiveInHierarchy(!inert);
    }
    return created;
}

// A child made under an inert parent is inert as well, which keeps a template tree whole. It needs
// no activation room yet; MakeLive sees to that when the tree goes live.
Ref<Object> World::Create(std::string name, Object* parent) {
    const bool inert = parent != nullptr && parent->_inert;
    Object* created = NewObject(std::move(name), parent, inert);
    if (!inert) {
        KeepRoomForActivation();
    }
    return Ref<Object>(created);
}

namespace {

// Doubling, so that making objects and components one by one stays cheap.
template <class T>
void KeepRoom(std::vector<T>& list, std::size_t needed) {
    // With a capacity of 8 and 9 needed, this reserves 16. Reserving exactly 9 could mean a new
    // allocation and a full copy for each further element.
    if (list.capacity() < needed) {
        list.reserve(std::max(needed, list.capacity() * 2));
    }
}

} // namespace

// An activation change enters or leaves at most every object there is, and queues at most
// every live component to start.
void World::KeepRoomForActivation() {
    if (_activeChanges.empty()) {
        _activeChanges.emplace_back();
    }
    // The buffers of every nesting depth get room, because a change made from inside a callback
    // can be as large as the outer one.
    for (ActiveChange& change : _activeChanges) {
        KeepRoom(change.Entered, _objects.size());
        KeepRoom(change.Left, _objects.size());
    }
    KeepRoom(_startQueue, _liveComponents);
    KeepRoom(_startSpare, _liveComponents);
}

Object* World::CreateInert(std::string name, Object* parent) { return NewObject(std::move(name), parent, true); }

// On a live, active object OnCreate and, if enabled, OnEnable run before this returns; OnStart
// waits for FlushStarts. On an inactive object the component is only registered, and Creation
// picks it up later.
void World::OnComponentAdded(Component& component) {
    // Numbered even when inert, so a template's components already have their place in the call
    // order when MakeLive registers them.
    component._sequence = _nextSequence++;
    Object& object = component.GetObject();
    if (object._inert) {
        return;
    }
    AddToPhases(component);
    KeepRoomForActivation();
    if (!object._activeInHierarchy) {
        return; // created when the object first becomes active
    }
    // Set before the call, so that a creation batch triggered from inside OnCreate does not create
    // this component a second time.
    component._created = true;
    Call(component, "OnCreate", [&] { component.OnCreate(); });
    // Tested after OnCreate, since that callback may have disabled or destroyed the component,
    // deactivated its object, or already had it enabled by a nested change.
    if (component._enabled && object._activeInHierarchy && !component._enableNotified && !component._pendingDestroy) {
        Enable(component);
    }
}

// Callers must have checked that the component is created, enabled, active and not yet notified.
// The flag and the listing come before OnEnable, so an OnEnable that switches its own component
// off finds a consistent state and gets the matching OnDisable.
void World::Enable(Component& component) {
    component._enableNotified = true;
    if (component._started) {
        List(component);
    } else {
        QueueStart(component);
    }
    Call(component, "OnEnable", [&] { component.OnEnable(); });
}

// The flag keeps a component in the queue once. One disabled and enabled again before the flush
// keeps its first place instead of gaining a second entry.
void World::QueueStart(Component& component) {
    if (component._started || component._startQueued) {
        return;
    }
    component._startQueued = true;
    _startQueue.push_back(&component);
}

// Creation batch: OnCreate for every not-yet-created component of the (still) active objects,
// in pre-order, then OnEnable for those still enabled and active.
void World::Creation(const std::vector<Object*>& objects) {
    for (Object* object : objects) {
        // By index, because OnCreate may add components to this object and move the vector's
        // storage. Those added meanwhile to an active object were created by OnComponentAdded, so
        // _created makes the loop pass over them.
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            if (component._created || component._pendingDestroy || !object->_activeInHierarchy) {
                continue;
            }
            component._created = true;
            Call(component, "OnCreate", [&] { component.OnCreate(); });
        }
    }
    // A second round, so an OnEnable can rely on the OnCreate calls of the whole batch having been
    // made. The flags are read afresh, as an earlier callback may have disabled, destroyed or
    // already enabled a component.
    for (Object* object : objects) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            if (component._created && component._enabled && !component._enableNotified &&
                !component._pendingDestroy && object->_activeInHierarchy) {
                Enable(component);
            }
        }
    }
}

void World::Deactivation(const std::vector<Object*>& objects) {
    for (Object* object : objects) {
        if (object->_activeInHierarchy) {
            continue; // re-activated by an earlier callback
        }
        // Routines stop before the first OnDisable, and for the whole object, so those of
        // components that are already disabled stop too.
        StopRoutinesOfObject(*object);
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            // The object's state is tested again for each component: if one OnDisable switches the
            // object back on, the remaining components stay enabled and get no OnDisable.
            if (component._enableNotified && !object->_activeInHierarchy) {
                SetNotified(component, false);
                Call(component, "OnDisable", [&] { component.OnDisable(); });
            }
        }
    }
}

// Stops at the first inactive object on a branch, since nothing below it can be active. The result
// is in pre-order.
void World::CollectActive(Object& root, std::vector<Object*>& out) const {
    if (!root._activeInHierarchy) {
        return;
    }
    out.push_back(&root);
    for (Object* child : root._children) {
        CollectActive(*child, out);
    }
}

void World::RefreshActive(Object& object, std::vector<Object*>& entered, std::vector<Object*>& left) {
    const bool parentActive = object._parent == nullptr || object._parent->_activeInHierarchy;
    const bool active = object._activeSelf && parentActive;
    // If this object's effective state has not changed, nothing below it can change either, so the
    // whole branch is skipped. For example, a child switched off by itself stays inactive when its
    // parent turns on, and its subtree is left alone.
    if (active == object._activeInHierarchy) {
        return;
    }
    object.SetActiveInHierarchy(active);
    (active ? entered : left).push_back(&object);
    for (Object* child : object._children) {
        RefreshActive(*child, entered, left);
    }
}

void World::OnActiveChanged(Object& object) {
    if (object._inert) {
        return;
    }
    // Callbacks may switch further objects and come back in here, so each nesting level works in
    // its own pair of lists. The lists are kept between calls for their capacity.
    if (_activeChangeDepth == _activeChanges.size()) {
        _activeChanges.emplace_back();
        KeepRoomForActivation();
    }
    ActiveChange& change = _activeChanges[_activeChangeDepth++];
    // Gives the level back on leaving, also when a callback's exception passes through because
    // _rethrow is set.
    struct Leave {
        std::size_t& Depth;
        ~Leave() { --Depth; }
    } leave{_activeChangeDepth};
    change.Entered.clear();
    change.Left.clear();
    // The states of the whole subtree are settled before any callback runs, so a callback that
    // looks at a relative sees the final state.
    RefreshActive(object, change.Entered, change.Left);
    Deactivation(change.Left);
    Creation(change.Entered);
}

// Runs after _parent has been changed; oldParent carries the value from before. An inert object
// only moves in or out of the inert roots, while a live one may also gain or lose activity and so
// goes through OnActiveChanged.
void World::OnParentChanged(Object& object, Object* oldParent) {
    if (object._inert) {
        if (oldParent == nullptr) {
            _inertRoots.erase(std::remove(_inertRoots.begin(), _inertRoots.end(), &object), _inertRoots.end());
        }
        if (object._parent == nullptr) {
            _inertRoots.push_back(&object);
        }
        return;
    }
    if (oldParent == nullptr) {
        _roots.erase(std::remove(_roots.begin(), _roots.end(), &object), _roots.end());
    }
    if (object._parent == nullptr) {
        _roots.push_back(&object);
        // A former child becomes a root of the scene it was in under its old parent. An object
        // that was already a root keeps its own scene name and just moves to the end of the root
        // list.
        if (oldParent != nullptr) {
            object._sceneName = oldParent->SceneName();
        }
    }
    OnActiveChanged(object);
}

void World::OnEnabledChanged(Component& component) {
    const Object& object = component.GetObject();
    // Nothing needs doing before the component is created or while its object is inactive:
    // Creation reads _enabled when the time comes.
    if (object._inert || !component._created || !object._activeInHierarchy) {
        return;
    }
    // _enableNotified tells which of OnEnable and OnDisable the component heard last. Comparing it
    // with _enabled means that setting the same value twice sends nothing.
    if (component._enabled && !component._enableNotified && !component._pendingDestroy) {
        Enable(component);
        return;
    }
    if (!component._enabled && component._enableNotified) {
        SetNotified(component, false);
        Call(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void World::MakeLive(Object& root, std::string_view sceneName) {
    Object* roots[] = {&root};
    MakeLive(roots, sceneName);
}

// One creation batch for all the roots, so every OnCreate of a scene precedes its OnEnables.
void World::MakeLive(std::span<Object* const> roots, std::string_view sceneName) {
    std::vector<Object*> made;
    for (Object* root : roots) {
        // Only the top of an inert tree can go live, or a live object would hang under an inert
        // parent. A root named twice is skipped the second time, because its _inert flag is
        // already cleared.
        if (root == nullptr || !root->_inert || (root->_parent != nullptr && root->_parent->_inert)) {
            continue;
        }
        // A root attached to a live parent, as Clone does, belongs in neither root list and takes
        // its scene from above.
        if (root->_parent == nullptr) {
            _inertRoots.erase(std::remove(_inertRoots.begin(), _inertRoots.end(), root), _inertRoots.end());
            _roots.push_back(root);
            root->_sceneName = std::string(sceneName);
        }
        std::vector<Object*> subtree;
        CollectSubtree(*root, subtree);
        for (Object* object : subtree) {
            object->_inert = false;
            // The subtree is in pre-order, so the parent's state has already been worked out when
            // its child is reached.
            object->SetActiveInHierarchy(object->_activeSelf &&
                                         (object->_parent == nullptr || object->_parent->_activeInHierarchy));
            for (const auto& component : object->_components) {
                // Registration was skipped while the object was inert, so it happens here, once
                // for each component.
                AddToPhases(*component);
            }
        }
        made.push_back(root);
    }
    // Done once, after the live components of all the roots have been counted and before the first
    // callback can switch anything.
    KeepRoomForActivation();
    std::vector<Object*> active;
    for (Object* root : made) {
        CollectActive(*root, active);
    }
    Creation(active);
}

// ---- phase lists -----------------------------------------------------------------------------

bool World::Before(const Component* a, const Component* b) {
    // Lower priority first, then the older component: priority 0 with sequence 9 goes before
    // priority 5 with sequence 2. As sequences are unique, two different components never tie,
    // which makes the order in the phase lists fixed.
    if (a->Type().Priority != b->Type().Priority) {
        return a->Type().Priority < b->Type().Priority;
    }
    return a->_sequence < b->_sequence;
}

void World::AddToPhases(Component& component) {
    // Called once when a component becomes live; Free takes these counts back. A notice phase gets
    // its entry right here, whereas a walked phase only gets room, and its entry comes from List
    // once the component has started.
    ++_liveComponents;
    const std::uint32_t callbacks = component.Type().Callbacks;
    for (int phase = 0; phase < PhaseCount; ++phase) {
        if ((callbacks & PhaseBit(static_cast<Phase>(phase))) == 0) {
            continue;
        }
        ++_phaseMembers[phase];
        auto& list = _phaseLists[phase];
        if (IsWalked(static_cast<Phase>(phase))) {
            // Room for every member, so that enabling one during a run never allocates.
            KeepRoom(list, _phaseMembers[phase]);
            continue;
        }
        list.insert(std::upper_bound(list.begin(), list.end(), &component, Before), &component);
    }
}

void World::List(Component& component) {
    // Two flags work together: _listed says that walks should call the component, _inLists that
    // its entries are physically there. An entry with _inLists set and _listed clear is waiting
    // for the sweep and is counted in _unlistedEntries.
    component._listed = true;
    // Most components (renderers, colliders, widgets) have no walked callback: nothing to place.
    if ((component.Type().Callbacks & WalkedCallbacks()) == 0) {
        return;
    }
    if (component._inLists) {
        // Still in its place, so the walk calls it there or, once past, in the next pass, as it
        // would had it never left.
        _unlistedEntries -= WalkedEntries(component.Type().Callbacks);
        return;
    }
    Place(component);
}

// Apart from List, so switching a component with no walked callback, or one still in place,
// pays nothing for this search's set-up.
void World::Place(Component& component) {
    component._inLists = true;
    const std::uint32_t callbacks = component.Type().Callbacks;
    for (int phase = 0; phase < PhaseCount; ++phase) {
        if (!IsWalked(static_cast<Phase>(phase)) || (callbacks & PhaseBit(static_cast<Phase>(phase))) == 0) {
            continue;
        }
        auto& list = _phaseLists[phase];
        // The lists are kept sorted by Before, so a binary search finds the place. Unlisted
        // entries keep their position and do not disturb the order.
        const auto at = std::upper_bound(list.begin(), list.end(), &component, Before);
        const auto index = static_cast<std::size_t>(at - list.begin());
        // A component the walk has passed (itself, enabled again in its own call, or one ordered
        // before it) waits for the next pass, as it would had it never left the list.
        const bool passed = _walked == &list && (index < _walkNext || (index == _walkNext && _walkCurrent != nullptr &&
                                                                      !Before(_walkCurrent, &component)));
        list.insert(at, &component);
        if (passed) {
            ++_walkNext;
        }
    }
}

// The entry stays where it is and the walk steps over it; the sweep drops it later.
void World::Unlist(Component& component) {
    if (!component._listed) {
        return;
    }
    component._listed = false;
    const std::size_t entries = WalkedEntries(component.Type().Callbacks);
    if (entries == 0) {
        return;
    }
    // Counted by entries rather than components: one with OnFrame and OnLateFrame adds 2, the same
    // amount List takes off if it returns before a sweep.
    _unlistedEntries += entries;
    // Erasing entries during a walk would shift the list under the walk's index, so it waits for
    // the end of RunPhase.
    if (_walked == nullptr) {
        SweepIfHalfUnlisted();
    }
}

// Sweeps once more than half of the walked entries are unlisted: out of 10, 5 are left alone and 6
// trigger it. Each such sweep therefore drops more than half of what it visits, and switching
// components off and on does not cost a full pass each time.
void World::SweepIfHalfUnlisted() {
    if (_unlistedEntries == 0) {
        return;
    }
    std::size_t entries = 0;
    for (int phase = 0; phase < PhaseCount; ++phase) {
        entries += IsWalked(static_cast<Phase>(phase)) ? _phaseLists[phase].size() : 0;
    }
    if (_unlistedEntries * 2 > entries) {
        SweepUnlisted();
    }
}

// Between walks only. Drops the walked lists' entries of components switched off, and of those
// being freed.
void World::SweepUnlisted() {
    auto dropped = [](Component* component) { return !component->_listed || component->_freeing; };
    for (int phase = 0; phase < PhaseCount; ++phase) {
        if (!IsWalked(static_cast<Phase>(phase))) {
            continue;
        }
        auto& list = _phaseLists[phase];
        // The flag is cleared before the entries go, so the next List knows that it has to place
        // the component anew. A component with entries in several lists is simply cleared more
        // than once.
        for (Component* component : list) {
            if (!component->_listed) {
                component->_inLists = false;
            }
        }
        list.erase(std::remove_if(list.begin(), list.end(), dropped), list.end());
    }
    _unlistedEntries = 0;
}

// Relies on Free having set the _freeing marks. With no live component among the freed there is
// nothing to look for, since inert ones were never registered.
void World::RemoveFromPhases(std::size_t liveGone) {
    if (liveGone == 0) {
        return;
    }
    // The lower bound keeps the unsigned count from wrapping below zero.
    _liveComponents -= std::min(_liveComponents, liveGone);
    auto gone = [](const Component* component) { return component->_freeing; };
    for (int phase = 0; phase < PhaseCount; ++phase) {
        auto& list = _phaseLists[phase];
        if (!IsWalked(static_cast<Phase>(phase))) {
            list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
        }
    }
    // Covers the walked lists whatever the share of unlisted entries, because no pointer to a
    // freed component may stay behind. The start queue is cleared of them for the same reason.
    SweepUnlisted();
    _startQueue.erase(std::remove_if(_startQueue.begin(), _startQueue.end(), gone), _startQueue.end());
}

void World::FlushStarts() {
    if (_startQueue.empty()) {
        return;
    }
    // A local list, as an OnStart may queue and flush more; the spare's room goes to the queue.
    std::vector<Component*> queued = std::move(_startSpare);
    // After the swap the pending components are in the local list and the queue has the empty
    // spare buffer, ready for what the OnStart calls add.
    queued.clear();
    queued.swap(_startQueue);
    for (Component* component : queued) {
        // Cleared before the tests, so a component that is skipped because it was disabled can be
        // queued again by its next Enable.
        component->_startQueued = false;
        if (component->_started || !component->_enableNotified || component->_pendingDestroy) {
            continue;
        }
        component->_started = true;
        // Listed before OnStart, so an OnStart that disables its own component takes it off again
        // in the usual way.
        List(*component);
        Call(*component, "OnStart", [&] { component->OnStart(); });
    }
    queued.clear();
    // A flush nested in an OnStart may have left a larger buffer in the spare; the larger of the
    // two is kept.
    if (queued.capacity() > _startSpare.capacity()) {
        _startSpare = std::move(queued);
    }
}

void World::RunPhase(Phase phase) {
    if (!IsWalked(phase)) {
        return;
    }
    auto& list = _phaseLists[static_cast<int>(phase)];
    // The list holds what is enabled, active and started, and what was switched off since until
    // a sweep between walks drops it, so a phase walks no pooled or disabled component for long.
    // Callbacks that switch components on insert them: the walk's place moves with the list, so
    // every component listed when the walk reaches it is called once. Phases never nest.
    _walked = &list;
    _walkNext = 0;
    _walkCurrent = nullptr;
    // Runs on every way out, including an exception passed on by _rethrow. If _walked stayed set,
    // later changes would be treated as made during a walk and Unlist would not sweep.
    struct EndWalk {
        World& world;
        ~EndWalk() {
            world._walked = nullptr;
            world._walkCurrent = nullptr;
            world.SweepIfHalfUnlisted();
        }
    } endWalk{*this};
    // The size is read again in each round, since callbacks may insert entries while the walk is
    // going on.
    while (_walkNext < list.size()) {
        FetchAhead(list, _walkNext);
        // The position moves on before the call, so Place compares new entries with the next
        // index, not with the component being called.
        Component* component = list[_walkNext++];
        // Switched off and waiting for the sweep, or for the destruction pass.
        if (!component->_listed || component->_pendingDestroy) {
            continue;
        }
        _walkCurrent = component;
        switch (phase) {
        case Phase::FixedStep: Call(*component, "OnFixedStep", [&] { component->OnFixedStep(); }); break;
        case Phase::Frame: Call(*component, "OnFrame", [&] { component->OnFrame(); }); break;
        case Phase::LateFrame: Call(*component, "OnLateFrame", [&] { component->OnLateFrame(); }); break;
        case Phase::DebugGui: Call(*component, "OnDebugGui", [&] { component->OnDebugGui(); }); break;
        // Not reached, as the test at the top returns for these two; they are named so that the
        // switch covers the enumeration.
        case Phase::AppPause:
        case Phase::AppQuit: break;
        }
    }
}

void World::RunAppPause(bool paused) {
    // A copy, because a callback may create components and so insert into the list. The pointers
    // hold, as freeing waits for the destruction pass. The test is for being enabled, not started,
    // so a component still waiting for OnStart is told as well.
    const std::vector<Component*> snapshot = _phaseLists[static_cast<int>(Phase::AppPause)];
    for (Component* component : snapshot) {
        if (component->_enableNotified && !component->_pendingDestroy) {
            Call(*component, "OnAppPause", [&] { component->OnAppPause(paused); });
        }
    }
}

void World::RunAppQuit() {
    // Copied for the same reason as in RunAppPause, and components switched off or destroyed by an
    // earlier callback are passed over.
    const std::vector<Component*> snapshot = _phaseLists[static_cast<int>(Phase::AppQuit)];
    for (Component* component : snapshot) {
        if (component->_enableNotified && !component->_pendingDestroy) {
            Call(*component, "OnAppQuit", [&] { component->OnAppQuit(); });
        }
    }
}

// The receivers' objects are fixed before the first call, so one deactivated by an earlier
// receiver still gets the message. Disabled components get it too: being created and not marked
// for destruction is enough.
void World::BroadcastMessage(Object& root, std::string_view name) {
    std::vector<Object*> active;
    CollectActive(root, active);
    for (Object* object : active) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            if (component._created && !component._pendingDestroy) {
                Call(component, "OnMessage", [&] { component.OnMessage(name); });
            }
        }
    }
}

// ---- lookup ----------------------------------------------------------------------------------

Object* World::Find(std::string_view name) const {
    // A linear search in the order of making, so with equal names the oldest match is returned.
    // Objects marked for destruction are hidden at once, even though they exist until the pass.
    for (const auto& object : _objects) {
        if (!object->_inert && object->_activeInHierarchy && !object->IsPendingDestroy() && object->_name == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Finds many names in one walk over the objects. The result has the same length and order as the
// names, with null where nothing matched.
std::vector<Object*> World::FindEach(std::span<const std::string> names) const {
    std::vector<Object*> found(names.size(), nullptr);
    std::unordered_map<std::string_view, std::size_t> wanted;
    wanted.reserve(names.size());
    // Most objects are passed over on their name's length alone, before any hashing.
    std::uint64_t lengths = 0;
    // A name of 5 characters sets bit 5, and lengths of 63 or more share bit 63. A set bit only
    // means that the name may match; the lookup below decides.
    const auto lengthBit = [](std::size_t length) { return std::uint64_t{1} << std::min<std::size_t>(length, 63); };
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Keeps the first position of a repeated name; the loop at the end fills in the others.
        wanted.try_emplace(names[i], i);
        lengths |= lengthBit(names[i].size());
    }
    for (const auto& object : _objects) {
        if (wanted.empty()) {
            break;
        }
        if ((lengths & lengthBit(object->_name.size())) == 0 || object->_inert || !object->_activeInHierarchy ||
            object->IsPendingDestroy()) {
            continue;
        }
        const auto match = wanted.find(object->_name);
        if (match == wanted.end()) {
            continue;
        }
        found[match->second] = object.get();
        // Removing a found name makes the first match win, as in Find, and lets the walk end as
        // soon as nothing is left to look for.
        wanted.erase(match);
    }
    // A name asked for twice gets the same object at each place.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (found[i] == nullptr) {
            // For the names A, B, A the search filled place 0, and place 2 copies it from there. A
            // name that was not found finds itself or another empty place and stays null.
            const auto first = std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]);
            if (first != names.begin() + static_cast<std::ptrdiff_t>(i)) {
                found[i] = found[static_cast<std::size_t>(first - names.begin())];
            }
        }
    }
    return found;
}

std::vector<Object*> World::RootsOfScene(std::string_view sceneName) const {
    std::vector<Object*> roots;
    for (Object* root : _roots) {
        if (root->_sceneName == sceneName) {
            roots.push_back(root);
        }
    }
    return roots;
}

void World::SetLayerNames(std::vector<std::pair<int, std::string>> names) { _layerNames = std::move(names); }

// With no such name the answer is -1; LayerName answers an unknown number with an empty string. If
// a name appears twice, the first entry counts.
int World::LayerByName(std::string_view name) const {
    for (const auto& [layer, layerName] : _layerNames) {
        if (layerName == name) {
            return layer;
        }
    }
    return -1;
}

std::string World::LayerName(int layer) const {
    for (const auto& [number, layerName] : _layerNames) {
        if (number == layer) {
            return layerName;
        }
    }
    return {};
}

// ---- cloning ---------------------------------------------------------------------------------

void RemapTable::Sort() {
    if (!_sorted) {
        // std::less gives a total order even for pointers to unrelated objects, which the plain
        // operator does not promise.
        std::sort(_pairs.begin(), _pairs.end(), [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
        _sorted = true;
    }
}

// Gives null for a pointer that was not among the copied sources. The search is linear until Sort
// has been called and binary from then on, with the same result.
RefTarget* RemapTable::Find(const RefTarget* from) const {
    if (from == nullptr) {
        return nullptr;
    }
    if (!_sorted) {
        const auto found = std::find_if(_pairs.begin(), _pairs.end(), [from](const auto& pair) { return pair.first == from; });
        return found == _pairs.end() ? nullptr : found->second;
    }
    const auto found = std::lower_bound(_pairs.begin(), _pairs.end(), from,
                                        [](const auto& pair, const RefTarget* target) { return std::less<>()(pair.first, target); });
    return found == _pairs.end() || found->first != from ? nullptr : found->second;
}

namespace {

// The room doubling growth would have left, so a copy has the slack its source would have had.
std::size_t GrownRoom(std::size_t size) { return size == 0 ? 0 : std::bit_ceil(size); }

// One entry for each object and one for each component, matching the pairs CopyTree adds: an
// object with two components and one bare child gives 4.
std::size_t SubtreeEntries(const Object& root) {
    std::size_t count = 1 + root.Components().size();
    for (const Object* child : root.Children()) {
        count += SubtreeEntries(*child);
    }
    return count;
}

} // namespace

// The first of two passes: it builds the objects and bare components and notes which copy belongs
// to which source. Field values wait for the second pass, because a field may refer to an object
// further on in the tree that has no copy yet.
Object* World::CopyTree(const Object& source, Object* parent, RemapTable& remap) {
    Object* copy = CreateInert(source._name, parent);
    // Room is rounded up to a power of two: 3 components reserve 4 places, 5 reserve 8.
    copy->_components.reserve(GrownRoom(source._components.size()));
    copy->_children.reserve(GrownRoom(source._children.size()));
    copy->_activeSelf = source._activeSelf;
    copy->_layer = source._layer;
    copy->_persistent = source._persistent;
    copy->_transform->SetLocalPosition(source._transform->LocalPosition());
    copy->_transform->SetLocalRotation(source._transform->LocalRotation());
    copy->_transform->SetLocalScale(source._transform->LocalScale());
    remap.Add(&source, copy);
    for (const auto& component : source._components) {
        Ref<Component> added = copy->AddComponent(component->Type());
        // If no component came back, no pair is noted, and CopyComponents skips that source
        // component.
        if (Component* made = added.Get()) {
            made->_enabled = component->_enabled;
            remap.Add(component.get(), made);
        }
    }
    // Children are copied in order, and CopyComponents depends on it to match them by index.
    for (const Object* child : source._children) {
        CopyTree(*child, copy, remap);
    }
    return copy;
}

namespace {
template <class F>
void ForEachField(const ComponentType* type, F&& visit) {
    // Follows the chain of base types, so inherited fields are visited as well, the most derived
    // type's first.
    for (; type != nullptr; type = type->Base) {
        for (const auto& field : type->Fields) {
            visit(*field);
        }
    }
}

void CopyComponents(const Object& source, Object& copy, const RemapTable& remap, bool copyFields) {
    for (const auto& component : source.Components()) {
        // The cast holds because CopyTree pairs a component with a component. The table stores
        // both sides as RefTarget pointers.
        auto* made = static_cast<Component*>(remap.Find(component.get()));
        if (made == nullptr) {
            continue;
        }
        if (copyFields) {
            // All fields are copied first and may then still refer to the source tree; the
            // remapping after it, which needs the complete table, deals with those references.
            ForEachField(&component->Type(), [&](const FieldBinding& field) { field.Copy(*made, *component); });
        }
        ForEachField(&component->Type(), [&](const FieldBinding& field) { field.Remap(*made, remap); });
    }
    for (std::size_t i = 0; i < source.Children().size(); ++i) {
        // The two trees are walked side by side by child index, so their shapes must match at this
        // point.
        CopyComponents(*source.Children()[i], *copy.Children()[i], remap, copyFields);
    }
}
} // namespace

Object* World::CopyInert(const Object& source, Object* parent) {
    RemapTable remap;
    remap.Reserve(SubtreeEntries(source));
    Object* copy = CopyTree(source, parent, remap);
    // The table is filled once and then searched for many fields, so it is sorted between the two
    // passes.
    remap.Sort();
    CopyComponents(source, *copy, remap, true);
    return copy;
}

Ref<Object> World::Clone(const Object& source, Object* parent, const std::optional<Vector3>& position,
                         const std::optional<Quaternion>& rotation) {
    // The copy is finished while inert, so none of its callbacks can see fields that are only
    // partly copied.
    Object* copy = CopyInert(source);
    copy->_name = source._name + "(Clone)";
    if (parent != nullptr) {
        // The copy was made without a parent and so stands among the inert roots, which it must
        // leave when it is attached.
        _inertRoots.erase(std::remove(_inertRoots.begin(), _inertRoots.end(), copy), _inertRoots.end());
        copy->_parent = parent;
        parent->AddChild(*copy);
        // Under an inert parent the copy stays part of the template and returns here, before
        // placement and callbacks.
        if (parent->_inert) {
            return Ref<Object>(copy);
        }
    }
    // Placed after attaching to the parent and before MakeLive, so OnCreate already finds the
    // object where it was asked for.
    if (position) {
        copy->_transform->SetPosition(*position);
    }
    if (rotation) {
        copy->_transform->SetRotation(*rotation);
    }
    MakeLive(*copy, parent != nullptr ? parent->SceneName() : source.SceneName());
    return Ref<Object>(copy);
}

// ---- destruction -----------------------------------------------------------------------------

void World::MarkPending(Object& object) {
    // The marks take effect at once for the whole subtree: lookups, phases and routines pass these
    // objects over, though they stay allocated until the pass.
    object._pendingDestroy = true;
    for (const auto& component : object._components) {
        component->_pendingDestroy = true;
    }
    for (Object* child : object._children) {
        MarkPending(*child);
    }
}

void World::Destroy(Object* object) {
    // A second request is ignored, and so is one for an object inside a subtree already marked.
    if (object == nullptr || object->_pendingDestroy) {
        return;
    }
    MarkPending(*object);
    _destroyQueue.push_back(object);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->_pendingDestroy) {
        return;
    }
    component->_pendingDestroy = true;
    _destroyQueue.push_back(component);
}

void World::RunDestructionPass() {
    if (_destroyQueue.empty()) {
        return;
    }
    // The lists keep their room from pass to pass (taken out while in use), so that a pass
    // destroying what a run makes and drops (a groove, a finished effect) allocates nothing.
    std::vector<Object*> freedObjects;
    std::vector<Component*> freedComponents;
    freedObjects.swap(_freedObjects);
    freedComponents.swap(_freedComponents);
    // Requests made during the pass join it.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        RefTarget* target = _destroyQueue[i];
        if (auto* object = dynamic_cast<Object*>(target)) {
            // An object may have been dealt with as part of another subtree earlier in this pass.
            if (object->_destroyDone) {
                continue;
            }
            // The subtree goes straight onto the freed list; by index, as callbacks may queue more.
            const std::size_t first = freedObjects.size();
            // A child destroyed before its parent can end up on the list twice. The _destroyDone
            // flags keep its OnDestroy to a single call, and the marks in Free count it once.
            CollectSubtree(*object, freedObjects);
            const std::size_t end = freedObjects.size();
            // The whole subtree is flagged and its routines stopped before the first callback.
            // OnDisable then goes to all its members before any of them gets OnDestroy.
            for (std::size_t m = first; m < end; ++m) {
                freedObjects[m]->_destroyDone = true;
                StopRoutinesOfObject(*freedObjects[m]);
            }
            for (std::size_t m = first; m < end; ++m) {
                Object* member = freedObjects[m];
                for (std::size_t c = 0; c < member->_components.size(); ++c) {
                    Component& component = *member->_components[c];
                    if (component._enableNotified) {
                        SetNotified(component, false);
                        Call(component, "OnDisable", [&] { component.OnDisable(); });
                    }
                }
            }
            for (std::size_t m = first; m < end; ++m) {
                Object* member = freedObjects[m];
                for (std::size_t c = 0; c < member->_components.size(); ++c) {
                    Component& component = *member->_components[c];
                    // A component whose object was never active was not created, so it gets no
                    // OnDestroy.
                    if (component._created && !component._destroyDone) {
                        component._destroyDone = true;
                        Call(component, "OnDestroy", [&] { component.OnDestroy(); });
                    }
                    // Set even without a callback, so a request for this component further along
                    // the queue is skipped.
                    component._destroyDone = true;
                }
            }
            continue;
        }
        auto* component = static_cast<Component*>(target);
        // If its object has been handled, the component is freed along with it and must not be
        // listed separately.
        if (component->_destroyDone || component->GetObject()._destroyDone) {
            continue;
        }
        component->_destroyDone = true;
        StopAllRoutines(*component);
        if (component->_enableNotified) {
            SetNotified(*component, false);
            Call(*component, "OnDisable", [&] { component->OnDisable(); });
        }
        if (component->_created) {
            Call(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
        freedComponents.push_back(component);
    }
    _destroyQueue.clear();
    // Memory is released only after the last callback of the pass, so callbacks can still reach
    // other objects that are going in the same pass.
    Free(freedObjects, freedComponents);
    freedObjects.clear();
    freedComponents.clear();
    _freedObjects.swap(freedObjects);
    _freedComponents.swap(freedComponents);
}

// Marks what goes and sweeps each list once by the marks: a pass that frees a few objects
// costs a flag test per listed entry, not a set lookup.
void World::Free(std::vector<Object*>& objects, std::vector<Component*>& components) {
    std::size_t liveGone = 0;
    const auto mark = [this, &liveGone](Component& component) {
        // Each component is counted once, even when it was destroyed by itself and again with its
        // object.
        if (component._freeing) {
            return;
        }
        component._freeing = true;
        // Inert components were never added by AddToPhases, so there are no counts to take back.
        if (component.GetObject()._inert) {
            return;
        }
        ++liveGone;
        const std::uint32_t callbacks = component.Type().Callbacks;
        for (int phase = 0; phase < PhaseCount; ++phase) {
            if ((callbacks & PhaseBit(static_cast<Phase>(phase))) != 0 && _phaseMembers[phase] > 0) {
                --_phaseMembers[phase];
            }
        }
    };
    for (Object* object : objects) {
        object->_freeing = true;
        for (const auto& component : object->_components) {
            mark(*component);
        }
    }
    for (Component* component : components) {
        mark(*component);
    }
    // Has to come before anything is erased, because the filters read _freeing through the very
    // pointers they remove.
    RemoveFromPhases(liveGone);
    for (auto& routine : _routines) {
        // The owner is cleared as well as the routine stopped: a routine that is still running
        // survives the clean-up below and must not point to a freed component.
        if (routine->Owner != nullptr && routine->Owner->_freeing) {
            routine->Stopped = true;
            routine->Owner = nullptr;
        }
    }
    for (Invocation& invocation : _invocations) {
        // A cancelled call's owner may be gone already.
        if (!invocation.Cancelled && invocation.Owner->_freeing) {
            invocation.Cancelled = true;
        }
    }
    // Single components go before objects, since this loop reaches the owning list through the
    // component's object, which may be freed in the same call.
    for (Component* component : components) {
        auto& owned = component->GetObject()._components;
        owned.erase(std::remove_if(owned.begin(), owned.end(), [component](const auto& p) { return p.get() == component; }),
                    owned.end());
    }
    for (Object* object : objects) {
        Object* parent = object->_parent;
        // A parent that is going too needs no update; its child list disappears with it.
        if (parent != nullptr && !parent->_freeing) {
            parent->RemoveChild(*object);
        }
    }
    auto gone = [](const Object* object) { return object->_freeing; };
    _roots.erase(std::remove_if(_roots.begin(), _roots.end(), gone), _roots.end());
    _inertRoots.erase(std::remove_if(_inertRoots.begin(), _inertRoots.end(), gone), _inertRoots.end());
    // Erasing the owning pointers is what frees the objects, so it comes after the other lists
    // have dropped them.
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(), [](const auto& object) { return object->_freeing; }),
                   _objects.end());
    CleanRoutines();
}

// Frees at once, without queue or callbacks, as an inert object has had none to balance. Live
// objects are ignored and have to go through Destroy.
void World::DestroyImmediateInert(Object* object) {
    if (object == nullptr || !object->_inert) {
        return;
    }
    std::vector<Object*> subtree;
    CollectSubtree(*object, subtree);
    std::vector<Component*> none;
    Free(subtree, none);
}

void World::Teardown() {
    // Last callbacks may create new roots or queue more, so the pass is repeated. The limit of
    // eight rounds ends a world whose callbacks keep making objects.
    for (int round = 0; round < 8 && (!_roots.empty() || !_destroyQueue.empty()); ++round) {
        const std::vector<Object*> roots = _roots;
        for (Object* root : roots) {
            Destroy(root);
        }
        RunDestructionPass();
    }
    // Template objects get no callbacks: free them all in one go.
    std::vector<Object*> inert;
    for (Object* root : _inertRoots) {
        CollectSubtree(*root, inert);
    }
    std::vector<Component*> none;
    Free(inert, none);
    for (auto& routine : _routines) {
        routine->Stopped = true;
        // CleanRoutines spares running routines, so the flag is cleared to let it take them all.
        routine->Running = false;
    }
    CleanRoutines();
    _invocations.clear();
    _objects.clear();
    _roots.clear();
    _inertRoots.clear();
    for (auto& list : _phaseLists) {
        list.clear();
    }
    std::fill(std::begin(_phaseMembers), std::end(_phaseMembers), 0);
    _liveComponents = 0;
    _startQueue.clear();
    _startSpare.clear();
    _destroyQueue.clear();
}

// ---- routines and delayed calls ---------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    // Only the object's activity counts: a disabled component on an active object can still start
    // routines.
    if (!owner.GetObject()._activeInHierarchy) {
        Logger::Instance().Write(LogLevel::Error,
                                 "Routine couldn't be started because the object '" + owner.GetObject().Name() +
                                     "' is inactive",
                                 owner.GetObject().Name());
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->Id = _nextRoutineId++;
    state->Owner = &owner;
    state->Coroutine = routine.Release();
    // The link must stand before the first resume, because the routine's waits are recorded in
    // this state.
    state->Coroutine.promise().State = state.get();
    RoutineState* started = state.get();
    _routines.push_back(std::move(state));
    // The first stretch, up to the first wait, runs inside this call. The raw pointer stays good
    // if that stretch starts more routines, as _routines moves its unique_ptrs and not the states.
    ResumeRoutine(*started);
    return RoutineHandle{started->Id};
}

// The child takes its parent's owner, so stopping by component or object reaches both. It too runs
// to its first wait at once, and the returned id is what a parent can wait for.
std::uint64_t World::StartChildRoutine(RoutineState& parent, Routine::Handle child) {
    auto state = std::make_unique<RoutineState>();
    state->Id = _nextRoutineId++;
    state->Owner = parent.Owner;
    state->Coroutine = child;
    child.promise().State = state.get();
    RoutineState* started = state.get();
    _routines.push_back(std::move(state));
    ResumeRoutine(*started);
    return started->Id;
}

void World::ResumeRoutine(RoutineState& state) {
    // While set, CleanRoutines leaves the coroutine's frame alone and IsResumable refuses to enter
    // it again, so a routine may stop itself or its object in mid-run.
    state.Running = true;
    // Cleared so that the next wait can fill it in through SuspendForWait. A routine suspended
    // with no wait recorded is never found ready by RunRoutines.
    state.Wait = WaitKind::None;
    state.Coroutine.resume();
    state.Running = false;
    if (state.Coroutine.done()) {
        state.Finished = true;
    }
    // The exception is stored in the promise and does not come out of resume. Taking it out here
    // ends the routine, so those waiting for it go on, and it is then logged under the owner's
    // name.
    if (std::exception_ptr error = std::exchange(state.Coroutine.promise().Exception, nullptr)) {
        state.Finished = true;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            const std::string context = state.Owner != nullptr ? state.Owner->GetObject().Name() : std::string();
            Logger::Instance().Write(LogLevel::Error, std::string("Routine failed: ") + thrown.what(), context);
            if (_rethrow) {
                throw;
            }
        }
    }
}

bool World::IsResumable(const RoutineState& state, int frame) const {
    // Routines of components waiting for the destruction pass no longer run.
    return !state.Finished && !state.Stopped && !state.Running && frame >= state.WakeFrame &&
           (state.Owner == nullptr || !state.Owner->IsPendingDestroy());
}

// A routine that finishes hands over at once to the routines waiting for it.
void World::ResumeAndWake(RoutineState& state, int frame) {
    ResumeRoutine(state);
    if (!state.Finished) {
        return;
    }
    // Collected before any is resumed, because a resumed routine may start others and so grow
    // _routines.
    std::vector<RoutineState*> waiting;
    for (auto& routine : _routines) {
        if (routine->Wait == WaitKind::Routine && routine->WaitingFor == state.Id) {
            waiting.push_back(routine.get());
        }
    }
    for (RoutineState* waiter : waiting) {
        // A routine that began waiting in frame 10 has WakeFrame 11, so a hand-over still in frame
        // 10 passes it by, and RunRoutines picks it up later. Otherwise a whole chain of waits can
        // unwind within one frame.
        if (IsResumable(*waiter, frame)) {
            ResumeAndWake(*waiter, frame);
        }
    }
}

// Only marks the routine; CleanRoutines destroys it later, so this can be called from within the
// routine itself. A handle belonging to another component has no effect.
void World::StopRoutine(Component& owner, RoutineHandle handle) {
    for (auto& routine : _routines) {
        if (routine->Id == handle.Id && routine->Owner == &owner) {
            routine->Stopped = true;
        }
    }
}

void World::StopAllRoutines(Component& owner) {
    for (auto& routine : _routines) {
        if (routine->Owner == &owner) {
            routine->Stopped = true;
        }
    }
}

void World::StopRoutinesOfObject(Object& object) {
    for (auto& routine : _routines) {
        if (routine->Owner != nullptr && &routine->Owner->GetObject() == &object) {
            routine->Stopped = true;
        }
    }
}

bool World::IsRunning(RoutineHandle handle) const {
    for (const auto& routine : _routines) {
        if (routine->Id == handle.Id) {
            return !routine->Finished && !routine->Stopped;
        }
    }
    // A routine that has been cleaned away counts as not running, so whoever waits for it is still
    // released after its state is gone.
    return false;
}

void World::CleanRoutines() {
    auto over = [](const std::unique_ptr<RoutineState>& routine) {
        return (routine->Finished || routine->Stopped) && !routine->Running;
    };
    // A coroutine handle does not free what it refers to, so the frame is destroyed by hand before
    // its state is erased. That also runs the destructors of the routine's local variables.
    for (auto& routine : _routines) {
        if (over(routine) && routine->Coroutine) {
            routine->Coroutine.destroy();
            routine->Coroutine = {};
        }
    }
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(), over), _routines.end());
}

void World::RunRoutines() {
    const int frame = Time::FrameCount();
    const double now = Time::NowDouble();
    // Routines started during the pass are not in the snapshot and wait for a later one.
    // RunEndOfFrameRoutines uses the same buffer, so the two must not be called from inside each
    // other.
    std::vector<RoutineState*>& snapshot = _routineSnapshot;
    snapshot.clear();
    for (auto& routine : _routines) {
        snapshot.push_back(routine.get());
    }
    for (RoutineState* state : snapshot) {
        if (!IsResumable(*state, frame)) {
            continue;
        }
        bool ready = false;
        switch (state->Wait) {
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::Seconds: ready = now >= state->WakeTime; break;
        case WaitKind::AsyncOp: ready = state->Op == nullptr || state->Op->IsDone(); break;
        // Also true when the awaited routine was stopped instead of finishing, so the waiting one
        // does not hang.
        case WaitKind::Routine: ready = !IsRunning(RoutineHandle{state->WaitingFor}); break;
        case WaitKind::EndOfFrame:
        case WaitKind::None: break;
        }
        if (ready) {
            // Dropped before resuming, because the routine may store a new operation for its next
            // wait.
            state->Op.reset();
            ResumeAndWake(*state, frame);
        }
    }
    // Delayed calls due now; calls made from these wait for a later frame.
    const std::size_t due = _invocations.size();
    for (std::size_t i = 0; i < due; ++i) {
        Invocation& invocation = _invocations[i];
        // The frame test holds even for a delay of 0: a call made in frame 10 runs in frame 11 at
        // the earliest.
        if (invocation.Cancelled || frame <= invocation.ScheduledFrame || now < invocation.DueTime) {
            continue;
        }
        // The entry is marked and its function and owner taken out before the call, because the
        // function may itself call Invoke, which can move the list's storage. IsInvoking no longer
        // counts this call while it runs.
        invocation.Cancelled = true;
        std::function<void()> function = std::move(invocation.Function);
        Component* owner = invocation.Owner;
        Call(*owner, "Invoke", [&] { function(); });
    }
    std::erase_if(_invocations, [](const Invocation& invocation) { return invocation.Cancelled; });
    CleanRoutines();
}

void World::RunEndOfFrameRoutines() {
    const int frame = Time::FrameCount();
    std::vector<RoutineState*>& snapshot = _routineSnapshot;
    snapshot.clear();
    for (auto& routine : _routines) {
        if (routine->Wait == WaitKind::EndOfFrame) {
            snapshot.push_back(routine.get());
        }
    }
    for (RoutineState* state : snapshot) {
        // Tested again, since a routine resumed earlier in this pass may have stopped this one.
        // Each is resumed from the snapshot at most once, so one that waits for the end of the
        // frame again does not loop here.
        if (state->Wait == WaitKind::EndOfFrame && IsResumable(*state, frame)) {
            ResumeAndWake(*state, frame);
        }
    }
    CleanRoutines();
}

void World::Invoke(Component& owner, std::function<void()> fn, float delaySeconds) {
    _invocations.push_back(Invocation{&owner, std::move(fn), Time::NowDouble() + delaySeconds, Time::FrameCount()});
}

// Marks instead of erasing, so it can be called from a delayed call while RunRoutines is going
// through the list by index.
void World::CancelInvokes(Component& owner) {
    for (Invocation& invocation : _invocations) {
        if (invocation.Owner == &owner) {
            invocation.Cancelled = true;
        }
    }
}

bool World::IsInvoking(const Component& owner) const {
    return std::any_of(_invocations.begin(), _invocations.end(), [&owner](const Invocation& invocation) {
        return invocation.Owner == &owner && !invocation.Cancelled;
    });
}

namespace detail {

void SuspendForWait(RoutineState* state, WaitKind kind, double seconds, std::shared_ptr<AsyncOpBase> op,
                    std::uint64_t waitingFor) {
    // A coroutine not tied to a world's state has nowhere to record its wait.
    if (state == nullptr) {
        return;
    }
    state->Wait = kind;
    // In frame 10 a wait for the next frame gets WakeFrame 11, while a wait for the end of the
    // frame gets 10 and can still be met by the end pass of that same frame.
    const int frame = Time::FrameCount();
    // Never resumed within the call that suspended it: at the earliest in the next pass.
    state->WakeFrame = kind == WaitKind::EndOfFrame ? frame : frame + 1;
    // Stored for every kind of wait but read only for Seconds, as Op and WaitingFor are read only
    // for their own kinds.
    state->WakeTime = Time::NowDouble() + seconds;
    state->Op = std::move(op);
    state->WaitingFor = waitingFor;
}

std::uint64_t StartChildRoutine(RoutineState* parent, Routine::Handle child) {
    // With no parent state no world takes the child over, so its frame is destroyed here.
    if (parent == nullptr) {
        child.destroy();
        return 0;
    }
    return World::Current().StartChildRoutine(*parent, child);
}

} // namespace detail

} // namespace engine
