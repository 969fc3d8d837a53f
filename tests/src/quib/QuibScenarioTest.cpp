// The prize machine as a player meets it on the world map after a first finished run: its speech
// bubble counts what can be bought, the shop sign glides the camera to it, taps turn the brim to
// hill 1's expansion, the nose buys it (saved at once) and refuses it the second time, and Back
// returns to the map, where the station grows. Before a first run the machine flies away.
#include "src/content/PendingContentWarnings.h"
#include "src/shell/ScenarioFixture.h"
#include "support/ShopSave.h"

#include "camera/FrontendCameraDirector.h"
#include "camera/FrontendCameraVO.h"
#include "content/CastId.h"
#include "content/LockState.h"
#include "data/CastData.h"
#include "data/HillData.h"
#include "data/SaveCipher.h"
#include "data/SaveData.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "frontend/FrontendWorldController.h"
#include "frontend/FrontendWorldHillSelector.h"
#include "quib/HatBrim.h"
#include "quib/HatBrimItem.h"
#include "quib/QuibController.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using MapState = FrontendWorldController::State;
using MachineState = QuibController::State;

class QuibScenarioTest : public ScenarioFixture {
protected:
    QuibScenarioTest() {
        connections.push_back(QuibController::StateChangeEvent.SubscribeScoped(
            [this](MachineState state) { machineStates.push_back(state); }));
        connections.push_back(FrontendCameraDirector::CameraReadyEvent.SubscribeScoped([this](const FrontendCameraVO& preset) {
            cameraReady.push_back(preset.CameraName);
            cameraReadyAt.push_back(engine::Time::Now());
        }));
        connections.push_back(QuibController::GoodHighlightEvent.SubscribeScoped([this] { ++goodHighlights; }));
        connections.push_back(QuibController::BadHighlightEvent.SubscribeScoped([this] { ++badHighlights; }));
        connections.push_back(QuibController::SuccessfulPurchaseEvent.SubscribeScoped([this] { ++purchases; }));
        connections.push_back(QuibController::SuccessfulPurchaseItemEvent.SubscribeScoped(
            [this](const HatBrimItem& item) { purchasedItems.push_back(Describe(item)); }));
    }

    static void PrepareShopSave() {
        EXPECT_TRUE(engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(ShopSavePlain(1000))));
    }

    static FrontendWorldController& Map() { return *FrontendWorldController::Instance(); }
    static QuibController& Machine() { return *QuibController::Instance(); }
    static HatBrim& Brim() { return *Machine().Brim(); }

    // "hill 1", "Creature1B 2", "pack 0": what the player reads off a tile, in short.
    static std::string Describe(const HatBrimItem& item) {
        switch (item.Type) {
        case HatBrimItem::ItemType::Hill: return "hill " + std::to_string(item.UpgradeLevel);
        case HatBrimItem::ItemType::Cast:
            return item.CastIdentity.MouldName + " " + std::to_string(item.CastIdentity.ColourIndex);
        case HatBrimItem::ItemType::PowerPlay: return "pack " + std::to_string(item.PowerPlayPackIndex);
        case HatBrimItem::ItemType::None: break;
        }
        return "none";
    }

    static std::vector<std::string> DisplayList() {
        std::vector<std::string> list;
        for (const HatBrimItem* item : Brim().DisplayItems()) {
            list.push_back(Describe(*item));
        }
        return list;
    }

    static std::string Front() {
        const HatBrimItem* item = Brim().CurrentHighlightItem();
        return item != nullptr ? Describe(*item) : "none";
    }

    void TapOn(const engine::Object& object) {
        const engine::Vector3 point = engine::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position());
        input->Tap(point.x, point.y);
    }

    // The wheel takes its taps on the brim's flat picking ring: where the ring passes under the
    // tile, not the tile's face above it.
    static engine::Vector3 RingUnder(int slot) {
        const engine::Object& tile = *Brim().Tile(slot).TileObject;
        engine::Vector3 point = tile.GetTransform().Position();
        point.y = Machine().HatBrimObject->GetTransform().Position().y;
        return engine::Camera::Main()->WorldToScreenPoint(point);
    }

    void TapRingUnder(int slot) {
        const engine::Vector3 screen = RingUnder(slot);
        input->Tap(screen.x, screen.y);
    }

    // Taps the neighbour of the front tile that holds the next item of the list, until the
    // item at `index` is in front and the wheel has settled.
    void TurnTo(int index) {
        for (int step = 0; step < 14 && Brim().ItemIndexAtSlot(Brim().HighlightSlot()) != index; ++step) {
            const int front = Brim().HighlightSlot();
            const int forwards = HatBrim::IncramentSlotIndex(front);
            const int wanted = Brim().ItemIndexAtSlot(front) < index ? 1 : -1;
            const int slot = Brim().ItemIndexAtSlot(forwards) - Brim().ItemIndexAtSlot(front) == wanted
                                 ? forwards
                                 : HatBrim::DecramentSlotIndex(front);
            TapRingUnder(slot);
            ASSERT_TRUE(harness.RunUntil([&] { return Brim().HighlightSlot() == slot; }, 90)) << "step " << step;
            // A tap while the wheel still snaps would take the wheel where it is then.
            ASSERT_TRUE(harness.RunUntil([] { return !Brim().Spinning && Brim().ReadyToChoose() && AtRest(); }, 90));
        }
        ASSERT_EQ(Brim().ItemIndexAtSlot(Brim().HighlightSlot()), index);
    }

    static bool AtRest() {
        return std::abs(std::remainder(Brim().WheelAngle() - Brim().TargetRotation, 360.0f)) < 1.0e-3f;
    }

    int Accepted(std::string_view event) const {
        int count = 0;
        for (const auto& post : audio->Posts(event)) {
            count += post.Accepted ? 1 : 0;
        }
        return count;
    }

    static bool BubbleShows(const std::string& number) {
        const QuibController& machine = Machine();
        return machine.NumberSpeechBubbleFrontend && machine.NumberSpeechBubbleFrontend->ActiveInHierarchy() &&
               machine.NumberSpeechBubbleFrontendNumber && machine.NumberSpeechBubbleFrontendNumber->Text == number;
    }

    static std::string BoardText() {
        const LocalisableText* text = Machine().InfoBoard.Text.Get();
        return text != nullptr && text->GetTextMesh() != nullptr ? text->GetTextMesh()->Text : std::string();
    }

    static std::string SaveBytes() { return engine::Files::ReadAll(SaveData::SavePath()).Bytes; }

    static nlohmann::json SavedFile() {
        const std::optional<std::string> plain = SaveCipher::Decipher(SaveBytes());
        EXPECT_TRUE(plain.has_value());
        return plain ? engine::Json::Parse(*plain).value_or(nlohmann::json()) : nlohmann::json();
    }

    std::vector<engine::ScopedConnection> connections;
    std::vector<MachineState> machineStates;
    std::vector<CameraNames::Frontend> cameraReady;
    std::vector<float> cameraReadyAt;
    std::vector<std::string> purchasedItems;
    int goodHighlights = 0;
    int badHighlights = 0;
    int purchases = 0;
};

