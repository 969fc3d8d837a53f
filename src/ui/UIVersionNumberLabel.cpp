/*
 * At start, writes "V. " and the build's version number into the object's LocalisableText, or
 * leaves the text alone when either is missing.
 */
#include "ui/UIVersionNumberLabel.h"

#include "foundation/BuildDetails.h"
#include "foundation/LocalisableText.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace squelbo {

void UIVersionNumberLabel::OnStart() {
    LocalisableText* label = _label.Find(*this, "UIVersionNumberLabel needs to be on an object with a LocalisableText");
    if (label == nullptr) {
        return;
    }
    // BuildDetails must exist by now, because the text is set once and not tried again.
    const BuildDetails* build = BuildDetails::Instance();
    if (build == nullptr) {
        engine::Logger::Instance().Write(engine::LogLevel::Warning, "UIVersionNumberLabel: no BuildDetails to read the version from",
                                         GetObject().Name());
        return;
    }
    label->SetText("V. " + build->VersionNumber);
}

} // namespace squelbo
