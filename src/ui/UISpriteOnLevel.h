#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetSprite.h"

#include <string>
#include <vector>

namespace squelbo {

// Shows, each time it is enabled, the current hill's sprite from a list in hill-id order.
class UISpriteOnLevel final : public engine::Component {
public:
    std::vector<std::string> LevelSpriteNames;

    template <engine::FieldListOf<UISpriteOnLevel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, LevelSpriteNames);
    }

    void OnEnable() override;

private:
    engine::Ref<engine::WidgetSprite> _sprite;
    bool _warnedNoSprite = false;
};

} // namespace squelbo
