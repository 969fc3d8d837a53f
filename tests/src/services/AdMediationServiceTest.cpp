/*
 * Checks how a mediation service reads its settings from scene text and how a duplicate one is
 * handled. The first test follows the content route: the types are registered, the JSON is parsed
 * and instantiated, and the roots are made live before the components are queried. The second test
 * builds objects directly in the harness and expects the first service to stay the shared instance
 * while the later one loses its object.
 */
#include "services/AdMediationService.h"
#include "services/DataConsentService.h"

#include "engine/content/SceneFile.h"
#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

// The settings as content gives them: the current platform's values are Android's.
TEST(AdMediationServiceTest, TheCurrentValuesAreAndroidsAndTheConsentServiceIsItsNeighbour) {
    engine::TypeList::RegisterAll();
    engine::test::Harness harness;
    engine::test::LogCapture log;
    std::string error;
    // Both platforms' values are filled with different text, so a getter that picked the iOS side
    // would return ios-key or ios-unit and fail below.
    const auto file = engine::SceneFile::Parse(R"({"format": 1, "roots": [{"name": "Services", "components": [
        {"type": "DataConsentService"},
        {"type": "AdMediationService", "fields": {"_androidAppKey": "android-key", "_iosAppKey": "ios-key",
         "_androidInterstitialAdUnitId": "android-unit", "_iosInterstitialAdUnitId": "ios-unit",
         "_interstitialPlacementName": "between-runs", "_showTestSuite": true, "_validateIntegration": true,
         "_enableAdapterDebug": true}}]}]})",
                                               "Services.scene.json", error);
    ASSERT_TRUE(file) << error;
    const auto roots = engine::SceneFile::Instantiate(*file, "Services.scene.json");
    ASSERT_TRUE(roots && roots->size() == 1);
    harness.GetWorld().MakeLive(*roots, "Services");
    const AdMediationService* service = (*roots)[0]->GetComponent<AdMediationService>();
    ASSERT_NE(service, nullptr);
    const DataConsentService* consent = (*roots)[0]->GetComponent<DataConsentService>();
    EXPECT_EQ(service->CurrentAppKey(), "android-key");
    EXPECT_EQ(service->CurrentInterstitialAdUnitId(), "android-unit");
    EXPECT_EQ(service->InterstitialAdUnitId(), "android-unit");
    EXPECT_EQ(service->InterstitialPlacementName(), "between-runs");
    EXPECT_EQ(AdMediationService::GetCurrentPlatformValue("a", "i"), "a");
    // Both components sit on the same object, so the service must report this very component.
    EXPECT_EQ(service->ConsentService(), consent);
    EXPECT_FALSE(service->HasInterstitialInventory());
    EXPECT_EQ(AdMediationService::Instance(), service);
    log.ExpectNoErrors();
}

TEST(AdMediationServiceTest, ASecondServiceDestroysItsOwnObject) {
    engine::test::Harness harness;
    engine::test::LogCapture log;
    harness.Build("Services", [](engine::Object& root) { root.AddComponent<AdMediationService>(); });
    const AdMediationService* first = AdMediationService::Instance();
    // Held as a Ref because the object is expected to go: the handle tests false once it has been
    // destroyed, where a raw pointer would dangle.
    engine::Ref<engine::Object> second =
        harness.Build("MoreServices", [](engine::Object& root) { root.AddComponent<AdMediationService>(); });
    harness.RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one AdMediationService instance"));
    EXPECT_FALSE(second);
    EXPECT_EQ(AdMediationService::Instance(), first);
}

} // namespace
} // namespace squelbo
