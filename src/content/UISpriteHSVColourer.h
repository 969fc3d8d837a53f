#pragma once

#include "content/HSVColour.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <string>

namespace engine {
class Material;
}

namespace squelbo {

// Recolours one widget sprite through an atlas of its own, so the other sprites of the shared
// atlas keep their colours.
class UISpriteHSVColourer final : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    void UseColour(const HSVColour& colour);
    // The material the next colour is copied from, loaded; null when there is none. It may be
    // asked before the colourer first comes on.
    std::shared_ptr<engine::Material> SourceMaterial() const;

    engine::Ref<engine::WidgetAtlas> _colouredAtlas;
    engine::Ref<engine::WidgetSprite> UISprite;

    template <engine::FieldListOf<UISpriteHSVColourer> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, UISprite);
    }

private:
    engine::WidgetAtlas* ColouredAtlas();

    // Where this colourer's material lives in the content store; each colour replaces the last.
    std::string _materialPath;
};

} // namespace squelbo
