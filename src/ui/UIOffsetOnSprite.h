#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/widgets/WidgetSprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

// Moves its object by the offset listed for the sprite its parent's widget sprite shows, so a
// button's label rides the frames that squash the button; a sprite not listed means no offset.
class UIOffsetOnSprite final : public engine::Component {
public:
    struct SpriteOffset {
        std::string SpriteName;
        engine::Vector3 Offset;

        template <engine::FieldListOf<SpriteOffset> F>
        static void Describe(F& fields) {
            ENGINE_FIELD(fields, SpriteName);
            ENGINE_FIELD(fields, Offset);
        }
    };

    std::vector<SpriteOffset> Offsets;

    template <engine::FieldListOf<UIOffsetOnSprite> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Offsets);
    }

    // Late, so it follows the frame that this frame's sprite animations chose.
    void OnLateFrame() override;

private:
    engine::Vector3 OffsetFor(std::string_view spriteName) const;

    engine::Ref<engine::WidgetSprite> _sprite;
    engine::Vector3 _applied;
    bool _warnedNoSprite = false;
};

} // namespace squelbo
