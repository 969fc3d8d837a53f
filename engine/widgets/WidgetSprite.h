#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetAtlas.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A widget drawing one named sprite of an atlas.
class WidgetSprite : public Widget {
public:
    Ref<WidgetAtlas> Atlas;
    std::string SpriteName;

    template <engine::FieldListOf<WidgetSprite> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Atlas);
        ENGINE_FIELD(fields, SpriteName);
    }

    // Both setters warn once when the atlas has no sprite of the current name.
    void SetAtlas(WidgetAtlas* atlas);
    // Assigns in place, so a frame change to a name that fits reuses the string's storage.
    void SetSpriteName(std::string_view name);

    // The sprite's pixel rectangle in the atlas; none without an atlas or such a sprite.
    std::optional<Rect> SpriteRect() const;

    void OnCreate() override;

private:
    void CheckSprite();

    // The last missing pair warned about, so repeating a bad name does not flood the log.
    const WidgetAtlas* _warnedAtlas = nullptr;
    std::string _warnedName;
};

} // namespace engine
