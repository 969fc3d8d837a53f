#include "foundation/BuildDetails.h"
#include "foundation/LocalisableText.h"
#include "foundation/LocalizationVariables.h"
#include "foundation/Printf.h"
#include "foundation/SquelboLog.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("foundation", [](engine::Registry& registry) {
    registry.Component<BuildDetails>("BuildDetails");
    registry.Component<SquelboLog>("SquelboLog");
    registry.Component<Printf>("Printf");
    registry.Component<LocalizationVariables>("LocalizationVariables");
    registry.Component<LocalisableText>("LocalisableText");
});

} // namespace
} // namespace squelbo
