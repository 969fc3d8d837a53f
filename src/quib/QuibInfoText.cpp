/*
 * Clones a label from a template and drives its text, visibility and colour; until Initialise has
 * found a mesh in the clone, the other calls do nothing.
 */
#include "quib/QuibInfoText.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace squelbo {

void QuibInfoText::Initialise(engine::Object& parent) {
    if (TextTemplate == nullptr || TextTemplate->Root() == nullptr) return;
    engine::Object* label = engine::World::Current().Clone(*TextTemplate->Root(), &parent).Get();
    _textMesh = engine::Ref<engine::TextMesh>(label != nullptr ? label->GetComponentInChildren<engine::TextMesh>(true) : nullptr);
}

void QuibInfoText::SetText(const std::string& text) {
    if (engine::TextMesh* mesh = _textMesh.Get()) mesh->Text = text;
}

void QuibInfoText::Show(bool show) {
    // Switches the object that carries the mesh, which can be a child of the cloned label.
    if (engine::TextMesh* mesh = _textMesh.Get()) mesh->GetObject().SetActive(show);
}

void QuibInfoText::SetColour(const engine::Colour& colour) {
    if (engine::TextMesh* mesh = _textMesh.Get()) mesh->Material()->SetColour("_Color", colour);
}

} // namespace squelbo
