#include "ui/UIHillNameLabel.h"

#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <string>

namespace squelbo {

void UIHillNameLabel::OnEnable() {
    if (_label == nullptr) {
        _label = engine::Ref<LocalisableText>(GetComponent<LocalisableText>());
    }
    if (_label == nullptr) {
        if (!_missingLogged) {
            _missingLogged = true;
            engine::Logger::Instance().Write(engine::LogLevel::Info,
                                             "UIHillNameLabel needs to be on an object with a LocalisableText",
                                             GetObject().Name());
        }
        return;
    }
    const int id = HillID == CurrentHillID ? CurrentHill::CurrentID() : HillID;
    _label->SetText(Localization::Get("HILL_Title_" + std::to_string(id)));
}

} // namespace squelbo