class QuibShopScenarioTest : public QuibScenarioTest {
protected:
    QuibShopScenarioTest() { PrepareShopSave(); }
};

// With 1000 clay and hill 1 at level 0, three things can be bought: hill 1's first expansion
// (50), and the packs of 3 and 10 power plays (50, 150); hill 1's own monsters are owned and the
// rest wait for expansions. The brim lists the 22 items by unlock level, the packs last.
TEST_F(QuibShopScenarioTest, TheNoseBuysHillOnesExpansionSavesItAtOnceAndBackGrowsTheStation) {
    ReachWorldMap();
    ASSERT_NE(QuibController::Instance(), nullptr);
    ASSERT_NE(Machine().Brim(), nullptr);
    harness.RunFrames(2);
    EXPECT_EQ(QuibController::NumAffordableItems(), 3);
    EXPECT_TRUE(BubbleShows("3"));
    ASSERT_TRUE(Machine().ShopButtonAvailable());

    // The shop sign: the map goes to its Quib state and the camera glides to the machine for a
    // second; the hat pops out once and the machine becomes interactive.
    audio->Clear();
    machineStates.clear();
    cameraReady.clear();
    cameraReadyAt.clear();
    const float tapped = engine::Time::Now();
    TapOn(*Machine().ShopButton.ButtonObject);
    ASSERT_TRUE(harness.RunUntil([] { return Machine().CurrentState() == MachineState::ZoomingIn; }, 5));
    EXPECT_EQ(Map().CurrentState(), MapState::Quib);
    ASSERT_TRUE(harness.RunUntil([this] { return !cameraReady.empty(); }, 60));
    EXPECT_EQ(cameraReady, std::vector<CameraNames::Frontend>{CameraNames::Frontend::Quib});
    EXPECT_NEAR(cameraReadyAt.front() - tapped, 1.0f, 0.15f) << "the move takes a second";
    ASSERT_TRUE(harness.RunUntil([] { return Machine().CurrentState() == MachineState::Interactive; }, 120));
    EXPECT_EQ(machineStates, (std::vector<MachineState>{MachineState::ZoomingIn, MachineState::MenuAnimating,
                                                        MachineState::Interactive}));
    EXPECT_EQ(Accepted("QuibHatOut"), 1);
    const std::vector<std::string> expected{
        "hill 0",       "Creature1A 0", "Creature1A 1", "Creature1A 2", "hill 1",       "Creature1B 0",
        "Creature1B 1", "Creature1B 2", "hill 2",       "Creature1C 0", "Creature1C 1", "Creature1C 2",
        "hill 3",       "Creature1D 0", "Creature1D 1", "Creature1D 2", "hill 4",       "Creature1E 0",
        "Creature1E 1", "Creature1E 2", "pack 1",       "pack 0"};
    EXPECT_EQ(DisplayList(), expected);
    EXPECT_EQ(Front(), "hill 0");
    EXPECT_GE(badHighlights, 1) << "the owned hill in front cannot be bought";
    EXPECT_EQ(goodHighlights, 0);

    // Taps on the brim bring hill 1's expansion (the list's fifth item) to the front, one
    // ratchet tick per tile that comes in front.
    audio->Clear();
    TurnTo(4);
    EXPECT_EQ(Front(), "hill 1");
    EXPECT_EQ(Accepted("QuibSpin"), 4);
    EXPECT_TRUE(SaveData::Instance()->Progress.HasSpunQuib.Set);
    EXPECT_EQ(goodHighlights, 1);
    const std::string hillName = CurrentHill::Instance()->LocalisedName();
    EXPECT_EQ(BoardText(), Localization::GetFor3DText("Quib_Blackboard_ExpandHill", hillName, 2, 5));

    // The nose: 50 clay for the expansion, which unlocks hill 1's second monster in three
    // colours; the machine chews, then is ready again; all of it is in the file at once.
    audio->Clear();
    machineStates.clear();
    TapOn(*Machine().NoseButton.ButtonObject);
    ASSERT_TRUE(harness.RunUntil([this] { return purchases > 0; }, 10));
    EXPECT_EQ(SaveData::Instance()->ClayCollected.Amount(0), 950.0f);
    HillData& hill = *SaveData::Instance()->Hills.GetHillByID(1);
    EXPECT_EQ(hill.UpgradeLevel, 1);
    for (int colour = 0; colour < 3; ++colour) {
        const CastData* cast = SaveData::Instance()->Casts.GetCast(CastId("Creature1B", colour));
        ASSERT_NE(cast, nullptr) << colour;
        EXPECT_EQ(cast->GetStateOnHill(1), LockState::Unlocked) << colour;
    }
    EXPECT_EQ(Accepted("QuibNoseSuccess"), 2);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(purchasedItems, std::vector<std::string>{"hill 1"});
    EXPECT_EQ(hill.LastSeenNumberAffordableItems, 6) << "the next expansion, three new monsters, two packs";
    EXPECT_TRUE(SaveData::Instance()->Progress.HavePressedGoodQuibItem.Set);
    // The file holds what memory holds, clay and item together.
    const nlohmann::json file = SavedFile();
    const SaveData& save = *SaveData::Instance();
    EXPECT_EQ(file.value("clay", nlohmann::json()), save.ClayCollected.GetHash());
    EXPECT_EQ(file.value("hills", nlohmann::json()), save.Hills.GetHash());
    EXPECT_EQ(file.value("casts", nlohmann::json()), save.Casts.GetHash());
    EXPECT_EQ(file.value("meta", nlohmann::json()), save.Progress.GetHash());
    ASSERT_TRUE(harness.RunUntil([] { return Machine().CurrentState() == MachineState::Interactive; }, 200));
    EXPECT_EQ(machineStates.front(), MachineState::Chewing);
    EXPECT_EQ(machineStates.back(), MachineState::Interactive);
    ASSERT_TRUE(harness.RunUntil([] { return Brim().ReadyToChoose() && !Brim().Spinning; }, 90));

    // The nose again: hill 1's expansion is owned now, so the machine honks it away and the
    // file stays as it was.
    const std::string bytes = SaveBytes();
    audio->Clear();
    TapOn(*Machine().NoseButton.ButtonObject);
    ASSERT_TRUE(harness.RunUntil([] { return Machine().CurrentState() == MachineState::Chewing; }, 10));
    EXPECT_EQ(Accepted("QuibNoseFail"), 2);
    EXPECT_EQ(SaveData::Instance()->ClayCollected.Amount(0), 950.0f);
    EXPECT_EQ(SaveBytes(), bytes);
    EXPECT_EQ(purchases, 1);

    // A drag to the right turns the brim's front to the right, the wheel's angle growing, and
    // lets go where the finger does.
    ASSERT_TRUE(harness.RunUntil([] { return Machine().CurrentState() == MachineState::Interactive; }, 200));
    const float before = Brim().WheelAngle();
    const engine::Vector3 from = RingUnder(Brim().HighlightSlot());
    DragOnScreen(from, from + engine::Vector3{60, 0, 0}, 10);
    harness.RunFrames(6);
    EXPECT_TRUE(Brim().SpinTouchOn);
    const float turned = std::fmod(Brim().WheelAngle() - before + 540.0f, 360.0f) - 180.0f;
    EXPECT_GT(turned, 0.5f);
    ASSERT_TRUE(harness.RunUntil([] { return !Brim().SpinTouchOn && !Brim().Spinning; }, 120));

    // Back: the machine zooms out while the camera returns, and the station grows its second
    // section. Back on the map the bubble counts again; the bought figure stays in the shop.
    cameraReady.clear();
    audio->Clear();
    PressEscape();
    ASSERT_TRUE(harness.RunUntil([] { return Machine().CurrentState() == MachineState::ZoomingOut; }, 10));
    ASSERT_TRUE(harness.RunUntil([] { return Machine().CurrentState() == MachineState::ZoomedOut; }, 90));
    ASSERT_FALSE(cameraReady.empty());
    EXPECT_EQ(cameraReady.back(), CameraNames::Frontend::HillSide);
    ASSERT_TRUE(harness.RunUntil([] { return Map().Hills.front().UpgradeAnimation->IsPlaying("AddSection2"); }, 120));
    ASSERT_TRUE(harness.RunUntil([this] { return Accepted("HillGrow") > 0; }, 120));
    EXPECT_EQ(QuibController::NumAffordableItems(), 6);
    EXPECT_TRUE(BubbleShows("6"));
    for (const engine::Object* figure : {Machine().NewCreatureObject.Get(), Machine().NewUnlockObject.Get(),
                                         Machine().NewUpgrade.Get(), Machine().NewPowerPlay.Get()}) {
        ASSERT_NE(figure, nullptr);
        const engine::Renderer* renderer = figure->GetComponent<engine::Renderer>();
        EXPECT_TRUE(renderer == nullptr || !renderer->Enabled()) << figure->Name();
    }

    // Hill 2, still locked, sells its opening (floor(600 / 2) = 300 clay) and its first monster,
    // which starts unlocked there, in three colours; its expansions and packs wait for the opening.
    ASSERT_TRUE(harness.RunUntil([] { return Map().CurrentState() == MapState::HillSelection && !Map().IsTransitionAnimationPlaying(); }, 200));
    harness.RunFrames(1);
    TapOnMap("Hill1RightArrow");
    ASSERT_TRUE(harness.RunUntil([] { return CurrentHill::Instance()->ID() == 2; }, 10));
    harness.RunFrames(1);
    EXPECT_EQ(QuibController::NumAffordableItems(), 4);
    EXPECT_TRUE(BubbleShows("4"));
    ExpectNoComplaintsButPendingOnes(log);
}

