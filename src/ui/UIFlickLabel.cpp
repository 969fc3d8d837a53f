/*
 * Fetches the text for "TUT_Flick" once, at start, and hands it to the LocalisableText beside it.
 */
#include "ui/UIFlickLabel.h"

#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"

namespace squelbo {

void UIFlickLabel::OnStart() {
    LocalisableText* label = _label.Find(*this, "UIFlickLabel needs to be on an object with a LocalisableText");
    if (label == nullptr) {
        return;
    }
    label->SetText(Localization::Get("TUT_Flick"));
}

} // namespace squelbo
