/*
 * Builds the sentence on enable and writes it only when both the label and a current hill are
 * found.
 */
#include "ui/UIHillNameLabelInsert.h"

#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"

#include "engine/text/Strings.h"

namespace squelbo {

void UIHillNameLabelInsert::OnEnable() {
    LocalisableText* label =
        _label.Find(*this, "UIHillNameLabelInsert needs to be on an object with a LocalisableText");
    if (label == nullptr) {
        return;
    }
    const CurrentHill* hill = CurrentHill::Instance();
    // Without a hill the label keeps whatever text it had, so a bare "{0}" is not shown.
    if (hill == nullptr) {
        return;
    }
    label->SetText(engine::ReplaceAll(Localization::Get(LocalisationKey), "{0}", hill->LocalisedName()));
}

} // namespace squelbo
