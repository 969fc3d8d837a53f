/*
 * Checks that completing a hill by buying its last cast posts the jingle at once, through the cast
 * events the component listens to. SetUp leaves one purchase outstanding, and the tests count the
 * posts in the recording backend.
 */
#include "audio/HillCompleteAudio.h"

#include "src/data/RecordsFixture.h"

#include "engine/test/AudioRecorder.h"

namespace squelbo {
namespace {

class HillCompleteAudioTest : public test::RecordsFixture {
protected:
    // Hill 1 waits only for its two creatures to be bought.
    void SetUp() override {
        AddMoulds(StandardMoulds());
        AddHill(1, Purchased);
        AddHill(2, Locked);
        Start();
        _jingle = harness.Build("Jingle", [](engine::Object& root) { root.AddComponent<HillCompleteAudio>(); });
        SetClay(100);
        Save().Casts.UnlockCastsForMould("Big");
        // Small is bought here so that buying Big in a test is the purchase that completes the
        // hill.
        ASSERT_TRUE(Save().Casts.PurchaseCast({"Small", 0}));
    }

    std::size_t Jingles() const { return audio->Posts(HillCompleteAudio::EventName).size(); }

    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
    engine::Ref<engine::Object> _jingle;
};

TEST_F(HillCompleteAudioTest, ThePurchaseThatCompletesAHillPlaysTheJingleInTheSameCall) {
    EXPECT_EQ(Jingles(), 0u);
    ASSERT_TRUE(Save().Casts.PurchaseCast({"Big", 0}));
    EXPECT_EQ(Jingles(), 1u);
    EXPECT_EQ(audio->Last()->Action, engine::AudioAction::Play);

    CastData::CastPurchaseCompletesAllHillsEvent.Raise();
    EXPECT_EQ(Jingles(), 2u);
    // With sound effects off the event is still raised but its post is refused, so the count stays
    // at 2.
    Save().Progress._optionSFXOn.Set = false;
    CastData::CastPurchaseCompletesHillEvent.Raise();
    EXPECT_EQ(Jingles(), 2u);
}

TEST_F(HillCompleteAudioTest, NothingPlaysOnceTheListenerIsGone) {
    harness.GetWorld().Destroy(_jingle);
    // The destroy request is carried out during a frame, so the purchase must wait for it.
    harness.RunFrames(1);
    ASSERT_TRUE(Save().Casts.PurchaseCast({"Big", 0}));
    EXPECT_EQ(Jingles(), 0u);
}

} // namespace
} // namespace squelbo
