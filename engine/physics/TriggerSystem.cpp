#include "engine/physics/TriggerSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace engine {
namespace {

// Room for a busy scene's triggers and overlaps from the start, so the buffers reused every
// fixed step do not grow while a game runs.
constexpr std::size_t InitialCapacity = 64;
// Moves shorter than this are tested where they end, as a resting body is.
constexpr float MinSweepDistance = 1e-4f;

bool OverlapsCapsule(const WorldShape& shape, const WorldCapsule& capsule) {
    if (const auto* box = std::get_if<WorldBox>(&shape)) {
        return Overlaps(*box, capsule);
    }
    if (const auto* other = std::get_if<WorldCapsule>(&shape)) {
        return Overlaps(*other, capsule);
    }
    return false;
}

// The capsule moved without turning sweeps a slab; capsules spaced at most a radius apart along
// the way stand in for it, which misses only a graze of its side.
bool SweptOverlaps(const WorldShape& shape, const WorldCapsule& from, const WorldCapsule& to) {
    const Vector3 move = to.A - from.A;
    if (to.A == to.B) {
        return OverlapsCapsule(shape, {from.A, to.A, to.Radius});
    }
    const float distance = move.Length();
    const int steps = std::max(1, static_cast<int>(std::ceil(distance / std::max(to.Radius, MinSweepDistance))));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (OverlapsCapsule(shape, {from.A + move * t, from.B + move * t, to.Radius})) {
            return true;
        }
    }
    return false;
}

} // namespace

TriggerSystem::TriggerSystem() {
    _candidates.reserve(InitialCapacity);
    _triggers.reserve(InitialCapacity);
    _bodies.reserve(InitialCapacity);
    _overlaps.reserve(InitialCapacity);
    _next.reserve(InitialCapacity);
    _places.reserve(InitialCapacity);
    _nextPlaces.reserve(InitialCapacity);
    _entries.reserve(InitialCapacity);
    _receivers.reserve(InitialCapacity);
}

void TriggerSystem::Gather() {
    _candidates.clear();
    _triggers.clear();
    _bodies.clear();
    _nextPlaces.clear();
    for (Collider* collider : Collider::Live()) {
        if (!collider->IsTrigger() && !collider->IsBody()) {
            continue;
        }
        WorldShape shape = collider->Shape();
        if (std::holds_alternative<std::monostate>(shape)) {
            continue;
        }
        std::optional<WorldCapsule> from;
        if (const auto* capsule = std::get_if<WorldCapsule>(&shape); capsule != nullptr && collider->IsBody()) {
            from = collider->TakeTeleported() ? std::nullopt : PlaceAtLastPass(collider->LiveSerial(), *capsule);
            _nextPlaces.push_back({collider->LiveSerial(), *capsule});
        }
        const auto index = static_cast<std::uint32_t>(_candidates.size());
        _candidates.push_back({collider, std::move(shape), from});
        if (collider->IsTrigger()) {
            _triggers.push_back(index);
        }
        if (collider->IsBody()) {
            _bodies.push_back(index);
        }
    }
    _places.swap(_nextPlaces);
}

// Bodies are few (the ball), so a scan finds one's last place soonest.
std::optional<WorldCapsule> TriggerSystem::PlaceAtLastPass(std::uint64_t serial, const WorldCapsule& now) const {
    for (const BodyPlace& place : _places) {
        if (place.Serial != serial) {
            continue;
        }
        const float moved = (now.A - place.Capsule.A).Length();
        if (moved < MinSweepDistance || moved > MaxSweepDistance) {
            return std::nullopt;
        }
        return place.Capsule;
    }
    return std::nullopt;
}

std::pair<bool, bool> TriggerSystem::Meets(const WorldShape& trigger, const Candidate& body) {
    if (!body.From) {
        const bool now = Overlaps(trigger, body.Shape);
        return {now, now};
    }
    const WorldCapsule& to = std::get<WorldCapsule>(body.Shape);
    if (!SweptOverlaps(trigger, *body.From, to)) {
        return {false, false};
    }
    return {OverlapsCapsule(trigger, to), true};
}

void TriggerSystem::OnTriggerPass() {
    Gather();
    _next.clear();
    _entries.clear();
    for (const std::uint32_t triggerIndex : _triggers) {
        const Candidate& trigger = _candidates[triggerIndex];
        for (const std::uint32_t bodyIndex : _bodies) {
            const Candidate& body = _candidates[bodyIndex];
            Collider& t = *trigger.Owner;
            Collider& b = *body.Owner;
            if (&t.GetObject() == &b.GetObject()) {
                continue;
            }
            // Two colliders that are both triggers and bodies meet once, not once each way.
            if (b.IsTrigger() && t.IsBody() && b.LiveSerial() < t.LiveSerial()) {
                continue;
            }
            const auto [now, onTheWay] = Meets(trigger.Shape, body);
            if (!onTheWay) {
                continue;
            }
            // A body that only passed through has entered and left: it is not kept as an
            // overlap, and one that was overlapping and has left just ends.
            const Pair key{t.LiveSerial(), b.LiveSerial()};
            if (now) {
                _next.push_back(key);
            }
            if (!std::binary_search(_overlaps.begin(), _overlaps.end(), key)) {
                _entries.push_back({Ref<Collider>(&t), Ref<Collider>(&b), key});
            }
        }
    }
    std::sort(_next.begin(), _next.end());
    _overlaps.swap(_next);

    // Receivers may disable, move or destroy colliders; an entry whose side stopped being live
    // since the test is dropped, but one already begun reaches both sides.
    for (const Entry& entry : _entries) {
        Collider* trigger = entry.Trigger.Get();
        Collider* body = entry.Body.Get();
        if (trigger == nullptr || body == nullptr || trigger->LiveSerial() != entry.Key.Trigger ||
            body->LiveSerial() != entry.Key.Body) {
            continue;
        }
        Deliver(trigger->GetObject(), *body);
        Deliver(body->GetObject(), *trigger);
    }
    _entries.clear();
}

void TriggerSystem::Deliver(Object& receiver, Collider& other) {
    // A handler may add or destroy components, so walk a snapshot of handles.
    _receivers.clear();
    for (const auto& component : receiver.Components()) {
        _receivers.emplace_back(component.get());
    }
    const Ref<Collider> otherRef(&other);
    for (const Ref<Component>& handle : _receivers) {
        Component* component = handle.Get();
        Collider* target = otherRef.Get();
        if (component == nullptr || target == nullptr) {
            continue;
        }
        try {
            component->OnTriggerEnter(*target);
        } catch (const std::exception& error) {
            Logger::Instance().Write(LogLevel::Error,
                                     "OnTriggerEnter of " + component->Type().Name + " failed: " + error.what(),
                                     receiver.Name());
            const Engine* engine = Engine::Current();
            if (engine != nullptr && engine->Config().Rethrow) {
                throw;
            }
        }
    }
}

} // namespace engine
