/*
 * Covers an advert component that shows nothing: requests and shows are both refused, and asking
 * for an instance that does not exist logs errors naming two possible causes.
 */
#include "services/InterstitialAds.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

TEST(InterstitialAdsTest, WithoutAComponentInstanceSaysWhatIsMissing) {
    engine::test::Harness harness;
    engine::test::LogCapture log;
    // Looking up the instance is what logs; both causes are expected from this one call.
    EXPECT_EQ(InterstitialAds::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the build settings do not turn adverts on (_HasAds)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the component was not added beside the AdMediationService"));
}

TEST(InterstitialAdsTest, NoAdvertIsRequestedOrShown) {
    engine::test::Harness harness;
    engine::test::LogCapture log;
    InterstitialAds* ads = nullptr;
    harness.Build("Adverts", [&ads](engine::Object& root) { ads = root.AddComponent<InterstitialAds>().Get(); });
    ASSERT_EQ(InterstitialAds::Instance(), ads);
    EXPECT_FALSE(ads->RequestAd());
    int finished = 0;
    // False tells the caller to carry on by itself; the callback is dropped and has not run even
    // three frames later.
    EXPECT_FALSE(ads->ShowAd([&finished] { ++finished; }));
    harness.RunFrames(3);
    EXPECT_EQ(finished, 0) << "the caller goes on at once, without a callback";
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
