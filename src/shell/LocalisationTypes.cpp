#include "shell/LocalisationTypes.h"

#include "shell/LocalisableText.h"
#include "shell/LocalizationVariables.h"

#include "engine/content/Registry.h"

namespace squelbo {

void RegisterLocalisationTypes() {
    auto& registry = engine::Registry::Instance();
    registry.Component<LocalizationVariables>("LocalizationVariables")
        .Field("debugLanguageOverride", &LocalizationVariables::debugLanguageOverride)
        .Field("startingLanguage", &LocalizationVariables::startingLanguage);

    registry.Component<LocalisableText>("LocalisableText")
        .Field("IOSSystemFont", &LocalisableText::IOSSystemFont)
        .Field("AndroidSystemFont", &LocalisableText::AndroidSystemFont)
        .Field("DefaultSystemFont", &LocalisableText::DefaultSystemFont)
        .Field("SystemFontSize", &LocalisableText::SystemFontSize)
        .Field("SystemFontOffset", &LocalisableText::SystemFontOffset)
        .Field("_AlwaysUseSysFont", &LocalisableText::_AlwaysUseSysFont)
        .Field("LocalisationKey", &LocalisableText::LocalisationKey);
}

} // namespace squelbo
