/*
 * Loads the obstacle templates when the component is created and collects the ObstacleDefinition
 * from each root object. Lookups by name or index then read that list, and give null when nothing
 * fits.
 */
#include "content/ObstacleDatabase.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace squelbo {

void ObstacleDatabase::OnCreate() {
    _instance.Register(*this);
    LoadDefinitions();
}

void ObstacleDatabase::OnDestroy() {
    _instance.Clear(*this);
}

void ObstacleDatabase::LoadDefinitions() {
    _templates = engine::ContentStore::Instance().LoadAll<engine::Template>(ContentPath);
    // Cleared so that another load replaces the list and does not append to it.
    _definitions.clear();
    for (const auto& item : _templates) {
        engine::Object* root = item->Root();
        if (root == nullptr) {
            // A template without a root is passed over silently; one without a definition is
            // logged.
            continue;
        }
        ObstacleDefinition* definition = root->GetComponent<ObstacleDefinition>();
        if (definition == nullptr) {
            engine::LogError("Obstacle template " + item->Path() + " has no ObstacleDefinition");
            continue;
        }
        _definitions.emplace_back(definition);
    }
}

ObstacleDefinition* ObstacleDatabase::GetDefitnion(std::string_view name) const {
    for (const auto& definition : _definitions) {
        // The key is the owning object's name, not a field of the definition.
        if (definition && definition->GetObject().Name() == name) {
            return definition.Get();
        }
    }
    return nullptr;
}

ObstacleDefinition* ObstacleDatabase::GetDefitnionByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _definitions.size()) {
        return nullptr;
    }
    // Skipped templates leave no gap: if the second of three has no definition, index 1 is the
    // third.
    return _definitions[static_cast<std::size_t>(index)].Get();
}

} // namespace squelbo
