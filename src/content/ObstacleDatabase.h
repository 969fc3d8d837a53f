#pragma once

#include "content/ObstacleDefinition.h"

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

namespace squelbo {

// Every mould's definition, loaded once from the database templates.
class ObstacleDatabase final : public engine::Component {
public:
    static constexpr std::string_view ContentPath = "Obstacles/Database";

    static ObstacleDatabase* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    void LoadDefinitions();
    // The first definition in load order with that mould name; none when there is none.
    ObstacleDefinition* GetDefitnion(std::string_view name) const;
    ObstacleDefinition* GetDefitnionByIndex(int index) const;

    // In the order the content store returns the templates (by path).
    const std::vector<engine::Ref<ObstacleDefinition>>& ObstacleDefinitions() const { return _definitions; }

private:
    // Held so the definitions on the templates' roots stay alive.
    std::vector<std::shared_ptr<engine::Template>> _templates;
    std::vector<engine::Ref<ObstacleDefinition>> _definitions;

    static inline engine::InstanceSlot<ObstacleDatabase> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "ObstacleDatabase created twice"}};
};

} // namespace squelbo
