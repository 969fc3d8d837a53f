/*
 * Gives components their storage and passes their scheduling calls on to the current world. A
 * component of up to 1024 bytes takes a slot from a pool shared by its size class, a larger one
 * comes from the heap, and deletion finds the same source again from the size alone. Only the
 * enabled flag is kept on the component here; routines, delayed calls and the effects of enabling
 * go through World::Current() with the component or handle they concern.
 */
#include "engine/core/Component.h"

#include "engine/core/ChunkPool.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& info) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.name();
    // Types are known by their class name alone; the namespace only clutters logs.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Component::~Component() = default;

namespace {

// Sizes up to this come from pools, one per multiple of 16 bytes; larger ones from the heap.
constexpr std::size_t PooledSizeStep = 16;
constexpr std::size_t LargestPooled = 1024;

ChunkPool* PoolFor(std::size_t size) {
    if (size > LargestPooled) {
        return nullptr;
    }
    // Never freed: components may be deleted during static destruction.
    static auto& pools = *new std::array<ChunkPool*, LargestPooled / PooledSizeStep>{};
    // Sizes 1 to 16 give index 0, 17 to 32 give 1, and 1024 gives 63, the last entry.
    const std::size_t index = (size - 1) / PooledSizeStep;
    ChunkPool*& pool = pools[index];
    if (pool == nullptr) {
        pool = new ChunkPool((index + 1) * PooledSizeStep);
    }
    return pool;
}

} // namespace

void* Component::operator new(std::size_t size) {
    ChunkPool* pool = PoolFor(size);
    return pool != nullptr ? pool->Allocate() : ::operator new(size);
}

void Component::operator delete(void* component, std::size_t size) {
    // The size must match the one given to operator new. Deleting through a Component pointer
    // keeps to this, as the virtual destructor supplies the size of the real type.
    if (ChunkPool* pool = PoolFor(size)) {
        pool->Deallocate(component);
        return;
    }
    ::operator delete(component);
}

// Over-aligned components are rare: they keep the heap's own placement.
void* Component::operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }

void Component::operator delete(void* component, std::size_t /*size*/, std::align_val_t alignment) {
    ::operator delete(component, alignment);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored before the world is told, so IsActiveAndEnabled already gives the new answer to code
    // run from that call.
    _enabled = enabled;
    World::Current().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _object->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return World::Current().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) { World::Current().StopRoutine(*this, handle); }

void Component::StopAllRoutines() { World::Current().StopAllRoutines(*this); }

bool Component::IsRunning(RoutineHandle handle) const { return World::Current().IsRunning(handle); }

void Component::Invoke(std::function<void()> fn, float delaySeconds) {
    World::Current().Invoke(*this, std::move(fn), delaySeconds);
}

void Component::CancelInvokes() { World::Current().CancelInvokes(*this); }

bool Component::IsInvoking() const { return World::Current().IsInvoking(*this); }

void ThrowNullRef() { throw std::logic_error("dereferenced a handle whose target no longer exists"); }

} // namespace engine
