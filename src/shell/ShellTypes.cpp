#include "shell/ShellTypes.h"

#include "shell/BuildDetails.h"
#include "shell/ComponentManager.h"
#include "shell/FrontendComponentManager.h"
#include "shell/HillComponentManager.h"
#include "shell/InGameComponentManager.h"
#include "shell/Printf.h"
#include "shell/QuibComponentManager.h"
#include "shell/SquelboLog.h"

#include "engine/content/Registry.h"

namespace squelbo {

void RegisterShellTypes() {
    auto& registry = engine::Registry::Instance();
    registry.Component<ComponentManager>("ComponentManager");
    registry.Component<FrontendComponentManager>("FrontendComponentManager").Base<ComponentManager>();
    registry.Component<QuibComponentManager>("QuibComponentManager").Base<ComponentManager>();
    registry.Component<InGameComponentManager>("InGameComponentManager").Base<ComponentManager>();
    registry.Component<HillComponentManager>("HillComponentManager").Base<ComponentManager>();

    registry.Component<BuildDetails>("BuildDetails");

    registry.Component<SquelboLog>("SquelboLog");
    registry.Component<Printf>("Printf");
}

} // namespace squelbo