// In a run the machine waits, its object switched off until the results call it: nothing of it
// runs while the ball rolls, and its results camera draws nothing.
TEST_F(QuibShopScenarioTest, WhileTheBallRollsTheMachineIsSwitchedOff) {
    ReachRun();
    harness.RunFrames(30);
    ASSERT_NE(QuibController::Instance(), nullptr);
    EXPECT_FALSE(Machine().GetObject().ActiveInHierarchy());
    ASSERT_TRUE(Machine().ResultsCamera);
    EXPECT_FALSE(Machine().ResultsCamera->Enabled());
    EXPECT_EQ(Machine().CurrentCameraState(), QuibController::ResultsCameraState::Off);
    ExpectNoComplaintsButPendingOnes(log);
}

// A fresh save: no run finished yet, so the shop sign never comes up and the machine flies off
// the map as the map resets, while the hill intro plays.
TEST_F(QuibScenarioTest, BeforeAFirstRunTheMachineFliesAwayAndTheShopStaysShut) {
    int shown = 0;
    connections.push_back(QuibController::ShopButtonShownEvent.SubscribeScoped([&shown] { ++shown; }));
    bool flewOff = false;
    ASSERT_TRUE(harness.RunUntil(
        [&flewOff] {
            const QuibController* machine = QuibController::Instance();
            engine::Animation* clips = machine != nullptr ? machine->GetObject().GetComponent<engine::Animation>() : nullptr;
            flewOff = flewOff || (clips != nullptr && clips->IsPlaying("QuibTransOut"));
            return FrontEndRunning();
        },
        600));
    EXPECT_TRUE(flewOff);
    for (int frame = 0; frame < 90; ++frame) {
        harness.RunFrames(1);
        ASSERT_FALSE(Machine().ShopButtonAvailable()) << frame;
    }
    EXPECT_EQ(shown, 0);
    ExpectNoComplaintsButPendingOnes(log);
}

} // namespace
} // namespace squelbo::test
