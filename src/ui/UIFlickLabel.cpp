#include "ui/UIFlickLabel.h"

#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace squelbo {

void UIFlickLabel::OnStart() {
    _label = engine::Ref<LocalisableText>(GetComponent<LocalisableText>());
    if (_label == nullptr) {
        engine::Logger::Instance().Write(engine::LogLevel::Info, "UIFlickLabel needs to be on an object with a LocalisableText",
                                         GetObject().Name());
        return;
    }
    _label->SetText(Localization::Get("TUT_Flick"));
}

} // namespace squelbo
