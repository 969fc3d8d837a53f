/*
 * Holds at most one object per exact type in a map keyed by std::type_index. The overloads that
 * take only an object use its dynamic type as the key and pass it on to those taking a type_info.
 * The map is emptied on a static reset.
 */
#include "foundation/Global.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

#include <unordered_map>

namespace squelbo {
namespace {

std::unordered_map<std::type_index, engine::Ref<engine::RefTarget>> singletons;
engine::StaticResetFunction resetSingletons([] { singletons.clear(); });

} // namespace

void Global::Root::RegisterSingleton(engine::RefTarget& object) { RegisterSingleton(object, typeid(object)); }

void Global::Root::RegisterSingleton(engine::RefTarget& object, const std::type_info& type) {
    auto [entry, added] = singletons.try_emplace(std::type_index(type), &object);
    if (!added) {
        engine::LogWarning("Already have a singleton of type " + engine::DemangledName(type) +
                           ", overwriting with new instance");
        entry->second = engine::Ref<engine::RefTarget>(&object);
    }
}

void Global::Root::UnregisterSingleton(const engine::RefTarget& object) { UnregisterSingleton(typeid(object)); }

void Global::Root::UnregisterSingleton(const std::type_info& type) {
    if (singletons.erase(std::type_index(type)) == 0) {
        engine::LogWarning("Don't have a singleton of type " + engine::DemangledName(type) + " to remove");
    }
}

// Matches the key exactly: a derived object registered under its own type is not found by asking
// for its base.
engine::RefTarget* Global::Root::Find(const std::type_info& type) {
    const auto found = singletons.find(std::type_index(type));
    return found == singletons.end() ? nullptr : found->second.Get();
}

} // namespace squelbo
