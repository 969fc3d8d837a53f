/*
 * Looks up a key and puts the resulting text on a text mesh or widget label in the component's
 * subtree. Enabling, or Activate(true), runs Localise, which switches the subtree on, finds the
 * targets, settles the key, fetches the text, applies the system font if needed and shows the
 * result. Disabling hides the targets, and OnFrame switches them on again if something turned them
 * off. The components share one system font, made on first need and dropped on a static reset.
 */
#include "foundation/LocalisableText.h"

#include "foundation/LegacyEngine.h"
#include "foundation/Localization.h"

#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/widgets/WidgetLabel.h"

#include <algorithm>

namespace squelbo {
namespace {

std::shared_ptr<engine::Font> systemFont;
engine::StaticResetFunction resetSystemFont([] { systemFont.reset(); });

bool IsInstalled(const std::vector<std::string>& installed, const std::string& name) {
    return std::find(installed.begin(), installed.end(), name) != installed.end();
}

} // namespace

const std::shared_ptr<engine::Font>& LocalisableText::SystemFont() { return systemFont; }

bool LocalisableText::ShouldUseSysFont() const { return Localization::ShouldUseSystemFont() || AlwaysUseSysFont; }

void LocalisableText::OnCreate() {
    if (systemFont == nullptr && ShouldUseSysFont()) {
        MakeSystemFont();
    }
}

// The Android font wins if installed, then the default, then the first installed font: with "A"
// and "B" installed and neither name among them, "A" is taken. An empty list leaves the default
// name. The shared font takes its name and size from whichever component makes it.
void LocalisableText::MakeSystemFont() {
    const std::vector<std::string> installed = engine::Fonts::InstalledFontNames();
    std::string name = DefaultSystemFont;
    if (IsInstalled(installed, AndroidSystemFont)) {
        name = AndroidSystemFont;
    } else if (!IsInstalled(installed, DefaultSystemFont) && !installed.empty()) {
        name = installed.front();
    }
    systemFont = engine::Fonts::CreateDynamicFont(name, SystemFontSize);
}

// The offset is zeroed after use, so the shift is applied once even if this ran again.
void LocalisableText::OnStart() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + SystemFontOffset);
    SystemFontOffset = engine::Vector3();
}

void LocalisableText::OnEnable() { Localise(); }

void LocalisableText::Activate(bool active) {
    if (!active) {
        LegacyEngine::SetActiveRecursively(GetObject(), false);
        return;
    }
    Localise();
}

void LocalisableText::Localise() {
    // Undoes the hiding by OnDisable or Activate(false), which may have left child objects
    // switched off.
    LegacyEngine::SetActiveRecursively(GetObject(), true);
    FindTargets();
    if (_textMesh == nullptr && _uiLabel == nullptr) {
        return;
    }
    if (LocalisationKey.empty()) {
        // Content that wrote its key straight into the text.
        LocalisationKey = _textMesh ? _textMesh->Text : _uiLabel->Text;
    }
    // Only the mesh path turns the two characters "\n" into line breaks; a label gets the text as
    // Get returns it.
    const std::string text =
        _textMesh ? Localization::GetFor3DText(LocalisationKey) : Localization::Get(LocalisationKey);
    ApplySystemFont();
    Show(text);
}

void LocalisableText::FindTargets() {
    _textMesh = engine::Ref<engine::TextMesh>(GetObject().GetComponentInChildren<engine::TextMesh>(true));
    _uiLabel = engine::Ref<engine::WidgetLabel>(GetObject().GetComponentInChildren<engine::WidgetLabel>(true));
}

void LocalisableText::Show(const std::string& text) {
    if (engine::TextMesh* mesh = _textMesh.Get()) {
        mesh->Text = text;
    } else if (engine::WidgetLabel* label = _uiLabel.Get()) {
        label->SetText(text);
    }
}

// Leaves the font alone; the system font is applied in Localise only.
void LocalisableText::SetText(const std::string& text) {
    if (_textMesh == nullptr && _uiLabel == nullptr) {
        FindTargets();
    }
    Show(text);
    LocalisationKey = text;
}

void LocalisableText::ApplySystemFont() {
    if (!ShouldUseSysFont()) {
        return;
    }
    // The language may have changed since OnCreate found no need for the font.
    if (systemFont == nullptr) {
        MakeSystemFont();
    }
    const std::shared_ptr<engine::Material>& material = systemFont->GetMaterial();
    material->SetShader("Unlit/Text");
    if (engine::TextMesh* mesh = _textMesh.Get()) {
        // Saved here and written back last, so the text keeps its colour whatever the font and
        // material calls do to it.
        const engine::Colour colour = mesh->Colour;
        mesh->SetFont(systemFont);
        mesh->SetSharedMaterial(material);
        mesh->FontSize = SystemFontSize;
        mesh->FontStyle = engine::FontStyle::Bold;
        mesh->Colour = colour;
    }
    if (engine::WidgetLabel* label = _uiLabel.Get()) {
        label->SetFont(systemFont->Path());
        label->SetBold(true);
        label->SetMaterial(material->Path());
        label->SetFontSize(SystemFontSize);
    }
}

engine::Object* LocalisableText::TargetObject(const engine::Component* target) const {
    if (target == nullptr || &target->GetObject() == &GetObject()) {
        return nullptr;
    }
    return &target->GetObject();
}

// TargetObject leaves out the component's own object; the next enable switches the others back on
// through Localise.
void LocalisableText::OnDisable() {
    for (engine::Object* object : {TargetObject(_textMesh.Get()), TargetObject(_uiLabel.Get())}) {
        if (object != nullptr) {
            object->SetActive(false);
        }
    }
}

// Something else hid the text while this is on: show it again.
void LocalisableText::OnFrame() {
    engine::Object* mesh = TargetObject(_textMesh.Get());
    engine::Object* label = TargetObject(_uiLabel.Get());
    const bool hidden = (mesh != nullptr && !mesh->ActiveSelf()) || (label != nullptr && !label->ActiveSelf());
    if (!hidden) {
        return;
    }
    for (engine::Object* object : {mesh, label}) {
        if (object != nullptr) {
            object->SetActive(true);
        }
    }
}

void LocalisableText::SetColour(const engine::Colour& colour) {
    if (engine::TextMesh* mesh = _textMesh.Get()) {
        mesh->Colour = colour;
    }
}

void LocalisableText::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (engine::TextMesh* mesh = _textMesh.Get()) {
        mesh->SetSharedMaterial(std::move(material));
    }
}

// Reaches the label even when a text mesh is present too, where Show would write to the mesh only.
void LocalisableText::MarkAsChanged() {
    if (engine::WidgetLabel* label = _uiLabel.Get()) {
        label->MarkAsChanged();
    }
}

} // namespace squelbo
