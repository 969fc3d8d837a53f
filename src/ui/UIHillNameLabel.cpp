/*
 * Resolves which hill to name and writes its localised name into the sibling text component.
 */
#include "ui/UIHillNameLabel.h"

#include "foundation/LocalisableText.h"
#include "hill/CurrentHill.h"

namespace squelbo {

void UIHillNameLabel::OnEnable() {
    LocalisableText* label = _label.Find(*this, "UIHillNameLabel needs to be on an object with a LocalisableText");
    if (label == nullptr) {
        return;
    }
    // The default of -1 is resolved at each enable, so the label follows whichever hill is current
    // then.
    const int id = HillID == CurrentHillID ? CurrentHill::CurrentID() : HillID;
    label->SetText(CurrentHill::LocalisedNameOf(id));
}

} // namespace squelbo
