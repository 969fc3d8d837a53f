#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/Shapes.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Component;
class Object;

// After each fixed step's calls, tests live trigger colliders against live body colliders on
// the current transforms and reports each overlap once, when it begins: OnTriggerEnter goes to
// every component of both objects, enabled or not. An overlap is forgotten when it ends or
// either side stops being live, so coming back counts as a new entry.
//
// A body capsule that moved since the last pass is swept along its path, so a fast body that
// passes right through a thin trigger between two passes still enters it (and has left it). A
// jump longer than MaxSweepDistance, or one its collider says was a teleport, is not swept;
// triggers are tested where they are now.
class TriggerSystem final : public EngineSystem {
public:
    static constexpr float MaxSweepDistance = 10;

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
        // A moved body capsule's shape at the last pass.
        std::optional<WorldCapsule> From;
    };
    struct BodyPlace {
        std::uint64_t Serial = 0;
        WorldCapsule Capsule;
    };
    struct Entry {
        Ref<Collider> Trigger;
        Ref<Collider> Body;
        Pair Key;
    };

    void Gather();
    std::optional<WorldCapsule> PlaceAtLastPass(std::uint64_t serial, const WorldCapsule& now) const;
    // Whether the body overlaps the trigger now (first) or anywhere on its way here (second).
    static std::pair<bool, bool> Meets(const WorldShape& trigger, const Candidate& body);
    void Deliver(Object& receiver, Collider& other);

    std::vector<Candidate> _candidates;
    std::vector<std::uint32_t> _triggers; // into _candidates
    std::vector<std::uint32_t> _bodies;
    std::vector<Pair> _overlaps; // sorted
    std::vector<Pair> _next;
    // Every live body capsule as the last pass saw it, and as this one does.
    std::vector<BodyPlace> _places;
    std::vector<BodyPlace> _nextPlaces;
    std::vector<Entry> _entries;
    // The receiving object's components, snapshotted for each delivery.
    std::vector<Ref<Component>> _receivers;
};

} // namespace engine
