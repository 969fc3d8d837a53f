#include "engine/physics/TriggerSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {
namespace {

// Room for a busy scene's triggers and overlaps from the start, so the buffers reused every
// fixed step do not grow while a game runs.
constexpr std::size_t InitialCapacity = 64;

} // namespace

TriggerSystem::TriggerSystem() {
    _candidates.reserve(InitialCapacity);
    _triggers.reserve(InitialCapacity);
    _bodies.reserve(InitialCapacity);
    _overlaps.reserve(InitialCapacity);
    _next.reserve(InitialCapacity);
    _entries.reserve(InitialCapacity);
    _receivers.reserve(InitialCapacity);
}

void TriggerSystem::Gather() {
    _candidates.clear();
    _triggers.clear();
    _bodies.clear();
    for (Collider* collider : Collider::Live()) {
        if (!collider->IsTrigger() && !collider->IsBody()) {
            continue;
        }
        WorldShape shape = collider->Shape();
        if (std::holds_alternative<std::monostate>(shape)) {
            continue;
        }
        const auto index = static_cast<std::uint32_t>(_candidates.size());
        _candidates.push_back({collider, std::move(shape)});
        if (collider->IsTrigger()) {
            _triggers.push_back(index);
        }
        if (collider->IsBody()) {
            _bodies.push_back(index);
        }
    }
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
            if (!Overlaps(trigger.Shape, body.Shape)) {
                continue;
            }
            const Pair key{t.LiveSerial(), b.LiveSerial()};
            _next.push_back(key);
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
