#pragma once

#include "content/HillDefinition.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

#include <memory>
#include <vector>

namespace squelbo {

// Every hill definition, loaded at start-up, and the distances before a hill's end shared by all hills.
class HillDatabase final : public engine::Component {
public:
    static HillDatabase* Instance() { return _instance.Get(); }
    static constexpr const char* Folder = "Hills/AllHills";
    // The game's hills have the ids 1 to HillCount; progress keeps a record for each.
    static constexpr int HillCount = 5;

    void OnCreate() override;
    void OnDestroy() override;

    static int NumHills();
    HillDefinition* GetDefintionFromIndex(int index) const;
    int GetIndexForID(int ID) const;
    HillDefinition* GetDefinitionFromID(int hillID) const;
    // Without the error of a failed lookup, for checking ids read from a save.
    bool HasHill(int hillID) const;

    float ShowHorizonDistance = 0;
    float FinalMomentsDistance = 0;
    float GougeCapDistance = 0;
    float GougeBoostZoneDistance = 0;

    template <engine::FieldListOf<HillDatabase> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ShowHorizonDistance);
        ENGINE_FIELD(fields, FinalMomentsDistance);
        ENGINE_FIELD(fields, GougeCapDistance);
        ENGINE_FIELD(fields, GougeBoostZoneDistance);
    }

    std::vector<engine::Ref<HillDefinition>> Definitions;

private:
    void Load();
    // Problems other systems would trip over later; logged now so content edits show them at once.
    void CheckDefinitions() const;

    std::vector<std::shared_ptr<engine::Template>> _templates;

    static inline engine::InstanceSlot<HillDatabase> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "HillDatabase created twice"}};
};

} // namespace squelbo
