/*
 * Tells the engine's content registry which foundation components exist and under what string each
 * is known. The list is a namespace-scope constant set up during static initialisation, so no code
 * refers to it by name.
 */
#include "foundation/BuildDetails.h"
#include "foundation/ComponentManager.h"
#include "foundation/FrontendComponentManager.h"
#include "foundation/HillComponentManager.h"
#include "foundation/InGameComponentManager.h"
#include "foundation/LocalisableText.h"
#include "foundation/LocalizationVariables.h"
#include "foundation/Printf.h"
#include "foundation/QuibComponentManager.h"
#include "foundation/SquelboLog.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("foundation", [](engine::Registry& registry) {
    registry.Component<BuildDetails>("BuildDetails");
    registry.Component<ComponentManager>("ComponentManager");
    // Base repeats for the registry what the C++ classes already say: the four scene managers
    // derive from ComponentManager.
    registry.Component<FrontendComponentManager>("FrontendComponentManager").Base<ComponentManager>();
    registry.Component<QuibComponentManager>("QuibComponentManager").Base<ComponentManager>();
    registry.Component<InGameComponentManager>("InGameComponentManager").Base<ComponentManager>();
    registry.Component<HillComponentManager>("HillComponentManager").Base<ComponentManager>();
    registry.Component<SquelboLog>("SquelboLog");
    registry.Component<Printf>("Printf");
    registry.Component<LocalizationVariables>("LocalizationVariables");
    registry.Component<LocalisableText>("LocalisableText");
});

} // namespace
} // namespace squelbo
