/*
 * Checks where BuildDetails takes its values from: its own defaults, values set in the scene, and
 * a variant file laid over both. The variant override, and any text put in the content store, must
 * be in place before the component is built, because the file is applied on creation. The tests
 * then read the fields, the scene names and prices derived from them, and the captured log. Loops
 * that build several instances destroy each one and run a frame before the next, since a second
 * live instance logs an error. A last test covers the override for interstitial adverts.
 */
#include "foundation/BuildDetails.h"
#include "foundation/FeaturesEnabled.h"
#include "src/ShippedGame.h"

#include "engine/content/ContentStore.h"
#include "engine/core/StaticReset.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace squelbo {
namespace {

using namespace engine;

class BuildDetailsTest : public ::testing::Test {
protected:
    static EngineConfig Config() { return squelbo::ShippedGameConfig(); }

    // Scene values are set by the builder, before the variant file is applied on creation.
    BuildDetails* Make(const std::function<void(BuildDetails&)>& scene = {}, const char* name = "BuildDetails") {
        // Filled in from inside the builder, so the pointer is ready once Build returns. The
        // object stays in the harness's world, and tests that need it gone destroy it themselves.
        BuildDetails* made = nullptr;
        harness.Build(name, [&](Object& root) {
            made = root.AddComponent<BuildDetails>().Get();
            if (scene) {
                scene(*made);
            }
        });
        return made;
    }

    // Stores the text under the path for the "Test" variant and selects that variant before
    // calling Make. Built the other way round, the component would be created before its file
    // could be found.
    BuildDetails* MakeWithFile(const std::string& text, const std::function<void(BuildDetails&)>& scene = {}) {
        ContentStore::Instance().AddText(BuildDetails::SettingsPath("Test"), text);
        BuildDetails::SetVariantOverride("Test");
        return Make(scene);
    }

    // Declared before the harness, so it is constructed first and destroyed last, and is in place
    // for the harness's whole life.
    engine::test::LogCapture log;
    engine::test::Harness harness{Config()};
};

TEST_F(BuildDetailsTest, SceneNamesFollowDesktopAssetsAndDemo) {
    struct Case {
        bool PC;
        bool Demo;
        const char* Global;
        const char* Quib;
        const char* Frontend;
        const char* HillGeneric;
    };
    // The demo flag changes a name only together with PC assets, and then only for Quib and
    // HillGeneric. With both on, "Quib" becomes "Quib_PC_Demo" while "Global" stops at
    // "Global_PC".
    const Case cases[] = {
        {false, false, "Global", "Quib", "Frontend", "hillgeneric"},
        {false, true, "Global", "Quib", "Frontend", "hillgeneric"},
        {true, false, "Global_PC", "Quib_PC", "Frontend_PC", "hillgeneric_PC"},
        {true, true, "Global_PC", "Quib_PC_Demo", "Frontend_PC", "hillgeneric_PC_Demo"},
    };
    BuildDetails::SetVariantOverride("");
    BuildDetails* details = Make();
    for (const Case& c : cases) {
        // One instance serves all the cases: the names are worked out from the current flags at
        // each call, not fixed on creation.
        details->UsingPCAssets = c.PC;
        details->DemoMode = c.Demo;
        SCOPED_TRACE(std::string("pc ") + (c.PC ? "on" : "off") + ", demo " + (c.Demo ? "on" : "off"));
        EXPECT_EQ(details->GlobalSceneName(), c.Global);
        EXPECT_EQ(details->QuibSceneName(), c.Quib);
        EXPECT_EQ(details->FrontendSceneName(), c.Frontend);
        EXPECT_EQ(details->HillGenericSceneName(), c.HillGeneric);
    }
}

TEST_F(BuildDetailsTest, PricesAreHalvedAndFlooredOutsideTheFreeToPlayEconomy) {
    BuildDetails::SetVariantOverride("");
    BuildDetails* details = Make();
    // Columns are the full price, the price outside the free-to-play economy, and the price inside
    // it. Halving rounds down, not towards zero: 25 gives 12, and -3 gives -2 where integer
    // division would give -1.
    const int cases[][3] = {{25, 12, 25}, {24, 12, 24}, {1, 0, 1}, {0, 0, 0}, {-3, -2, -3}};
    for (const auto& [full, halved, f2p] : cases) {
        details->F2PEconomy = false;
        EXPECT_EQ(details->Price(full), halved) << full;
        details->F2PEconomy = true;
        EXPECT_EQ(details->Price(full), f2p) << full;
    }
}

TEST_F(BuildDetailsTest, DefaultsWithoutAFile) {
    BuildDetails::SetVariantOverride("");
    const BuildDetails* details = Make();
    EXPECT_EQ(BuildDetails::Instance(), details);
    EXPECT_EQ(details->VersionNumber, "1.0");
    EXPECT_FALSE(details->DemoMode);
    EXPECT_TRUE(details->UseAmazonMerchButton);
    EXPECT_FALSE(details->F2PEconomy);
    EXPECT_EQ(details->AvalancheSpeedMultiplier, 1.0f);
    EXPECT_EQ(details->TumbixSpeedMultiplier, 1.0f);
    EXPECT_EQ(details->ConnectivityEndpoints.size(), 2u);
    EXPECT_FALSE(FeaturesEnabled::InterstitialAds());
    EXPECT_TRUE(FeaturesEnabled::MonsterLove());
    log.ExpectNoErrors();
}

TEST_F(BuildDetailsTest, VariantFileOverridesTheSceneValuesItNames) {
    // The file beats the scene where both set a field, so DemoMode goes from false to true.
    // VersionNumber has no key in the file and keeps the scene's "2.3".
    const BuildDetails* details = MakeWithFile(
        R"({"_DemoMode": true, "_TumbixSpeedMultiplier": 1.5, "_ClassicStoreURL": "https://store.example/classic",
            "_ConnectivityEndpoints": ["https://a.example", "https://b.example"]})",
        [](BuildDetails& scene) {
            scene.VersionNumber = "2.3";
            scene.DemoMode = false;
        });
    EXPECT_TRUE(details->DemoMode);
    EXPECT_EQ(details->TumbixSpeedMultiplier, 1.5f);
    EXPECT_EQ(details->ClassicStoreURL, "https://store.example/classic");
    EXPECT_EQ(details->ConnectivityEndpoints[1], "https://b.example");
    EXPECT_EQ(details->VersionNumber, "2.3"); // not in the file
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(BuildDetailsTest, UnknownKeysWarnAndMistypedValuesErrorAndKeepTheField) {
    // Three keys with three outcomes: "_DemoMod" matches no field and warns, "_HasAds" holds a
    // string where a bool is wanted and logs an error, and "_AdvertiseClassic" is applied although
    // it comes after both.
    const BuildDetails* details = MakeWithFile(R"({"_DemoMod": true, "_HasAds": "yes", "_AdvertiseClassic": true})");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "_DemoMod"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_HasAds"));
    EXPECT_FALSE(details->HasAds);
    EXPECT_TRUE(details->AdvertiseClassic); // the rest still applies
}

