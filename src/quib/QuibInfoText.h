#pragma once

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/math/Colour.h"
#include "engine/render/TextMesh.h"

#include <memory>
#include <string>

namespace engine {
class Object;
}

namespace squelbo {

// One 3-D text label cloned from a template; kept for content that wants a free label.
class QuibInfoText {
public:
    void Initialise(engine::Object& parent);
    void SetText(const std::string& text);
    void Show(bool show);
    void SetColour(const engine::Colour& colour);

    std::shared_ptr<engine::Template> TextTemplate;

    template <engine::FieldListOf<QuibInfoText> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, TextTemplate);
    }

private:
    engine::Ref<engine::TextMesh> _textMesh;
};

} // namespace squelbo
