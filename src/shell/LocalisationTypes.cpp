/*
 * Registers the two localisation components with the content registry, each under its own class
 * name, when RegisterGameTypes calls it.
 */
#include "shell/LocalisationTypes.h"

#include "shell/LocalisableText.h"
#include "shell/LocalizationVariables.h"

#include "engine/content/Registry.h"

namespace squelbo {

void RegisterLocalisationTypes() {
    auto& registry = engine::Registry::Instance();
    registry.Component<LocalizationVariables>("LocalizationVariables");

    registry.Component<LocalisableText>("LocalisableText");
}

} // namespace squelbo
