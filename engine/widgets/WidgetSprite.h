#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetAtlas.h"

#include <optional>
#include <string>

namespace engine {

// A widget drawing one named sprite of an atlas.
class WidgetSprite : public Widget {
public:
    Ref<WidgetAtlas> _Atlas;
    std::string _SpriteName;

    WidgetAtlas* Atlas() const { return _Atlas.Get(); }
    // Both setters warn once when the atlas has no sprite of the current name.
    void SetAtlas(WidgetAtlas* atlas);
    const std::string& SpriteName() const { return _SpriteName; }
    void SetSpriteName(std::string name);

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
