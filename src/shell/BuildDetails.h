#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

#include <array>
#include <optional>
#include <string>

namespace squelbo {

// The settings of one build variant, on an object of the first scene that lives as long as the
// game. The scene sets the fields; on creation the variant's settings file is applied over them.
// Everyone else only reads them.
class BuildDetails final : public engine::Component {
public:
    static BuildDetails* Instance() { return _instance.Get(); }

    // The variant whose file "Settings/Variants/<variant>" is applied: the build option, unless
    // a test overrides it. An empty override applies no file at all.
    static std::string Variant();
    static void SetVariantOverride(std::optional<std::string> variant);
    static std::string SettingsPath(const std::string& variant) { return "Settings/Variants/" + variant; }

    void OnCreate() override;
    void OnDestroy() override;

    // Applies a settings file's keys over the fields: unknown keys warn, mistyped values error
    // and keep the field. False (after one error) when the text is not a JSON object.
    bool ApplySettings(const std::string& text, const std::string& fileName);

    const std::string& VersionNumber() const { return _VersionNumber; }
    const std::string& BundleIdentifier() const { return _BundleIdentifier; }
    bool DemoMode() const { return _DemoMode; }
    // A demo build's details are loaded; without any, the build is the full game.
    static bool DemoBuild() { return Instance() != nullptr && Instance()->DemoMode(); }
    bool UsingPCAssets() const { return _UsingPCAssets; }
    bool HasAds() const { return _HasAds; }
    bool HasRewardedAds() const { return _HasRewardedAds; }
    bool UseJoypadIfAvailable() const { return _UseJoypadIfAvailable; }
    bool UseAmazonMerchButton() const { return _UseAmazonMerchButton; }
    const std::string& AmazonMerchURL() const { return _AmazonMerchURL; }
    bool AdvertiseClassic() const { return _AdvertiseClassic; }
    bool F2PEconomy() const { return _F2PEconomy; }
    float AvalancheSpeedMultiplier() const { return _AvalancheSpeedMultiplier; }
    float TumbixSpeedMultiplier() const { return _TumbixSpeedMultiplier; }
    const std::string& ClassicStoreURL() const { return _ClassicStoreURL; }
    const std::string& WebHost() const { return _WebHost; }
    const std::array<std::string, 2>& ConnectivityEndpoints() const { return _ConnectivityEndpoints; }

    std::string GlobalSceneName() const;
    std::string QuibSceneName() const;
    std::string FrontendSceneName() const;
    std::string HillGenericSceneName() const;

    // Clay prices in content are full amounts; outside the free-to-play economy they are halved
    // and rounded down.
    int Price(int fullPrice) const;

    std::string _VersionNumber = "1.0";
    std::string _BundleIdentifier = "net.squelbo.squelbo";
    bool _DemoMode = false;
    bool _UsingPCAssets = false;
    bool _HasAds = false;
    bool _HasRewardedAds = false;
    bool _UseJoypadIfAvailable = false;
    bool _UseAmazonMerchButton = true;
    std::string _AmazonMerchURL;
    bool _AdvertiseClassic = false;
    bool _F2PEconomy = false;
    float _AvalancheSpeedMultiplier = 1.0f;
    float _TumbixSpeedMultiplier = 1.0f;
    std::string _ClassicStoreURL;
    std::string _WebHost;
    std::array<std::string, 2> _ConnectivityEndpoints;

private:
    void ApplyVariantFile();

    static inline engine::InstanceSlot<BuildDetails> _instance;
};

} // namespace squelbo
