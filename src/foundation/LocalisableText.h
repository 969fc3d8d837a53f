#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Colour.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextMesh.h"
#include "engine/widgets/WidgetLabel.h"

#include <memory>
#include <string>

namespace squelbo {

// Shows the localised text of its key on the first text mesh or widget label below its object
// whenever it is enabled, and switches to a system font when the language needs glyphs that
// the game's own fonts lack.
class LocalisableText final : public engine::Component {
public:
    // Shows the text on the text mesh if there is one, else on the label, and keeps it as the
    // key: a text written from code comes back unchanged when looked up again.
    void SetText(const std::string& text);
    // True localises and shows, as on enabling; false hides the object with all its children.
    void Activate(bool active);
    bool ShouldUseSysFont() const;
    // Text meshes only: labels keep their own colour and material.
    void SetColour(const engine::Colour& colour);
    void SetMaterial(std::shared_ptr<engine::Material> material);
    void MarkAsChanged();

    engine::TextMesh* GetTextMesh() const { return _textMesh.Get(); }
    engine::WidgetLabel* GetLabel() const { return _uiLabel.Get(); }
    // The one system font shared by every text; null until a text needed it.
    static const std::shared_ptr<engine::Font>& SystemFont();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    std::string IOSSystemFont = "Helvetica Neue Bold"; // kept for the content; not consulted
    std::string AndroidSystemFont = "Droid Sans Bold";
    std::string DefaultSystemFont = "LiberationSans";
    int SystemFontSize = 128;
    engine::Vector3 SystemFontOffset;
    bool AlwaysUseSysFont = false;
    std::string LocalisationKey;

    template <engine::FieldListOf<LocalisableText> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, IOSSystemFont);
        ENGINE_FIELD_AS_IS(fields, AndroidSystemFont);
        ENGINE_FIELD_AS_IS(fields, DefaultSystemFont);
        ENGINE_FIELD_AS_IS(fields, SystemFontSize);
        ENGINE_FIELD_AS_IS(fields, SystemFontOffset);
        ENGINE_FIELD(fields, AlwaysUseSysFont);
        ENGINE_FIELD_AS_IS(fields, LocalisationKey);
    }

private:
    void Localise();
    void FindTargets();
    void Show(const std::string& text);
    void MakeSystemFont();
    void ApplySystemFont();
    // The target's own object, unless it is ours: hiding ours would leave it hidden for good.
    engine::Object* TargetObject(const engine::Component* target) const;

    engine::Ref<engine::TextMesh> _textMesh;
    engine::Ref<engine::WidgetLabel> _uiLabel;
};

} // namespace squelbo
