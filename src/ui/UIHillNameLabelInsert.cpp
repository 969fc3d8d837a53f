#include "ui/UIHillNameLabelInsert.h"

#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Strings.h"

namespace squelbo {

void UIHillNameLabelInsert::OnEnable() {
    if (_label == nullptr) {
        _label = engine::Ref<LocalisableText>(GetComponent<LocalisableText>());
    }
    if (_label == nullptr) {
        if (!_missingLogged) {
            _missingLogged = true;
            engine::Logger::Instance().Write(engine::LogLevel::Info,
                                             "UIHillNameLabelInsert needs to be on an object with a LocalisableText",
                                             GetObject().Name());
        }
        return;
    }
    const CurrentHill* hill = CurrentHill::Instance();
    if (hill == nullptr) {
        return;
    }
    const std::string name = Localization::Get("HILL_Title_" + std::to_string(hill->ID()));
    _label->SetText(engine::ReplaceAll(Localization::Get(LocalisationKey), "{0}", name));
}

} // namespace squelbo