TEST_F(BuildDetailsTest, MissingOrMalformedFileLogsOneErrorAndKeepsTheSceneValues) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
    };
    const Case cases[] = {
        {"missing", [] { BuildDetails::SetVariantOverride("NoSuchVariant"); }},
        {"malformed",
         [] {
             // The JSON breaks off in the middle of a value, so it can't be parsed.
             ContentStore::Instance().AddText(BuildDetails::SettingsPath("Broken"), R"({"_DemoMode": tru)");
             BuildDetails::SetVariantOverride("Broken");
         }},
        {"not an object",
         [] {
             // This text is valid JSON, but its top level is an array, so there are no keys to
             // match to fields.
             ContentStore::Instance().AddText(BuildDetails::SettingsPath("List"), "[1, 2]");
             BuildDetails::SetVariantOverride("List");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Entries pile up across cases, so without this the second case would count two errors.
        log.Clear();
        c.Arrange();
        // HasAds is false unless something sets it, so finding it true afterwards shows that the
        // failed file left the scene's value alone.
        const BuildDetails* details = Make([](BuildDetails& scene) { scene.HasAds = true; }, c.Name);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(details->HasAds);
        // Were this instance still alive, the next Make would also log the duplicate-instance
        // error and the count of one would fail.
        harness.GetWorld().Destroy(&details->GetObject());
        harness.RunFrames(1);
    }
}

TEST_F(BuildDetailsTest, SecondInstanceLogsAndReplaces) {
    BuildDetails::SetVariantOverride("");
    Make();
    const BuildDetails* second = Make({}, "Second");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "More than one BuildDetails instance"));
    // The error carries the name of the object being created, so it points at the newcomer and not
    // at the instance it replaces.
    EXPECT_EQ(log.Entries().back().Context, "Second");
    EXPECT_EQ(BuildDetails::Instance(), second);
}

TEST_F(BuildDetailsTest, ShippedVariantFilesApplyCleanly) {
    struct Case {
        const char* Variant;
        bool Demo;
        bool PC;
    };
    const Case cases[] = {
        {"Touch", false, false}, {"TouchDemo", true, false}, {"Desktop", false, true}, {"DesktopDemo", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Variant);
        BuildDetails::SetVariantOverride(c.Variant);
        const BuildDetails* details = Make({}, c.Variant);
        EXPECT_EQ(details->DemoMode, c.Demo);
        EXPECT_EQ(details->UsingPCAssets, c.PC);
        // This field defaults to true, so false here shows that the variant file was really
        // applied.
        EXPECT_FALSE(details->UseAmazonMerchButton);
        EXPECT_FALSE(details->F2PEconomy);
        EXPECT_EQ(details->AmazonMerchURL, "");
        EXPECT_EQ(details->ClassicStoreURL, "");
        harness.GetWorld().Destroy(&details->GetObject());
        harness.RunFrames(1);
    }
    // The log is not cleared between variants, so this one check covers all four files.
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Tests switch interstitial adverts on; the engine's reset between tests switches them off again.
TEST(FeaturesEnabledTest, TheInterstitialOverrideLastsUntilTheStaticReset) {
    EXPECT_FALSE(FeaturesEnabled::InterstitialAds());
    FeaturesEnabled::OverrideInterstitialAdsForTests(true);
    EXPECT_TRUE(FeaturesEnabled::InterstitialAds());
    // The override is static state that outlives a single test, and this reset is what brings back
    // the default.
    engine::StaticReset::ResetAll();
    EXPECT_FALSE(FeaturesEnabled::InterstitialAds());
}

} // namespace
} // namespace squelbo
