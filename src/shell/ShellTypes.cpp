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

    registry.Component<BuildDetails>("BuildDetails")
        .Field("_VersionNumber", &BuildDetails::_VersionNumber)
        .Field("_BundleIdentifier", &BuildDetails::_BundleIdentifier)
        .Field("_DemoMode", &BuildDetails::_DemoMode)
        .Field("_UsingPCAssets", &BuildDetails::_UsingPCAssets)
        .Field("_HasAds", &BuildDetails::_HasAds)
        .Field("_HasRewardedAds", &BuildDetails::_HasRewardedAds)
        .Field("_UseJoypadIfAvailable", &BuildDetails::_UseJoypadIfAvailable)
        .Field("_UseAmazonMerchButton", &BuildDetails::_UseAmazonMerchButton)
        .Field("_AmazonMerchURL", &BuildDetails::_AmazonMerchURL)
        .Field("_AdvertiseClassic", &BuildDetails::_AdvertiseClassic)
        .Field("_F2PEconomy", &BuildDetails::_F2PEconomy)
        .Field("_AvalancheSpeedMultiplier", &BuildDetails::_AvalancheSpeedMultiplier)
        .Field("_TumbixSpeedMultiplier", &BuildDetails::_TumbixSpeedMultiplier)
        .Field("_ClassicStoreURL", &BuildDetails::_ClassicStoreURL)
        .Field("_WebHost", &BuildDetails::_WebHost)
        .Field("_ConnectivityEndpoints", &BuildDetails::_ConnectivityEndpoints);

    registry.Component<SquelboLog>("SquelboLog");
    registry.Component<Printf>("Printf");
}

} // namespace squelbo
