#pragma once

#include "engine/content/FieldList.h"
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

    // A demo build's details are loaded; without any, the build is the full game.
    static bool DemoBuild() { return Instance() != nullptr && Instance()->DemoMode; }

    std::string GlobalSceneName() const;
    std::string QuibSceneName() const;
    std::string FrontendSceneName() const;
    std::string HillGenericSceneName() const;

    // Clay prices in content are full amounts; outside the free-to-play economy they are halved
    // and rounded down.
    int Price(int fullPrice) const;

    std::string VersionNumber = "1.0";
    std::string BundleIdentifier = "net.squelbo.squelbo";
    bool DemoMode = false;
    bool UsingPCAssets = false;
    bool HasAds = false;
    bool HasRewardedAds = false;
    bool UseJoypadIfAvailable = false;
    bool UseAmazonMerchButton = true;
    std::string AmazonMerchURL;
    bool AdvertiseClassic = false;
    bool F2PEconomy = false;
    float AvalancheSpeedMultiplier = 1.0f;
    float TumbixSpeedMultiplier = 1.0f;
    std::string ClassicStoreURL;
    std::string WebHost;
    std::array<std::string, 2> ConnectivityEndpoints;

    template <engine::FieldListOf<BuildDetails> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, VersionNumber);
        ENGINE_FIELD(fields, BundleIdentifier);
        ENGINE_FIELD(fields, DemoMode);
        ENGINE_FIELD(fields, UsingPCAssets);
        ENGINE_FIELD(fields, HasAds);
        ENGINE_FIELD(fields, HasRewardedAds);
        ENGINE_FIELD(fields, UseJoypadIfAvailable);
        ENGINE_FIELD(fields, UseAmazonMerchButton);
        ENGINE_FIELD(fields, AmazonMerchURL);
        ENGINE_FIELD(fields, AdvertiseClassic);
        ENGINE_FIELD(fields, F2PEconomy);
        ENGINE_FIELD(fields, AvalancheSpeedMultiplier);
        ENGINE_FIELD(fields, TumbixSpeedMultiplier);
        ENGINE_FIELD(fields, ClassicStoreURL);
        ENGINE_FIELD(fields, WebHost);
        ENGINE_FIELD(fields, ConnectivityEndpoints);
    }

private:
    void ApplyVariantFile();

    static inline engine::InstanceSlot<BuildDetails> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one BuildDetails instance"}};
};

} // namespace squelbo
