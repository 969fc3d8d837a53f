#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/Shapes.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Component;
class Object;

// After each fixed step's calls, tests live trigger colliders against live body colliders on
// the current transforms and reports each overlap once, when it begins: OnTriggerEnter goes to
// every component of both objects, enabled or not. An overlap is forgotten when it ends or
// either side stops being live, so coming back counts as a new entry.
class TriggerSystem final : public EngineSystem {
public:
    TriggerSystem();
    void OnTriggerPass() override;
    std::size_t OverlapCount() const { return _overlaps.size(); }

private:
    struct Pair {
        std::uint64_t Trigger = 0;
        std::uint64_t Body = 0;
        auto operator<=>(const Pair&) const = default;
    };
    struct Candidate {
        Collider* Owner = nullptr;
        WorldShape Shape;
    };
    struct Entry {
        Ref<Collider> Trigger;
        Ref<Collider> Body;
        Pair Key;
    };

    void Gather();
    void Deliver(Object& receiver, Collider& other);

    std::vector<Candidate> _candidates;
    std::vector<std::uint32_t> _triggers; // into _candidates
    std::vector<std::uint32_t> _bodies;
    std::vector<Pair> _overlaps; // sorted
    std::vector<Pair> _next;
    std::vector<Entry> _entries;
    // The receiving object's components, snapshotted for each delivery.
    std::vector<Ref<Component>> _receivers;
};

} // namespace engine
