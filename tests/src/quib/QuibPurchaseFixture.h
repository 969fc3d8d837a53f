/*
 * Brings the machine to the point where it takes a purchase, and lets a test look at what the
 * purchase did in memory and in the file. StartMachine comes first, since it sets the `machine`
 * pointer that Highlight uses unchecked. A test then makes an item, highlights it, saves and buys.
 * Afterwards it compares two snapshots, or calls ReadBack, which replaces the records in memory
 * with the file's so that the same helpers then read what was written.
 */
#pragma once

#include "src/data/SaveFixture.h"
#include "src/quib/QuibFixture.h"

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "data/HillData.h"
#include "hill/CurrentHill.h"
#include "quib/HatBrimItem.h"
#include "quib/HatBrimItemObject.h"

#include "engine/content/ContentStore.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/test/AudioRecorder.h"

#include <deque>
#include <string>

namespace squelbo::test {

// The shipped game's records and prices with a machine built in code, zoomed in on the map and
// ready to buy: a first run finished, tutorials off, 1000 clay, hill 1 unlocked at level 0, the
// file saved.
class QuibPurchaseFixture : public SaveFixture {
protected:
    using ItemType = HatBrimItem::ItemType;

    static constexpr float StartClay = 1000;

    // Pictures the wheel asks for, where the shipped content has none yet.
    static void AddMissingPictures() {
        engine::ContentStore& store = engine::ContentStore::Instance();
        // Adds only under a path the store lacks, so a picture that the shipped content does have
        // is not replaced.
        const auto texture = [&store](const std::string& path) {
            if (!store.Contains(path)) store.AddItem(path, engine::Texture::Create(path, 4, 4));
        };
        for (int level = 0; level <= 4; ++level) texture("DurIzevid/HillIcons/HillUpgrade" + std::to_string(level));
        texture("DurIzevid/PowerPlayIcons/PowerPlayQuib");
        for (int frame = 0; frame < 3; ++frame) {
            const std::string path = std::string(HatBrimItemObject::PurchaseResourceAddress) + std::to_string(frame);
            if (!store.Contains(path)) store.AddItem(path, std::make_shared<engine::Material>(path));
        }
        const std::string shadow(HatBrim::ShadowMaterialResourcePath);
        if (!store.Contains(shadow)) store.AddItem(shadow, std::make_shared<engine::Material>(shadow));
    }

    // Returns nothing because the ASSERT macros need a void function; the machine is handed over
    // through the member instead.
    void StartMachine() {
        SaveData& save = Start();
        AddMissingPictures();
        machine = &QuibMachine::Ready(harness);
        harness.RunFrames(1);
        save.Progress.FinishedOneLevel.Set = true;
        save.Progress.SetTutorialsOn(false);
        save.ClayCollected.AllClayColours.at(0).Amount = StartClay;
        ASSERT_EQ(CurrentHill::Instance()->ID(), 1);
        ASSERT_EQ(Hill().State, LockState::Unlocked);
        ASSERT_EQ(Hill().UpgradeLevel, 0);
        machine->SetActive();
        ASSERT_TRUE(harness.RunUntil([this] { return machine->CurrentState() == QuibController::State::Interactive; }, 120));
        SaveNow();
    }

    // A write that fails leaves the need to save standing, so the last check tells a finished
    // write from a failed one.
    void SaveNow() {
        SaveData::Instance()->MarkAsNeedToSave(false);
        SaveData::Instance()->Save();
        ASSERT_FALSE(SaveData::Instance()->NeedToSave());
    }

    static SaveData& Save() { return *SaveData::Instance(); }
    // This and the lookups below dereference what they find without a check, so the hill id, or
    // the mould and colour, must exist in the records.
    static HillData& Hill(int id = 1) { return *Save().Hills.GetHillByID(id); }
    static float Clay() { return Save().ClayCollected.Amount(0); }
    static void SetClay(float amount) { Save().ClayCollected.AllClayColours.at(0).Amount = amount; }
    static CastData& Cast(const std::string& mould, int colour) { return *Save().Casts.GetCast({mould, colour}); }
    static HillDefinition& Definition(int id = 1) { return *HillDatabase::Instance()->GetDefinitionFromID(id); }

public:
    // Items as the wheel makes them, kept here so the machine's pointer stays good.
    const HatBrimItem& MakeCastItem(const std::string& mould, int colour) {
        HatBrimItem& item = items.emplace_back(ItemType::Cast);
        item.AddCastData(Cast(mould, colour),
                         engine::ContentStore::Instance().LoadAll<engine::Texture>(HatBrimItem::MonsterIconResourcePath));
        return item;
    }
    const HatBrimItem& MakeHillItem(int level) {
        HatBrimItem& item = items.emplace_back(ItemType::Hill);
        item.AddHillData(level);
        return item;
    }
    const HatBrimItem& MakePackItem(int pack) {
        HatBrimItem& item = items.emplace_back(ItemType::PowerPlay);
        item.AddPowerPlayData(pack, HatBrimItem::LoadPowerPlayIcon());
        return item;
    }

    // A deque, because adding at its end leaves references to earlier items valid, where a growing
    // vector would move them. Public, because the lambdas in the case tables add to it from
    // outside the class.
    std::deque<HatBrimItem> items;

protected:
    // What the wheel does when a tile comes to the front.
    void Highlight(const HatBrimItem* item) { machine->OnNewHatBrimHighlight(item); }

    // Every section in memory and the file's bytes.
    struct Snapshot {
        nlohmann::json Sections;
        std::string File;
        // Compares both members, so one changed value or one changed byte makes two snapshots
        // differ.
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot Take() {
        // A file that cannot be read counts as empty contents.
        const engine::ReadResult read = engine::Files::ReadAll(SavePath());
        return {Save().GetHash(), read.Ok ? std::string(read.Bytes.begin(), read.Bytes.end()) : std::string()};
    }

    // The file as a new start would read it.
    static nlohmann::json ReadBack() {
        SaveData& save = Save();
        // Defaults go in before the load, so a purchase still in memory cannot pass for one that
        // the file holds.
        save.CreateDefaults();
        EXPECT_TRUE(save.Load(SavePath(), false, ""));
        return save.GetHash();
    }

    int PostsOf(std::string_view event) const { return static_cast<int>(audio->Posts(event).size()); }

    // RunFor(1) makes about twenty frames of 0.05 seconds, however long they really take.
    void RunFor(float seconds) {
        for (float run = 0; run < seconds; run += 0.05f) {
            harness.SetNextDelta(0.05);
            harness.RunFrames(1);
        }
    }

    // Installed while the fixture is built, so sounds posted during StartMachine are counted too.
    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
    // Null until StartMachine; the fixture does not own it.
    QuibController* machine = nullptr;
};

} // namespace squelbo::test
