#include "src/data/SaveFixture.h"

#include "services/RewardedAds.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <vector>

namespace squelbo::test {
namespace {

// The shipped global scene's save and its rewarded adverts (one of their own until the scene
// has them), with rewarded adverts in the build settings.
class RewardedAdsTest : public SaveFixture {
protected:
    RewardedAdsTest() {
        Start();
        harness.Build("Build", [this](engine::Object& root) { build = root.AddComponent<BuildDetails>().Get(); });
        build->HasRewardedAds = true;
        ads = RewardedAds::Instance() != nullptr ? RewardedAds::Instance() : MakeAds("Adverts");
    }

    RewardedAds* MakeAds(const std::string& name) {
        RewardedAds* made = nullptr;
        harness.Build(name, [&made](engine::Object& root) { made = root.AddComponent<RewardedAds>().Get(); });
        return made;
    }

    static SaveData& Save() { return *SaveData::Instance(); }

    BuildDetails* build = nullptr;
    RewardedAds* ads = nullptr;
};

// No advert is ever loaded, so there is nothing to show even in a build that offers them.
TEST_F(RewardedAdsTest, NoAdvertIsEverReadyToShow) {
    int pressed = 0;
    const auto connection = RewardedAds::FreeClayPressedEvent.SubscribeScoped([&] { ++pressed; });
    EXPECT_TRUE(RewardedAds::ShouldEverShow());
    ads->LoadAd();
    harness.RunFrames(3);
    EXPECT_FALSE(ads->HasAdToShow());
    ads->ShowAd();
    EXPECT_EQ(pressed, 0);
    build->HasRewardedAds = false;
    EXPECT_FALSE(RewardedAds::ShouldEverShow());
}

// The reward is colour-0 clay in the save file at once, and the event with the amount.
TEST_F(RewardedAdsTest, TheRewardAddsClayAndSavesAtOnce) {
    const float colourZero = Save().ClayCollected.Amount(0);
    const float total = Save().ClayCollected.TotalAmount();
    const nlohmann::json savedBefore = Save().ClayCollected.GetHash();
    std::vector<int> awarded;
    const auto connection = RewardedAds::FreeClayAwardedEvent.SubscribeScoped([&](int clay) { awarded.push_back(clay); });
    ads->GetAdReward(ads->FixedClayReward);
    EXPECT_EQ(awarded, std::vector<int>{100});
    EXPECT_EQ(Save().ClayCollected.Amount(0), colourZero + 100);
    EXPECT_EQ(Save().ClayCollected.TotalAmount(), total + 100) << "no other colour";
    const nlohmann::json file = ReadSave();
    EXPECT_EQ(file["clay"], Save().ClayCollected.GetHash()) << "written at once";
    EXPECT_NE(file["clay"], savedBefore);
    log.ExpectNoErrors();
}

TEST_F(RewardedAdsTest, ANewcomerTakesOver) {
    RewardedAds* second = MakeAds("MoreAdverts");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one instance of RewardedAds"));
    EXPECT_EQ(RewardedAds::Instance(), second);
}

} // namespace
} // namespace squelbo::test
